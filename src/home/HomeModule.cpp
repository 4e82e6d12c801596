#include "home/HomeModule.h"

#include "chat/ChatCountDao.h"
#include "home/HomeTabPlaceholder.h"
#include "home/HomeViewController.h"
#include "ui/AppState.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void HomeModule::registerScreens()
{
    ScreenRegistry::add(QStringLiteral("HomeModule"), QStringLiteral("HomeViewController"),
                        [] { return new HomeViewController; });
    // Chat pushes count their unread messages in the chat feature's store.
    AppState::setUnseenChatCounter(&ChatCountDao::addOneUnseenChatNumByKey);
    Routes::addPlaceholders(Routes::Stand::TabRoot,
                            [](const QString &title) { return new HomeTabPlaceholder(title); });
    Routes::addPlaceholders();
}

} // namespace kerav
