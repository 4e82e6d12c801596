/*
 * Builds the one-screen password reset: four labelled input rows on a shared background, a button
 * that asks for an SMS code and one that sends the reset. The constructor connects the model's
 * signals, and viewDidLoad makes the widgets that the button slots read, so it has to run before
 * them. A tap passes the fields' text to the model; the outcome comes back through the model's
 * signals, and a finished reset shows a tip and leaves the screen.
 */
#include "login/password/ChangePasswordViewController.h"

#include "core/CommonImage.h"
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "login/password/ChangePasswordModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/CommonViews.h"
#include "ui/views/PasswordDots.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace kerav {

namespace {

constexpr double kRowsTop = 10;
// The four rows fill the background exactly: 4 * kRowStep = 164. A change to the step or to the
// number of rows has to change this height too.
constexpr double kRowsHeight = 164;
constexpr double kRowStep = 41;
constexpr double kFieldX = 90;

} // namespace

ChangePasswordViewController::ChangePasswordViewController(QWidget *parent)
    : QNavigationViewController(parent), m_model(new ChangePasswordModel(this))
{
    // The screen's own small spinner while a call is out.
    followModelCallsSmall(m_model, this);
    // "找回密码" is off while its reset is out.
    connect(m_model, &ServerModel::sendingChanged, this,
            [this](bool resetting) { btnChangePwd->setEnabled(!resetting); });
    connect(m_model, &ChangePasswordModel::resetDone, this, [this] {
        Common::tipAlert(QStringLiteral("找回密码成功"));
        backButtonClicked();
    });
}

void ChangePasswordViewController::viewDidLoad()
{
    QNavigationViewController::viewDidLoad();
    setTopNavBarTitle(QStringLiteral("找回密码"));
    Views::setBackgroundColor(this, SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));

    const double width = kScreenWidth;
    const double top = NAV_BAR_HEIGHT + kRowsTop;
    imgViewTopBK = new ImageView(SkinManage::imageNamed(QStringLiteral("groupedit_cell_bk")), this);
    Views::setFrame(imgViewTopBK, QRectF(0, top, width, kRowsHeight));
    // The labels and fields are siblings of the background under the same parent, so it has to lie
    // beneath them.
    imgViewTopBK->lower();

    const QFont labelFont = Common::fontWithName(QStringLiteral("Helvetica"), 16);
    const QColor title = SkinManage::colorNamed(QStringLiteral("Menu_Title_Color"));
    // lbl and txt refer to the member pointers, so each call fills in two members. Within a
    // 41-point row the label is centred by 12 + 17 + 12 and the field by 5 + 31 + 5; row 2, for
    // one, starts at top + 82.
    const auto makeRow = [&](int row, const QString &label, Qt::Alignment align, const QString &placeholder,
                             double fieldWidth, QLabel *&lbl, QLineEdit *&txt) {
        const double y = top + row * kRowStep;
        lbl = new QLabel(label, this);
        lbl->setTextFormat(Qt::PlainText);
        lbl->setFont(labelFont);
        lbl->setAlignment(align | Qt::AlignVCenter);
        lbl->setStyleSheet(QStringLiteral("color: %1;").arg(title.name()));
        Views::setFrame(lbl, QRectF(20, y + 12, 65, 17));
        txt = new QLineEdit(this);
        txt->setFrame(false);
        txt->setPlaceholderText(placeholder);
        Common::setInputColors(txt, title);
        Views::setFrame(txt, QRectF(kFieldX, y + 5, fieldWidth, 31));
        // Capturing txt by value copies the pointer it refers to, so the handler does not depend
        // on the reference parameter after makeRow returns.
        connect(txt, &QLineEdit::returnPressed, txt, [txt] { txt->clearFocus(); });
        // The line takes the last half point of its row, from y + 40.5 to y + 41. The fourth row
        // has none, since the background ends there.
        if (row < 3)
            Views::makeView(this, QRectF(10, y + kRowStep - 0.5, width - 20, 0.5),
                            SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    };
    makeRow(0, QStringLiteral("手 机 号"), Qt::AlignHCenter, QStringLiteral("请输入您的手机号"),
            width - kFieldX - 15, lblPhoneNum, txtPhoneNum);
    // This is a hint to the input method and not a filter: other characters can still be pasted or
    // typed on a hardware keyboard.
    txtPhoneNum->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // This field is narrower to leave room for btnCode in the same row: it ends at x = 210, and
    // the button starts at width - 105.
    makeRow(1, QStringLiteral("验 证 码"), Qt::AlignHCenter, QStringLiteral("请输入验证码"), 120,
            lblIdentifyingCode, txtIdentifyingCode);
    makeRow(2, QStringLiteral("重置密码"), Qt::AlignRight, QStringLiteral("请输入您的密码"),
            width - kFieldX - 15, lblPwd, txtPwd);
    makeRow(3, QStringLiteral("重复密码"), Qt::AlignRight, QStringLiteral("请输入您的密码"),
            width - kFieldX - 15, lblRepeatPwd, txtRepeatPwd);
    PasswordDots::apply(txtPwd);
    PasswordDots::apply(txtRepeatPwd);
    txtPhoneNum->setObjectName(QStringLiteral("txtPhoneNum"));
    txtIdentifyingCode->setObjectName(QStringLiteral("txtIdentifyingCode"));
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtRepeatPwd->setObjectName(QStringLiteral("txtRepeatPwd"));

    // The app's one primary button, in both skins (the bar's colour is near
    // black at night).
    const auto makeButton = [&](const QString &title, double fontSize) {
        auto *button = new Button(Button::Custom, this);
        button->setTitle(title);
        button->setFont(Common::fontWithName(QStringLiteral("Helvetica-Bold"), fontSize));
        Common::stylePrimaryButton(button);
        return button;
    };
    btnCode = makeButton(QStringLiteral("获取验证码"), 15);
    btnCode->setObjectName(QStringLiteral("btnCode"));
    Views::setFrame(btnCode, QRectF(width - 15 - 90, top + kRowStep + 5.5, 90, 30));
    connect(btnCode, &Button::clicked, this, &ChangePasswordViewController::getIdentifyingCode);
    btnChangePwd = makeButton(QStringLiteral("找回密码"), 16);
    btnChangePwd->setObjectName(QStringLiteral("btnChangePwd"));
    Views::setFrame(btnChangePwd, QRectF(40, top + kRowsHeight + 20, width - 80, 30));
    connect(btnChangePwd, &Button::clicked, this, &ChangePasswordViewController::doChangePwd);
}

void ChangePasswordViewController::getIdentifyingCode()
{
    m_model->sendCode(txtPhoneNum->text());
}

void ChangePasswordViewController::doChangePwd()
{
    m_model->reset(txtPhoneNum->text(), txtIdentifyingCode->text(), txtPwd->text(), txtRepeatPwd->text());
}

void ChangePasswordViewController::mousePressEvent(QMouseEvent *event)
{
    // Direct children are enough, since makeRow gives the fields this screen as parent. One widget
    // at most has the focus, so the loop can stop at the first hit.
    for (QLineEdit *field : findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly)) {
        if (field->hasFocus()) {
            field->clearFocus();
            break;
        }
    }
    QNavigationViewController::mousePressEvent(event);
}

} // namespace kerav
