/*
 * Fills the ScreenRegistry with factories for the two tab roots and the settings screens, each
 * filed under a module name and an identifier. The screen type is a template argument, so the
 * factory lambda needs no captures, and a screen is built when its factory runs, not at
 * registration. The placeholder routes are added last.
 */
#include "settings/SettingsModule.h"

#include "settings/menu/DiscoveryViewController.h"
#include "settings/menu/PersonalViewController.h"
#include "settings/options/AboutViewController.h"
#include "settings/options/AccountViewController.h"
#include "settings/options/EditPasswordViewController.h"
#include "settings/options/PrivacySettingViewController.h"
#include "settings/options/PushSettingViewController.h"
#include "settings/options/SettingViewController.h"
#include "settings/options/SkinViewController.h"
#include "settings/options/UserShieldListViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

namespace {

template <class Screen> void add(const char *module, const char *identifier)
{
    // The factory returns a bare new Screen without a parent, so whoever runs it has to take
    // ownership of the result.
    ScreenRegistry::add(QString::fromLatin1(module), QString::fromLatin1(identifier),
                        [] { return new Screen; });
}

} // namespace

void SettingsModule::registerScreens()
{
    // The keys are plain strings the compiler does not check against the class, so renaming a
    // class leaves its key unchanged.
    add<DiscoveryViewController>("HomeModule", "DiscoveryViewController");
    add<PersonalViewController>("HomeModule", "PersonalViewController");
    add<SettingViewController>("PersonalModule", "SettingViewController");
    add<AboutViewController>("PersonalModule", "AboutViewController");
    add<AccountViewController>("PersonalModule", "AccountViewController");
    add<EditPasswordViewController>("PersonalModule", "EditPasswordViewController");
    add<PrivacySettingViewController>("PersonalModule", "PrivacySettingViewController");
    add<PushSettingViewController>("PersonalModule", "PushSettingViewController");
    add<UserShieldListViewController>("PersonalModule", "UserShieldListViewController");
    add<SkinViewController>("PersonalModule", "SkinViewController");
    Routes::addPlaceholders();
}

} // namespace kerav
