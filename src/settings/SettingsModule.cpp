#include "settings/SettingsModule.h"

#include "settings/AboutViewController.h"
#include "settings/AccountViewController.h"
#include "settings/DiscoveryViewController.h"
#include "settings/EditPasswordViewController.h"
#include "settings/PersonalViewController.h"
#include "settings/PrivacySettingViewController.h"
#include "settings/PushSettingViewController.h"
#include "settings/SettingViewController.h"
#include "settings/SkinViewController.h"
#include "settings/UserShieldListViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

namespace {

template <class Screen> void add(const char *module, const char *identifier)
{
    ScreenRegistry::add(QString::fromLatin1(module), QString::fromLatin1(identifier),
                        [] { return new Screen; });
}

} // namespace

void SettingsModule::registerScreens()
{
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
