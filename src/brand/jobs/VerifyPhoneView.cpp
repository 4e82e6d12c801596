#include "brand/jobs/VerifyPhoneView.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/DialogBox.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/views/SearchField.h"

#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace kerav {

VerifyPhoneView::VerifyPhoneView(const QRectF &frame, ResultBlock resultBlock, QWidget *parent)
    : QWidget(parent), m_resultBlock(std::move(resultBlock))
{
    Views::setFrame(this, frame);
    auto *box = new DialogBox(this);
    viewContainer = box;
    Views::setFrame(box, QRectF((frame.width() - 260) / 2, 150, 260, 140));
    viewContainer->setObjectName(QStringLiteral("viewContainer"));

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
    SearchField::showClearButton(txtPhone);
    txtPhone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    txtPhone->setStyleSheet(
        QStringLiteral(
            "border: 0.5px solid %1; border-radius: 4px; padding: 0 6px; color: %2; background: %3;")
            .arg(SkinManage::dayColorOr(QColor(204, 204, 204), QStringLiteral("Wire_Frame_Color")).name(),
                 SkinManage::dayColorOr(QColor(51, 51, 51), QStringLiteral("Menu_Title_Color")).name(),
                 SkinManage::dayColorOr(Qt::white, QStringLiteral("Page_BK_Color")).name()));
    Views::setFrame(txtPhone, QRectF(20, 15 + 18 + 10, 220, 36));

    btnCancel = box->addButton(QStringLiteral("取消"), true);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnConfirm = box->addButton(QStringLiteral("确认"));
    btnConfirm->setObjectName(QStringLiteral("btnConfirm"));
    connect(btnCancel, &QPushButton::clicked, this, &VerifyPhoneView::cancel);
    connect(btnConfirm, &QPushButton::clicked, this, &VerifyPhoneView::confirm);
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
