#pragma once

#include "login/LoginStepViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class RegisterPwdModel;
class UserVo;

// Registration, the last step: the password; its model registers and logs
// in.
class RegisterPwdViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit RegisterPwdViewController(QWidget *parent = nullptr);

    // The record the steps fill in, handed from step to step.
    std::shared_ptr<UserVo> registerVo() const;
    void setRegisterVo(std::shared_ptr<UserVo> record);

    void textValueChanged();
    // The show-password button.
    void buttonAction();
    // Whether the server has accepted the registration (then "完成" only
    // logs in again).
    bool isRegistered() const;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    RegisterPwdModel *m_model = nullptr;
    QLineEdit *txtPwd = nullptr;
    Button *btnShowPwd = nullptr;
};

} // namespace kerav
