/*
 * Registers the screens of the login road under their identifiers in the "LoginModule" layout, and
 * then the placeholders with Routes. What is handed over for a screen is a function that makes it,
 * so registering builds no screen.
 */
#include "login/LoginModule.h"

#include "login/password/ResetPwdViewController.h"
#include "login/register/RegisterCodeViewController.h"
#include "login/register/RegisterCompanyViewController.h"
#include "login/register/RegisterNameViewController.h"
#include "login/register/RegisterPhoneViewController.h"
#include "login/register/RegisterPwdViewController.h"
#include "login/signin/FirstStartViewController.h"
#include "login/signin/HomePlaceholderViewController.h"
#include "login/signin/LoginViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

namespace {

// The lambda captures nothing and makes a new screen on every call, so no state is carried from
// one showing to the next.
template <class Screen> void add(const char *identifier)
{
    ScreenRegistry::add(QStringLiteral("LoginModule"), QString::fromLatin1(identifier),
                        [] { return new Screen; });
}

} // namespace

void LoginModule::registerScreens()
{
    // The identifier is a plain string beside the type: the compiler does not notice when the two
    // part, so a renamed class needs its string looked at too.
    add<FirstStartViewController>("FirstStartViewController");
    add<LoginViewController>("LoginViewController");
    add<RegisterNameViewController>("RegisterNameViewController");
    add<RegisterCompanyViewController>("RegisterCompanyViewController");
    add<RegisterPhoneViewController>("RegisterPhoneViewController");
    add<RegisterCodeViewController>("RegisterCodeViewController");
    add<RegisterPwdViewController>("RegisterPwdViewController");
    add<ResetPwdViewController>("ResetPwdViewController");
    Routes::addPlaceholders(Routes::Stand::Home,
                            [](const QString &) { return new HomePlaceholderViewController; });
    Routes::addPlaceholders();
}

} // namespace kerav
