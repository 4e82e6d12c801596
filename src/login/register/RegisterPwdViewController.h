#pragma once

#include "login/LoginStepViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class UserVo;

// Registration, the last step: the password, the registration request and
// the login after it.
class RegisterPwdViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit RegisterPwdViewController(QWidget *parent = nullptr);

    // The record the steps fill in, handed from step to step.
    std::shared_ptr<UserVo> registerVo() const { return m_registerVo; }
    void setRegisterVo(std::shared_ptr<UserVo> record) { m_registerVo = std::move(record); }

    void textValueChanged();
    // The show-password button.
    void buttonAction();
    // Whether the server has accepted the registration (then "完成" only
    // logs in again).
    bool isRegistered() const { return m_registered; }

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    std::shared_ptr<UserVo> m_registerVo;
    QLineEdit *txtPwd = nullptr;
    Button *btnShowPwd = nullptr;

    void login();

    bool m_registered = false;
};

} // namespace kerav
