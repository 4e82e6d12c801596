#include "users/UserModule.h"

#include "ui/screens/PlaceholderViewController.h"
#include "ui/screens/ScreenRegistry.h"
#include "users/UserProfileViewController.h"
#include "users/UserSettingViewController.h"

namespace kerav {

void UserModule::registerScreens()
{
    ScreenRegistry::add(
        QStringLiteral("UserModule"), QStringLiteral("UserProfileViewController"),
        [](const QVariantMap &parameters) { return new UserProfileViewController(parameters); });
    ScreenRegistry::add(QStringLiteral("UserModule"), QStringLiteral("UserSettingViewController"),
                        [] { return new UserSettingViewController; });
    // Opened with {"nType", "strIMGURL", "strNAME", "strVestID"} of the peer.
    ScreenRegistry::addPlaceholder(QStringLiteral("ChatModule"), QStringLiteral("ChatContentViewController"),
                                   [] { return new PlaceholderViewController(QStringLiteral("聊天")); });
}

} // namespace kerav
