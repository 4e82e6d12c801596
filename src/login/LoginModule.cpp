#include "login/LoginModule.h"

#include "login/FirstStartViewController.h"
#include "login/HomePlaceholderViewController.h"
#include "login/LoginViewController.h"
#include "login/RegisterCodeViewController.h"
#include "login/RegisterCompanyViewController.h"
#include "login/RegisterNameViewController.h"
#include "login/RegisterPhoneViewController.h"
#include "login/RegisterPwdViewController.h"
#include "login/ResetPwdViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

namespace {

template <class Screen> void add(const char *identifier)
{
    ScreenRegistry::add(QStringLiteral("LoginModule"), QString::fromLatin1(identifier),
                        [] { return new Screen; });
}

} // namespace

void LoginModule::registerScreens()
{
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
