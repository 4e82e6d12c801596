#include "settings/SettingsModule.h"

#include "notify/LaterScreenViewController.h"
#include "settings/DiscoveryViewController.h"
#include "settings/PersonalViewController.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void SettingsModule::registerScreens()
{
    ScreenRegistry::add(QStringLiteral("HomeModule"), QStringLiteral("DiscoveryViewController"),
                        [] { return new DiscoveryViewController; });
    ScreenRegistry::add(QStringLiteral("HomeModule"), QStringLiteral("PersonalViewController"),
                        [] { return new PersonalViewController; });
    const struct
    {
        const char *module;
        const char *identifier;
        const char *title;
    } later[] = {
        {"ActivityModule", "ActivityHomeViewController", "活动"},
        {"FootballModule", "FootballLotteryViewController", "竞猜"},
        {"IntegrationModule", "TopRangkingManageViewController", "排行"},
        {"MeetingBooking", "MeetingBookingViewController", "会议室预订"},
        {"SuggestionModule", "SuggestionListViewController", "合理化建议"},
        {"JobModule", "MyJobListViewController", "我的工作"},
        {"ActivityModule", "CardWebViewController", "我的名片"},
        {"IntegrationModule", "IntegrationViewController", "我的积分"},
        {"ActivityModule", "ActivityListViewController", "我的订单"},
        {"UserModule", "UserProfileViewController", "个人主页"},
        {"UserModule", "UserSettingViewController", "个人资料设置"},
        {"PersonalModule", "SettingViewController", "设置"},
    };
    for (const auto &screen : later)
        LaterScreenViewController::addPlaceholder(QString::fromLatin1(screen.module),
                                                  QString::fromLatin1(screen.identifier),
                                                  QString::fromUtf8(screen.title));
}

} // namespace kerav
