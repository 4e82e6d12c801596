#pragma once

#include "login/LoginStepViewController.h"

#include <memory>

class QLineEdit;

namespace kerav {

class ResetPwdModel;
class UserVo;

// The password reset's last screen: the new password twice; its model sends
// them with the number and code of the steps before.
class ResetPwdViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit ResetPwdViewController(QWidget *parent = nullptr);

    // The record the steps fill in, handed from step to step.
    std::shared_ptr<UserVo> registerVo() const;
    void setRegisterVo(std::shared_ptr<UserVo> record);

    void textValueChanged();
    void buttonAction();

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    ResetPwdModel *m_model = nullptr;
    QLineEdit *txtNewPwd = nullptr;
    QLineEdit *txtAgainPwd = nullptr;
    Button *btnShowPwd = nullptr;
};

} // namespace kerav
