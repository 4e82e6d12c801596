// The login road: first start, login, the registration steps, the SMS code
// and the password reset, talking to an in-process sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"

#include "core/model/UserVo.h"
#include "login/LoginModule.h"
#include "login/password/ChangePasswordViewController.h"
#include "login/password/ResetPwdViewController.h"
#include "login/register/RegisterCodeViewController.h"
#include "login/register/RegisterCompanyViewController.h"
#include "login/register/RegisterPhoneViewController.h"
#include "login/signin/FirstStartViewController.h"
#include "login/signin/LoginViewController.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/RepeatingTimer.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"

#include <QLineEdit>

using namespace kerav;
using namespace kerav::screens;

namespace {

// Started with the first login screen; lives until the program ends.
void loginSamples()
{
    // make() comes through here for each screen. The flag lets the server and the routes be set up
    // once, and later calls return at once. No sample user is signed in.
    static bool started = false;
    if (started)
        return;
    started = true;
    screens::useSampleServer();
    LoginModule::registerScreens();
}

// Set-up runs before the route is called, because the route needs the registered screens. It
// returns the base type, so callers that need more cast the result.
ViewController *make(ViewController *(*route)())
{
    loginSamples();
    return route();
}

// The road's container, as the first-start screen presents it.
CommonNavigationController *road(ViewController *root)
{
    return FirstStartViewController::roadContainer(root);
}

// Stands in for what the earlier steps would have collected. Each call makes a new object, so one
// sample's changes do not reach another.
std::shared_ptr<UserVo> record()
{
    auto vo = std::make_shared<UserVo>();
    vo->strUserName = vo->strRealName = QStringLiteral("林小禾");
    vo->strPhoneNumber = vo->strLoginAccount = QStringLiteral("13900139000");
    vo->strIdentifyCode = QStringLiteral("123456");
    return vo;
}

// A timer that never ticks.
class HeldTimer : public RepeatingTimer
{
public:
    using RepeatingTimer::RepeatingTimer;
    // Only the interval is kept and the base class is not called, so nothing is ever scheduled.
    void start(int intervalMs) override { m_interval = intervalMs; }
    void stop() override {}
    // False even after start(), so code that asks sees a timer at rest.
    bool isActive() const override { return false; }
};

} // namespace

KERAV_SCREEN(
    "login_first_start", [] { return new CommonNavigationController(make(&Routes::firstStart)); },
    [](ViewController *root) {
        // The buttons are not up at once, so the picture waits for them.
        if (auto *first = topOf<FirstStartViewController>(root))
            waitFor([first] { return first->isShowingButtons(); }, 3000);
    });

KERAV_SCREEN(
    "login_login", [] { return road(make(&Routes::login)); },
    [](ViewController *root) {
        if (auto *login = topOf<LoginViewController>(root))
            login->phoneField()->setText(QStringLiteral("13800138000"));
    });

KERAV_SCREEN("login_register_name", [] { return road(make(&Routes::registerName)); });

KERAV_SCREEN(
    "login_register_company",
    [] {
        auto *company = qobject_cast<RegisterCompanyViewController *>(make(&Routes::registerCompany));
        // The record is handed over before the screen enters the road's container.
        company->setRegisterVo(record());
        return road(company);
    },
    [](ViewController *root) {
        auto *company = topOf<RegisterCompanyViewController>(root);
        if (!company)
            return;
        // Row 1 is chosen below, and it exists only once there are at least two rows.
        waitFor([company] { return company->numberOfRowsInComponent(nullptr, 0) > 1; }, 2000);
        company->departmentPicker()->selectRow(1, 0);
        // The controller is told of the choice by a direct call, with the same row the picker was
        // just given.
        company->didSelectRow(company->departmentPicker(), 1, 0);
    });

KERAV_SCREEN(
    "login_register_phone", [] { return road(make(&Routes::registerPhone)); },
    [](ViewController *root) {
        // The field is found by its object name, so renaming it in the screen breaks this sample.
        if (auto *phone = topOf<RegisterPhoneViewController>(root))
            phone->findChild<QLineEdit *>("txtPhone")->setText(QStringLiteral("13900139000"));
    });

// Drawn in the state it names, whatever the machine's load: the countdown
// held at its first second, the code half typed, the sent bubble gone.
KERAV_SCREEN(
    "login_register_code",
    [] {
        // The factory must be swapped before the route builds the screen, so that the countdown
        // gets a held timer.
        RepeatingTimer::setFactory([](QObject *parent) { return new HeldTimer(parent); });
        auto *code = qobject_cast<RegisterCodeViewController *>(make(&Routes::registerCode));
        code->setRegisterVo(record());
        return road(code);
    },
    [](ViewController *root) {
        if (auto *code = topOf<RegisterCodeViewController>(root)) {
            // A disabled title starting with 60 shows that the countdown has begun. With the timer
            // held it cannot move on to 59.
            waitFor([code] { return code->resendButton()->title(Button::Disabled).startsWith(u"60"); }, 5000);
            for (ProgressHUD *bubble : code->findChildren<ProgressHUD *>())
                bubble->hide(false);
            // Four of the six digits in record(), so the code stays incomplete.
            code->codeField()->insert(QStringLiteral("1234"));
        }
        // The factory is shared by the whole program. It is reset outside the if, so later screens
        // get ticking timers even when the code screen was not found.
        RepeatingTimer::setFactory({});
    });

KERAV_SCREEN("login_register_pwd", [] { return road(make(&Routes::registerPassword)); });

KERAV_SCREEN("login_reset_phone", [] {
    auto *phone = qobject_cast<RegisterPhoneViewController *>(make(&Routes::registerPhone));
    // The reset road reuses the registration's phone screen, and view type 1 is what sets it apart
    // from login_register_phone.
    phone->setViewType(1);
    return road(phone);
});

KERAV_SCREEN(
    "login_reset_pwd",
    [] {
        auto *reset = qobject_cast<ResetPwdViewController *>(make(&Routes::resetPassword));
        // The new password step gets the phone number and code that the steps before it would have
        // supplied.
        reset->setRegisterVo(record());
        return road(reset);
    },
    [](ViewController *root) {
        if (auto *reset = topOf<ResetPwdViewController>(root))
            reset->findChild<QLineEdit *>("txtNewPwd")->setText(QStringLiteral("abc123"));
    });

KERAV_SCREEN("login_change_password", [] {
    // This screen is built directly and not through a route, so make() is not involved and the
    // set-up has to be called here.
    loginSamples();
    return new CommonNavigationController(new ChangePasswordViewController);
});
