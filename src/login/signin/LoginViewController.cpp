/*
 * Runs the login form: the fields go to LoginModel, and its loggedIn signal leads to
 * enterHomeViewController(), which pushes the home screen. The left button opens the password
 * reset, a screen made on first use and kept as long as this one. A push replayed during the login
 * arrives as kPushBroadcast and may take the navigation back to its root.
 */
#include "login/signin/LoginViewController.h"

#include "login/CommitButtonView.h"
#include "login/LoginNotices.h"
#include "login/register/RegisterPhoneViewController.h"
#include "login/signin/LoginModel.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "ui/AppState.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"
#include "ui/views/PasswordDots.h"

#include <QLineEdit>

namespace kerav {

LoginViewController::LoginViewController(QWidget *parent)
    : LoginStepViewController(parent), m_model(new LoginModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &LoginModel::loggedIn, this, [this] { enterHomeViewController(this); });
}

LoginViewController::~LoginViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // setKeptByOwner(true) leaves the reset screen to this one, so it is deleted here; if it was
    // never opened the pointer is null and nothing happens.
    delete m_reset.data();
}

// Static because the automatic login ends here as well: FirstStartViewController passes itself,
// and the home screen goes onto its navigation with no login screen between.
void LoginViewController::enterHomeViewController(ViewController *controller)
{
    NavigationController *navigation = controller ? controller->navigationController() : nullptr;
    ViewController *home = Routes::home();
    if (!home)
        return;
    AppState::setHomeViewController(home);
    if (navigation)
        navigation->pushViewController(home, true);
    else
        delete home;
}

void LoginViewController::viewDidLoad()
{
    LoginStepViewController::viewDidLoad();
    NotificationCenter::defaultCenter().addObserver(LoginNotices::kPushBroadcast, this,
                                                    [this](const Notification &n) { jpushBroadcast(n); });

    setCancelItem();
    setLogoTitle();
    txtPhone = addFormRow(kFirstRowY, QStringLiteral("账号"), QStringLiteral("请输入手机号或账号"));
    txtPwd = addFormRow(kFirstRowY + kRowHeight, QStringLiteral("密码"), QStringLiteral("请输入密码"));
    PasswordDots::apply(txtPwd);
    for (QLineEdit *field : {txtPhone, txtPwd})
        connect(field, &QLineEdit::textChanged, this, &LoginViewController::textValueChanged);
    connect(txtPwd, &QLineEdit::returnPressed, this, [this] {
        txtPwd->clearFocus();
        loginAction();
    });
    connect(txtPhone, &QLineEdit::returnPressed, txtPhone, [this] { txtPhone->clearFocus(); });
    initCommitBar(QStringLiteral("忘记密码？"), QStringLiteral("登录"));
    commitBar()->setRightButtonEnable(true);

    {
        // Filling the account does not yet judge the fields: "登录" stays enabled.
        const QSignalBlocker block(txtPhone);
        // Unblocked, this would reach textValueChanged(), which would find the password still
        // empty and turn the button off.
        txtPhone->setText(LoginModel::lastAccount());
    }
    // Kept so that backForePage() can tell an account the user changed from the one filled in
    // here.
    m_filledAccount = txtPhone->text();
    Utils::clearTempPath();
}

void LoginViewController::viewDidAppear(bool animated)
{
    // Read before the base call, so that nothing done there to the flag can hide the first
    // appearance. Later appearances, such as the return from the reset screen, leave the focus
    // alone.
    const bool first = bFirstAppear();
    LoginStepViewController::viewDidAppear(animated);
    if (!first)
        return;
    if (txtPhone->text().isEmpty())
        txtPhone->setFocus();
    else
        txtPwd->setFocus();
}

void LoginViewController::textValueChanged()
{
    commitBar()->setRightButtonEnable(LoginModel::canLogin(txtPhone->text(), txtPwd->text()));
}

void LoginViewController::commitButtonAction(Button *button)
{
    txtPhone->clearFocus();
    txtPwd->clearFocus();
    // Tag 1 is the login button; any other press goes on to the password reset.
    if (Views::tag(button) == 1) {
        loginAction();
        return;
    }
    // Later presses push the same screen object again instead of asking the route for a new one.
    if (!m_reset) {
        m_reset = qobject_cast<RegisterPhoneViewController *>(Routes::registerPhone());
        if (!m_reset)
            return;
        m_reset->setKeptByOwner(true);
        m_reset->setViewType(1);
    }
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(m_reset, true);
}

void LoginViewController::loginAction()
{
    m_model->login(txtPhone->text(), txtPwd->text());
}

void LoginViewController::jpushBroadcast(const Notification &notification)
{
    // The payload travels as the notification's object: type 6 without a "refId" pops to the root,
    // while other types leave the road as it is.
    if (!LoginModel::returnsToRoot(notification.object.toMap()))
        return;
    if (NavigationController *navigation = navigationController())
        navigation->popToRootViewController(false);
}

void LoginViewController::backForePage()
{
    // Only a changed account counts as an edit: with "lee" filled in, "leo" is one and "lee" typed
    // anew is not. A password alone does not count, nor does anything while the model is busy.
    if (!Common::mayDropEdits(txtPhone && !m_model->isBusy() && txtPhone->text() != m_filledAccount, this))
        return;
    dismissRoad();
}

} // namespace kerav
