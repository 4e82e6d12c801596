#pragma once

#include "login/LoginStepViewController.h"
#include "net/ServerReturnInfo.h"

#include <QPointer>

class QLineEdit;

namespace kerav {

class LoginModel;
struct Notification;

// The login screen (account, password, "忘记密码？" and "登录"); its model
// makes the login.
class LoginViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QWidget *parent = nullptr);
    ~LoginViewController() override;

    // The login routine (LoginRoutine::signIn), then result, and last the
    // home screen pushed onto controller's container; with no controller
    // left the home screen is not pushed.
    static void commonLoginAction(const QString &account, const QString &pwd, ViewController *controller,
                                  ServerResultBlock result);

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
};

} // namespace kerav
