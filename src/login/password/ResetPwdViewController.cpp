#include "login/password/ResetPwdViewController.h"

#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/LoginUserDao.h"
#include "login/password/PasswordToggle.h"
#include "net/provider/ServerProviderRegister.h"
#include "platform/ui/NavigationController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

#include <QLineEdit>

namespace kerav {

ResetPwdViewController::ResetPwdViewController(QWidget *parent) : LoginStepViewController(parent)
{}

void ResetPwdViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    setLogoTitle();
    setBackImageItem();
    txtNewPwd = addFormRow(kFirstRowY, QStringLiteral("新密码"), QStringLiteral("请输入新密码"), true);
    txtNewPwd->setObjectName(QStringLiteral("txtNewPwd"));
    txtAgainPwd =
        addFormRow(kFirstRowY + kRowHeight, QStringLiteral("重复密码"), QStringLiteral("请再次输入新密码"));
    txtAgainPwd->setObjectName(QStringLiteral("txtAgainPwd"));
    for (QLineEdit *field : {txtNewPwd, txtAgainPwd}) {
        field->setEchoMode(QLineEdit::Password);
        connect(field, &QLineEdit::textChanged, this, &ResetPwdViewController::textValueChanged);
        connect(field, &QLineEdit::returnPressed, field, [field] { field->clearFocus(); });
    }
    btnShowPwd = PasswordToggle::makeButton(this, checkMarkCentre(kFirstRowY), [this] { buttonAction(); });
    initCommitBar(QString(), QStringLiteral("完成"));
}

void ResetPwdViewController::viewDidAppear(bool animated)
{
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (first)
        txtNewPwd->setFocus();
}

void ResetPwdViewController::textValueChanged()
{
    commitBar()->setRightButtonEnable(!txtNewPwd->text().isEmpty() && !txtAgainPwd->text().isEmpty());
}

void ResetPwdViewController::buttonAction()
{
    PasswordToggle::flip(btnShowPwd, {txtNewPwd, txtAgainPwd});
}

void ResetPwdViewController::commitButtonAction(Button *)
{
    const QString password = txtNewPwd->text();
    if (password.isEmpty()) {
        Common::tipAlert(QStringLiteral("请输入新密码"));
        return;
    }
    if (txtAgainPwd->text().isEmpty()) {
        Common::tipAlert(QStringLiteral("请输入重复密码"));
        return;
    }
    if (password != txtAgainPwd->text()) {
        Common::tipAlert(QStringLiteral("重置密码与重复密码不一致"));
        return;
    }
    endEditing();
    const QString phone = m_registerVo ? m_registerVo->strPhoneNumber : QString();
    const QString code = m_registerVo ? m_registerVo->strIdentifyCode : QString();
    ServerProvider::resetLoginPwd(
        phone, password, code,
        waitingCall(this, QStringLiteral("请稍后..."),
                    [this, phone, password](const std::shared_ptr<ServerReturnInfo> &) {
                        rememberNewPassword(phone, password);
                        Common::tipAlert(QStringLiteral("找回密码成功"));
                        if (NavigationController *navigation = navigationController())
                            navigation->popToRootViewController(true);
                    }));
}

void ResetPwdViewController::rememberNewPassword(const QString &account, const QString &password)
{
    LoginUserDao().replaceRememberedPassword(account, password);
}

} // namespace kerav
