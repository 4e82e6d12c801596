/*
 * Registers the message centre and the notification list with ScreenRegistry as factories under a
 * module and a screen name, then adds the routes' placeholders.
 */
#include "notify/NotifyModule.h"

#include "notify/MessageViewController.h"
#include "notify/NotifyListViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void NotifyModule::registerScreens()
{
    ScreenRegistry::add(QStringLiteral("HomeModule"), QStringLiteral("MessageViewController"),
                        [] { return new MessageViewController; });
    ScreenRegistry::add(QStringLiteral("NotifyModule"), QStringLiteral("NotifyListViewController"),
                        [](const QVariantMap &parameters) {
                            auto *screen = new NotifyListViewController;
                            // Set before the screen is handed out, since loading reads it. A
                            // missing parameter gives 0, for which the list has no title.
                            screen->setNotifyMainType(
                                parameters.value(RouteKey::nNotifyMainType).toLongLong());
                            return screen;
                        });
    Routes::addPlaceholders();
}

} // namespace kerav
