#include "home/HomeModule.h"

#include "chat/ChatCountDao.h"
#include "home/HomeTabPlaceholder.h"
#include "home/HomeViewController.h"
#include "ui/AppDelegate.h"
#include "ui/screens/PlaceholderViewController.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void HomeModule::registerScreens()
{
    ScreenRegistry::add(QStringLiteral("HomeModule"), QStringLiteral("HomeViewController"),
                        [] { return new HomeViewController; });
    // Chat pushes count their unread messages in the chat feature's store.
    AppDelegate::setUnseenChatCounter(&ChatCountDao::addOneUnseenChatNumByKey);
    const struct
    {
        const char *module;
        const char *identifier;
        const char *title;
    } placeholders[] = {
        {"ShareModule", "PublishShareViewController", "分享"},
        {"ShareModule", "PublishQuestionViewController", "问答"},
        {"UserModule", "UserSettingViewController", "个人资料"},
    };
    for (const auto &[identifier, title] : {std::pair{"DiscoveryViewController", "发现"},
                                            {"MessageViewController", "消息"},
                                            {"PersonalViewController", "我"}}) {
        const QString name = QString::fromUtf8(title);
        ScreenRegistry::addPlaceholder(QStringLiteral("HomeModule"), QString::fromLatin1(identifier),
                                       [name] { return new HomeTabPlaceholder(name); });
    }
    for (const auto &screen : placeholders) {
        const QString title = QString::fromUtf8(screen.title);
        ScreenRegistry::addPlaceholder(QString::fromLatin1(screen.module),
                                       QString::fromLatin1(screen.identifier),
                                       [title] { return new PlaceholderViewController(title); });
    }
}

} // namespace kerav
