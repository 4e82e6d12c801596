#include "message/MessageModule.h"

#include "message/MainMessageListViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void MessageModule::registerScreens()
{
    ScreenRegistry::add(QStringLiteral("MessageModule"), QStringLiteral("MainMessageListViewController"),
                        [](const QVariantMap &parameters) {
                            auto *screen = new MainMessageListViewController;
                            screen->setMainMessageType(
                                parameters.value(QStringLiteral("mainMessageType")).toInt());
                            return screen;
                        });
    Routes::addPlaceholders();
}

} // namespace kerav
