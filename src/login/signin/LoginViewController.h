#pragma once

#include "login/LoginStepViewController.h"

#include <QPointer>

class QLineEdit;

namespace kerav {

class LoginModel;
class RegisterPhoneViewController;
struct Notification;

// The login screen (account, password, "忘记密码？" and "登录"); its model
// makes the login. It keeps the reset's first step, so a number typed there
// is still there when the reset is opened again.
class LoginViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QWidget *parent = nullptr);
    ~LoginViewController() override;

    // A new home screen, kept by the application object, pushed (animated)
    // onto controller's container.
    static void enterHomeViewController(ViewController *controller);

    QLineEdit *phoneField() const { return txtPhone; }
    QLineEdit *passwordField() const { return txtPwd; }

    void loginAction();
    void textValueChanged();
    void jpushBroadcast(const Notification &notification);
    void backForePage() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void commitButtonAction(Button *button) override;

private:
    QLineEdit *txtPhone = nullptr;
    QLineEdit *txtPwd = nullptr;
    LoginModel *m_model = nullptr;
    // The account as the screen filled it: a changed one is asked about
    // before the screen goes; the password, a secret, goes with it.
    QString m_filledAccount;
    QPointer<RegisterPhoneViewController> m_reset;
};

} // namespace kerav
