#include "login/register/RegisterPwdViewController.h"

#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/password/PasswordToggle.h"
#include "login/signin/LoginViewController.h"
#include "net/provider/ServerProviderRegister.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QLineEdit>
#include <QPointer>

namespace kerav {

RegisterPwdViewController::RegisterPwdViewController(QWidget *parent) : LoginStepViewController(parent)
{}

void RegisterPwdViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    setBackImageItem();
    setLogoTitle();
    txtPwd = addFormRow(kFirstRowY, QStringLiteral("密码"), QStringLiteral("请设置登录密码"), true);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    txtPwd->setEchoMode(QLineEdit::Password);
    btnShowPwd = PasswordToggle::makeButton(this, checkMarkCentre(kFirstRowY), [this] { buttonAction(); });
    connect(txtPwd, &QLineEdit::textChanged, this, &RegisterPwdViewController::textValueChanged);
    connect(txtPwd, &QLineEdit::returnPressed, txtPwd, [this] { txtPwd->clearFocus(); });
    initCommitBar(QString(), QStringLiteral("完成"));
}

void RegisterPwdViewController::viewDidAppear(bool animated)
{
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (first)
        txtPwd->setFocus();
}

void RegisterPwdViewController::textValueChanged()
{
    commitBar()->setRightButtonEnable(!txtPwd->text().isEmpty());
}

void RegisterPwdViewController::buttonAction()
{
    PasswordToggle::flip(btnShowPwd, {txtPwd});
}

void RegisterPwdViewController::commitButtonAction(Button *)
{
    if (txtPwd->text().isEmpty()) {
        Common::bubbleTip(QStringLiteral("密码不可以为空"), this);
        return;
    }
    txtPwd->clearFocus();
    if (!m_registerVo)
        return;
    if (m_registered) {
        // The server has this registration: asking again would be refused.
        login();
        return;
    }
    m_registerVo->strPassword = txtPwd->text();
    // No second registration while one is in flight.
    commitBar()->setRightButtonEnable(false);
    ServerProvider::registerUserAction(
        m_registerVo,
        waitingCall(this, QStringLiteral("请稍后..."),
                    [this](const std::shared_ptr<ServerReturnInfo> &) {
                        m_registered = true;
                        login();
                    })
            .sayingWhenLeft(QStringLiteral("注册成功"))
            .afterwards([self = QPointer<RegisterPwdViewController>(this)](const ServerReturnInfo &) {
                if (self)
                    self->textValueChanged();
            }));
}

void RegisterPwdViewController::login()
{
    // The password the server registered, whatever the field holds now.
    LoginViewController::commonLoginAction(m_registerVo->strPhoneNumber, m_registerVo->strPassword, this,
                                           tippingCall(this, {}));
}

} // namespace kerav
