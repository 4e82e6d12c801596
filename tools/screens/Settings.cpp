// The settings family: the menu, about, account and password, privacy and
// push switches, shielded users and the skin choice, on an in-process
// sample server.
#include "ScreenCatalog.h"

#include "SampleSession.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "notify/NotifyModule.h"
#include "platform/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "settings/AboutViewController.h"
#include "settings/AccountViewController.h"
#include "settings/EditPasswordViewController.h"
#include "settings/PrivacySettingViewController.h"
#include "settings/PushSettingViewController.h"
#include "settings/SettingViewController.h"
#include "settings/SettingsModule.h"
#include "settings/SkinViewController.h"
#include "settings/UserShieldListViewController.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/CommonNavigationController.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLineEdit>

using namespace kerav;
using namespace kerav::screens;

namespace {

void startSamples()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    screens::useSampleServer();
    NotifyModule::registerScreens();
    SettingsModule::registerScreens();
    auto me = screens::signInSampleUser(QStringLiteral("小禾"));
    me->strLoginAccount = QStringLiteral("13800138000");
    me->bViewPhone = true;
    Common::setUserPwd(QStringLiteral("123456"));
}

template <class Screen> Screen *top(ViewController *root)
{
    auto *navigation = qobject_cast<NavigationController *>(root);
    return qobject_cast<Screen *>(navigation ? navigation->topViewController() : nullptr);
}

template <class Screen> ViewController *root()
{
    startSamples();
    return new CommonNavigationController(new Screen);
}

} // namespace

KERAV_SCREEN("settings_menu", root<SettingViewController>);
KERAV_SCREEN("settings_about", root<AboutViewController>);
KERAV_SCREEN("settings_account", root<AccountViewController>);
KERAV_SCREEN("settings_password", root<EditPasswordViewController>, [](ViewController *r) {
    if (auto *screen = top<EditPasswordViewController>(r)) {
        screen->txtCurrentPwd->setText(QStringLiteral("123456"));
        screen->txtNewPwd->setText(QStringLiteral("abc"));
    }
});
KERAV_SCREEN("settings_privacy", root<PrivacySettingViewController>);
KERAV_SCREEN("settings_push", root<PushSettingViewController>, [](ViewController *r) {
    if (auto *screen = top<PushSettingViewController>(r))
        waitFor([screen] { return !screen->aryData.isEmpty(); }, 3000);
});
KERAV_SCREEN("settings_shield", root<UserShieldListViewController>, [](ViewController *r) {
    if (auto *screen = top<UserShieldListViewController>(r))
        waitFor([screen] { return screen->list && screen->list->count() > 0; }, 3000);
});
KERAV_SCREEN("settings_skin", root<SkinViewController>);
