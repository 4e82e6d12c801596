/*
 * Shows the last step of the password reset: two password rows, an eye button that reveals both,
 * and the commit bar. Edits and changes of the model's sending state both lead to
 * textValueChanged, which decides whether the commit button is on. A tap on it checks the pair
 * before the model sends it, and success returns to the first screen of the navigation stack.
 */
#include "login/password/ResetPwdViewController.h"

#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/password/PasswordToggle.h"
#include "login/password/ResetPwdModel.h"
#include "platform/ui/NavigationController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/PasswordDots.h"

#include <QLineEdit>

namespace kerav {

ResetPwdViewController::ResetPwdViewController(QWidget *parent)
    : LoginStepViewController(parent), m_model(new ResetPwdModel(this))
{
    followModelCalls(m_model, this);
    // Off while the reset is out, from here or from this step opened before.
    connect(m_model, &RegisterStepModel::sendingChanged, this, &ResetPwdViewController::textValueChanged);
    connect(m_model, &ResetPwdModel::resetDone, this, [this] {
        Common::tipAlert(QStringLiteral("找回密码成功"));
        if (NavigationController *navigation = navigationController())
            navigation->popToRootViewController(true);
    });
}

std::shared_ptr<UserVo> ResetPwdViewController::registerVo() const
{
    return m_model->registerVo();
}

void ResetPwdViewController::setRegisterVo(std::shared_ptr<UserVo> record)
{
    m_model->setRegisterVo(std::move(record));
}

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
        PasswordDots::apply(field);
        connect(field, &QLineEdit::textChanged, this, &ResetPwdViewController::textValueChanged);
        connect(field, &QLineEdit::returnPressed, field, [field] { field->clearFocus(); });
    }
    btnShowPwd = PasswordToggle::makeButton(this, checkMarkCentre(kFirstRowY), [this] { buttonAction(); });
    initCommitBar(QString(), QStringLiteral("完成"));
}

void ResetPwdViewController::viewDidAppear(bool animated)
{
    // The flag is read before the base call, so nothing the base does to it can affect the choice.
    // Returning to the screen later does not move the focus.
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (first)
        txtNewPwd->setFocus();
}

void ResetPwdViewController::textValueChanged()
{
    // The constructor connects sendingChanged before viewDidLoad has made the fields, so a signal
    // may arrive while they are still null.
    if (txtNewPwd)
        commitBar()->setRightButtonEnable(m_model->canCommit(txtNewPwd->text(), txtAgainPwd->text()));
}

void ResetPwdViewController::buttonAction()
{
    PasswordToggle::flip(btnShowPwd, {txtNewPwd, txtAgainPwd});
}

void ResetPwdViewController::commitButtonAction(Button *)
{
    // canCommit asks only for two texts that are not empty, so "abc" and "abd" leave the button
    // on; the difference is found here, and nothing is sent.
    const QString refusal = ResetPwdModel::check(txtNewPwd->text(), txtAgainPwd->text());
    if (!refusal.isEmpty()) {
        Common::tipAlert(refusal);
        return;
    }
    endEditing();
    m_model->commit(txtNewPwd->text());
}

} // namespace kerav
