#pragma once

#include "login/LoginStepViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class UserVo;

// The password reset's last screen: the new password twice, sent with the
// number and code of the steps before.
class ResetPwdViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit ResetPwdViewController(QWidget *parent = nullptr);

    // The record the steps fill in, handed from step to step.
    std::shared_ptr<UserVo> registerVo() const { return m_registerVo; }
    void setRegisterVo(std::shared_ptr<UserVo> record) { m_registerVo = std::move(record); }

    void textValueChanged();
    void buttonAction();

    // After a reset: the remembered password of this account becomes the
    // new one, so the next automatic login does not fail.
    static void rememberNewPassword(const QString &account, const QString &password);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    std::shared_ptr<UserVo> m_registerVo;
    QLineEdit *txtNewPwd = nullptr;
    QLineEdit *txtAgainPwd = nullptr;
    Button *btnShowPwd = nullptr;
};

} // namespace kerav
