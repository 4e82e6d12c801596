/*
 * Takes the password and leaves both registering and signing in to the model. The commit button
 * depends on the typed text and on whether a request is out, so it is worked out again after each
 * edit and each sendingChanged. A commit hands the password to the model, and loggedIn, emitted
 * once the sign-in succeeds, leads out of the registration steps.
 */
#include "login/register/RegisterPwdViewController.h"

#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/password/PasswordToggle.h"
#include "login/register/RegisterPwdModel.h"
#include "login/signin/LoginViewController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/PasswordDots.h"

#include <QLineEdit>

namespace kerav {

RegisterPwdViewController::RegisterPwdViewController(QWidget *parent)
    : LoginStepViewController(parent), m_model(new RegisterPwdModel(this))
{
    followModelCalls(m_model, this);
    // Off while the registration is out, from here or from this step opened before.
    connect(m_model, &RegisterStepModel::sendingChanged, this, &RegisterPwdViewController::textValueChanged);
    // Registration alone does not leave this screen: the model signs in after it and emits
    // loggedIn only then.
    connect(m_model, &RegisterPwdModel::loggedIn, this,
            [this] { LoginViewController::enterHomeViewController(this); });
}

std::shared_ptr<UserVo> RegisterPwdViewController::registerVo() const
{
    return m_model->registerVo();
}

void RegisterPwdViewController::setRegisterVo(std::shared_ptr<UserVo> record)
{
    m_model->setRegisterVo(std::move(record));
}

bool RegisterPwdViewController::isRegistered() const
{
    return m_model->isRegistered();
}

void RegisterPwdViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    setBackImageItem();
    setLogoTitle();
    txtPwd = addFormRow(kFirstRowY, QStringLiteral("密码"), QStringLiteral("请设置登录密码"), true);
    txtPwd->setObjectName(QStringLiteral("txtPwd"));
    PasswordDots::apply(txtPwd);
    btnShowPwd = PasswordToggle::makeButton(this, checkMarkCentre(kFirstRowY), [this] { buttonAction(); });
    connect(txtPwd, &QLineEdit::textChanged, this, &RegisterPwdViewController::textValueChanged);
    // Return only drops the focus; sending is left to the commit button.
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
    // The model can signal sendingChanged before viewDidLoad has made the field, and the commit
    // bar is made later still.
    if (txtPwd)
        commitBar()->setRightButtonEnable(m_model->canCommit(txtPwd->text()));
}

void RegisterPwdViewController::buttonAction()
{
    // The same field is passed at each press; the toggle gets the button too, so that both change
    // together.
    PasswordToggle::flip(btnShowPwd, {txtPwd});
}

void RegisterPwdViewController::commitButtonAction(Button *)
{
    // Checked again at the press, so an empty password is told in a bubble and never reaches
    // commit.
    const QString refusal = RegisterPwdModel::check(txtPwd->text());
    if (!refusal.isEmpty()) {
        Common::bubbleTip(refusal, this);
        return;
    }
    txtPwd->clearFocus();
    // The model ignores this call while a request is out or when there is no record. If the record
    // is already registered, it signs in with the stored password and not with the text passed
    // here.
    m_model->commit(txtPwd->text());
}

} // namespace kerav
