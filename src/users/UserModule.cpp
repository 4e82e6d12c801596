/*
 * Registers the profile and settings screens under the "UserModule" layout, each with a factory,
 * so a screen is built only when its factory runs. The routes' placeholders are added after both.
 */
#include "users/UserModule.h"

#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"
#include "users/edit/UserSettingViewController.h"
#include "users/profile/UserProfileViewController.h"

namespace kerav {

void UserModule::registerScreens()
{
    ScreenRegistry::add(
        QStringLiteral("UserModule"), QStringLiteral("UserProfileViewController"),
        [](const QVariantMap &parameters) { return new UserProfileViewController(parameters); });
    ScreenRegistry::add(QStringLiteral("UserModule"), QStringLiteral("UserSettingViewController"),
                        [] { return new UserSettingViewController; });
    Routes::addPlaceholders();
}

} // namespace kerav
