#include "brand/jobs/VerifyPhoneView.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/views/CommonViews.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

namespace kerav {

namespace {

Button *boxButton(QWidget *parent, const QString &title, const QColor &color, const QRectF &frame)
{
    auto *button = new Button(parent);
    button->setTitle(title);
    button->setTitleColor(FixedColors::kOnFill);
    button->setBackgroundColor(color);
    button->setCornerRadius(4);
    Views::setFrame(button, frame);
    return button;
}

} // namespace

VerifyPhoneView::VerifyPhoneView(const QRectF &frame, ResultBlock resultBlock, QWidget *parent)
    : QWidget(parent), m_resultBlock(std::move(resultBlock))
{
    Views::setFrame(this, frame);
    viewContainer = Views::makeView(this, QRectF((frame.width() - 260) / 2, 150, 260, 160),
                                    SkinManage::dayColorOr(Qt::white, QStringLiteral("Function_BK_Color")));
    viewContainer->setObjectName(QStringLiteral("viewContainer"));
    // Rounded by 4 and clipping what it holds.
    QPainterPath rounded;
    rounded.addRoundedRect(QRectF(viewContainer->rect()), 4, 4);
    viewContainer->setMask(QRegion(rounded.toFillPolygon().toPolygon()));

    lblTitle = new Label(QStringLiteral("请输入手机号码"), viewContainer);
    QFont font = lblTitle->font();
    font.setPixelSize(14);
    lblTitle->setFont(font);
    lblTitle->setStyleSheet(
        QStringLiteral("color: %1; background: %2;")
            .arg(SkinManage::dayColorOr(QColor(112, 112, 112), QStringLiteral("Content_Color")).name(),
                 FixedColors::css(FixedColors::kClear)));
    Views::setFrame(lblTitle, QRectF(20, 15, 200, 18));

    txtPhone = new QLineEdit(viewContainer);
    txtPhone->setObjectName(QStringLiteral("txtPhone"));
    const auto user = Common::getCurrentUserVo();
    txtPhone->setText(user ? user->strPhoneNumber : QString());
    txtPhone->setClearButtonEnabled(true);
    txtPhone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    txtPhone->setStyleSheet(
        QStringLiteral("border: 0.5px solid %1; border-radius: 4px; color: %2; background: %3;")
            .arg(SkinManage::dayColorOr(QColor(204, 204, 204), QStringLiteral("Wire_Frame_Color")).name(),
                 SkinManage::dayColorOr(QColor(51, 51, 51), QStringLiteral("Menu_Title_Color")).name(),
                 SkinManage::dayColorOr(Qt::white, QStringLiteral("Page_BK_Color")).name()));
    Views::setFrame(txtPhone, QRectF(20, 15 + 18 + 10, 220, 36));

    const double buttons = Views::frame(txtPhone).bottom() + 17;
    btnCancel =
        boxButton(viewContainer, QStringLiteral("取消"),
                  SkinManage::colorNamed(QStringLiteral("Swipe_Button_Color")), QRectF(30, buttons, 90, 36));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnConfirm = boxButton(viewContainer, QStringLiteral("确认"), Common::primaryButtonColor(),
                           QRectF(30 + 90 + 19.5, buttons, 90, 36));
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    connect(btnCancel, &Button::clicked, this, &VerifyPhoneView::cancel);
    connect(btnConfirm, &Button::clicked, this, &VerifyPhoneView::confirm);
}

void VerifyPhoneView::cancel()
{
    if (m_resultBlock)
        m_resultBlock(false, QString());
}

void VerifyPhoneView::confirm()
{
    const QString phone = txtPhone->text();
    if (phone.isEmpty()) {
        Common::tipAlert(QStringLiteral("请输入手机号码"));
        return;
    }
    if (m_resultBlock)
        m_resultBlock(true, phone);
}

void VerifyPhoneView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), FixedColors::shade(102));
}

void VerifyPhoneView::mousePressEvent(QMouseEvent *event)
{
    txtPhone->clearFocus();
    QWidget::mousePressEvent(event);
}

} // namespace kerav
