#include "notify/NotifyModule.h"

#include "notify/MessageViewController.h"
#include "notify/NotifyListViewController.h"
#include "ui/screens/PlaceholderViewController.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void NotifyModule::registerScreens()
{
    ScreenRegistry::add(QStringLiteral("HomeModule"), QStringLiteral("MessageViewController"),
                        [] { return new MessageViewController; });
    ScreenRegistry::add(QStringLiteral("NotifyModule"), QStringLiteral("NotifyListViewController"),
                        [](const QVariantMap &parameters) {
                            auto *screen = new NotifyListViewController;
                            screen->nNotifyMainType =
                                parameters.value(QStringLiteral("nNotifyMainType")).toLongLong();
                            return screen;
                        });
    const struct
    {
        const char *module;
        const char *identifier;
        const char *title;
    } later[] = {
        {"ChatModule", "ChatListViewController", "聊天"},
        {"MessageModule", "MainMessageListViewController", "私信"},
        {"ShareModule", "ShareDetailViewController", "分享详情"},
        {"SuggestionModule", "SuggestionDetailViewController", "建议详情"},
        {"UserModule", "UserProfileViewController", "个人主页"},
        {"IntegrationModule", "IntegrationDetailManageViewController", "积分明细"},
        {"FootballModule", "MyLotteryViewController", "我的竞猜"},
    };
    for (const auto &screen : later)
        PlaceholderViewController::addPlaceholder(QString::fromLatin1(screen.module),
                                                  QString::fromLatin1(screen.identifier),
                                                  QString::fromUtf8(screen.title));
}

} // namespace kerav
