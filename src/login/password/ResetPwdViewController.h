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

    std::shared_ptr<UserVo> registerVo;
    QLineEdit *txtNewPwd = nullptr;
    QLineEdit *txtAgainPwd = nullptr;
    Button *btnShowPwd = nullptr;

    void textValueChanged();
    void buttonAction();

    // After a reset: the remembered password of this account becomes the
    // new one, so the next automatic login does not fail.
    static void rememberNewPassword(const QString &account, const QString &password);

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;
};

} // namespace kerav
