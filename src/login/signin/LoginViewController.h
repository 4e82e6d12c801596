#pragma once

#include "login/LoginStepViewController.h"
#include "net/ServerReturnInfo.h"

class QLineEdit;

namespace kerav {

struct Notification;

// The login screen (account, password, "忘记密码？" and "登录") and, as
// static members, the one login routine that every login goes through.
class LoginViewController : public LoginStepViewController
{
    Q_OBJECT
public:
    explicit LoginViewController(QWidget *parent = nullptr);
    ~LoginViewController() override;

    // The server login, the user's detail, then the current user, the
    // remembered login, the analytics id, the chat counts' owner, the push
    // alias, the first-launch flag and a held push payload; then result, and
    // last the home screen pushed onto controller's container. A failed
    // login or detail call answers result and stores nothing further.
    // result is called exactly once; with no controller left the home screen
    // is not pushed.
    static void commonLoginAction(const QString &account, const QString &pwd, ViewController *controller,
                                  ServerResultBlock result);
    // Tells the user, once in a run, that the password cannot be kept (no
    // secret service to keep it in): the next login asks for it again.
    static void passwordNotKept();
    static constexpr const char16_t *kPasswordNotKeptText =
        u"系统中没有可用的密钥服务，无法记住密码，下次登录需要重新输入密码";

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
};

} // namespace kerav
