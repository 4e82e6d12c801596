/*
 * Shows the SMS code step, with six boxes that mirror one invisible input field. An edit goes
 * first to codeEdited, which puts back the last accepted code when the text is too long, and
 * textValueChanged then hands the text to the model, fills the boxes and sets the commit button.
 * The first appearance asks for a code, and the resend button follows the model's countdown and
 * sending state. Once the server accepts the code, goOn passes the record to the password screen
 * for this road.
 */
#include "login/register/RegisterCodeViewController.h"

#include "core/Globals.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "login/CommitButtonView.h"
#include "login/password/ResetPwdViewController.h"
#include "login/register/RegisterPwdViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/FixedColors.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>

namespace kerav {

namespace {

constexpr double kBoxSize = 40;
constexpr double kBoxGap = 8;

// A skin without the key yields an invalid colour, and the fallback is used in its place.
QColor skinColor(const char *key, const QColor &fallback)
{
    const QColor c = SkinManage::colorNamed(QString::fromLatin1(key));
    return c.isValid() ? c : fallback;
}

} // namespace

RegisterCodeViewController::RegisterCodeViewController(QWidget *parent)
    : LoginStepViewController(parent), m_model(new RegisterCodeModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &RegisterCodeModel::codeSent, this,
            [this] { Common::bubbleTip(QStringLiteral("验证码已发送"), this); });
    connect(m_model, &RegisterCodeModel::countdownChanged, this,
            &RegisterCodeViewController::updateValidateButton);
    connect(m_model, &RegisterStepModel::sendingChanged, this,
            &RegisterCodeViewController::updateValidateButton);
    connect(m_model, &RegisterCodeModel::validated, this, &RegisterCodeViewController::goOn);
}

void RegisterCodeViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    setLogoTitle();
    setBackImageItem();

    // The number is read once, here, so the record has to be set before the view loads.
    lblCodeTip = addTipLabel(kFirstRowY, QStringLiteral("短信验证码已发送至 %1").arg(m_model->phoneNumber()));
    lblCodeTip->setObjectName(QStringLiteral("lblCodeTip"));

    // Six boxes and five gaps: 6 * 40 + 5 * 8 = 280 points.
    const double rowWidth = kCodeLength * kBoxSize + (kCodeLength - 1) * kBoxGap;
    viewContainer = new QWidget(this);
    Views::setFrame(viewContainer,
                    QRectF((kScreenWidth - rowWidth) / 2, kFirstRowY + 46, rowWidth, kBoxSize));
    // The labels ignore plain mouse events, so a release over a box travels up to the container,
    // where the filter can see it.
    viewContainer->installEventFilter(this);

    // The field that takes the typing: no size, so nothing of it shows; the
    // boxes show its text.
    txtCode = new QLineEdit(viewContainer);
    txtCode->setFrame(false);
    txtCode->setInputMethodHints(Qt::ImhDigitsOnly);
    Views::setFrame(txtCode, QRectF(0, 0, 0, 0));
    QPalette hidden = txtCode->palette();
    hidden.setColor(QPalette::Text, FixedColors::kClear);
    hidden.setColor(QPalette::Base, FixedColors::kClear);
    hidden.setColor(QPalette::Highlight, FixedColors::kClear);
    txtCode->setPalette(hidden);
    // textEdited comes from the user's edits alone, while textChanged also follows setText; the
    // boxes therefore depend on the second.
    connect(txtCode, &QLineEdit::textEdited, this, &RegisterCodeViewController::codeEdited);
    connect(txtCode, &QLineEdit::textChanged, this, &RegisterCodeViewController::textValueChanged);

    const QColor text = skinColor("Menu_Title_Color", QColor(51, 51, 51));
    const QColor frame = skinColor("Wire_Frame_Color", QColor(221, 221, 221));
    // Pointers to the six members let the loop assign them in order, left to right.
    QLabel **labels[] = {&lblNum1, &lblNum2, &lblNum3, &lblNum4, &lblNum5, &lblNum6};
    for (int i = 0; i < kCodeLength; ++i) {
        auto *box = new QLabel(viewContainer);
        // Typed characters such as "<" have to appear as they are and not be read as markup.
        box->setTextFormat(Qt::PlainText);
        box->setAlignment(Qt::AlignCenter);
        QFont font = box->font();
        font.setPixelSize(22);
        box->setFont(font);
        box->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %2; border-radius: 4px; }")
                               .arg(text.name(), frame.name()));
        // A box starts every 48 points: the first at 0, the last at 240, ending at the row's 280.
        Views::setFrame(box, QRectF(i * (kBoxSize + kBoxGap), 0, kBoxSize, kBoxSize));
        *labels[i] = box;
    }

    btnResendCode = new Button(Button::Custom, this);
    QFont font = btnResendCode->font();
    font.setPixelSize(14);
    btnResendCode->setFont(font);
    btnResendCode->setTitle(QStringLiteral("重新发送验证码"));
    btnResendCode->setTitleColor(SkinManage::accentColor());
    btnResendCode->setTitleColor(skinColor("NoSearch_Text_Color", QColor(153, 153, 153)), Button::Disabled);
    Views::setFrame(btnResendCode,
                    QRectF((kScreenWidth - 200) / 2, kFirstRowY + 46 + kBoxSize + 20, 200, 30));
    connect(btnResendCode, &Button::clicked, this, &RegisterCodeViewController::buttonAction);
    // The number's countdown may already be running when the step opens, so the button needs its
    // state now and not at the next tick.
    updateValidateButton();

    initCommitBar(QString(), QStringLiteral("下一步"));
}

void RegisterCodeViewController::viewDidAppear(bool animated)
{
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    // Coming back from the next screen must not send another code or take the focus.
    if (!first)
        return;
    txtCode->setFocus();
    sendPhoneCode();
}

bool RegisterCodeViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == viewContainer && event->type() == QEvent::MouseButtonRelease)
        txtCode->setFocus();
    return LoginStepViewController::eventFilter(watched, event);
}

void RegisterCodeViewController::sendPhoneCode()
{
    m_model->sendCodeIfDue();
}

void RegisterCodeViewController::buttonAction()
{
    m_model->resend();
}

void RegisterCodeViewController::updateValidateButton()
{
    // Giving the model a record can emit countdownChanged before viewDidLoad has made the button.
    if (!btnResendCode)
        return;
    if (m_model->isCounting()) {
        // The button is disabled throughout the countdown, so the seconds go into the title of
        // that state.
        btnResendCode->setTitle(QStringLiteral("%1秒后 重新发送验证码").arg(m_model->shownSeconds()),
                                Button::Disabled);
    } else {
        btnResendCode->setTitle(QStringLiteral("重新发送验证码"));
    }
    btnResendCode->setEnabled(m_model->canResend());
}

void RegisterCodeViewController::codeEdited(const QString &text)
{
    // A change that would make the code longer than six is refused whole.
    if (!m_model->takeCode(text)) {
        // The blocker keeps setText from emitting textChanged for the restored text. With "123456"
        // held, a seventh digit typed in the middle brings back "123456" with the cursor at the
        // end.
        const QSignalBlocker block(txtCode);
        txtCode->setText(m_model->code());
        txtCode->setCursorPosition(int(m_model->code().size()));
    }
}

void RegisterCodeViewController::textValueChanged()
{
    // The boxes follow the field's whole text, so a paste or an edit in the
    // middle shows (and sends) what the field holds.
    const QString text = txtCode->text().left(kCodeLength);
    m_model->takeCode(text);
    const QList<QLabel *> all = boxes();
    // Boxes past the end are cleared, so "123" fills three and leaves three blank, also after a
    // deletion.
    for (int i = 0; i < all.size(); ++i)
        all.at(i)->setText(i < text.size() ? text.mid(i, 1) : QString());
    commitBar()->setRightButtonEnable(m_model->isComplete());
}

QList<QLabel *> RegisterCodeViewController::boxes() const
{
    return {lblNum1, lblNum2, lblNum3, lblNum4, lblNum5, lblNum6};
}

// This joins what the boxes show; validate sends the model's own copy. textValueChanged gives both
// the same text, and that has to remain so.
QString RegisterCodeViewController::code() const
{
    QString joined;
    for (const QLabel *box : boxes())
        joined += box->text();
    return joined;
}

void RegisterCodeViewController::commitButtonAction(Button *)
{
    // The length is not checked here: textValueChanged enables the button when the code has six
    // characters.
    m_model->validate();
}

void RegisterCodeViewController::goOn()
{
    ViewController *next = nullptr;
    // A view type of 0 leads to the registration password, and any other value to the password
    // reset. Both screens receive the same record, which by now holds the accepted code.
    if (viewType() != 0) {
        auto *reset = qobject_cast<ResetPwdViewController *>(Routes::resetPassword());
        if (reset)
            reset->setRegisterVo(registerVo());
        next = reset;
    } else {
        auto *password = qobject_cast<RegisterPwdViewController *>(Routes::registerPassword());
        if (password)
            password->setRegisterVo(registerVo());
        next = password;
    }
    // The cast gives null when the route supplies no screen of the expected class, and the step
    // then stays where it is.
    if (!next)
        return;
    // Without a navigation controller nothing would take the new screen, so it is deleted here.
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(next, true);
    else
        delete next;
}

} // namespace kerav
