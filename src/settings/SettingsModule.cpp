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
#include "ui/screens/PlaceholderViewController.h"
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
    };
    for (const auto &screen : later)
        PlaceholderViewController::addPlaceholder(QString::fromLatin1(screen.module),
                                                  QString::fromLatin1(screen.identifier),
                                                  QString::fromUtf8(screen.title));
}

} // namespace kerav
