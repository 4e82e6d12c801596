// The home screen on each tab, and with the publish panel open.
#include "ScreenCatalog.h"

#include "SampleHome.h"
#include "SampleSession.h"
#include "chat/ChatModule.h"
#include "core/CommonSession.h"
#include "core/model/ShareInfoVo.h"
#include "core/model/UserVo.h"
#include "home/HomeModule.h"
#include "home/HomeViewController.h"
#include "net/ServerURL.h"
#include "notify/NotifyModule.h"
#include "platform/AppConfig.h"
#include "settings/SettingsModule.h"
#include "share/ShareModule.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/CommonNavigationController.h"
#include "users/UserModule.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

using namespace kerav;
using namespace kerav::screens;

// There is no once-only guard, so each call repeats the whole set-up and returns a new container.
// The modules register their screens before HomeViewController is built, so that its tabs can find
// them.
ViewController *kerav::screens::sampleHome()
{
    screens::useSampleServer();
    screens::signInSampleUser();
    Common::setInfoCompleteState(true);
    // The tab roots and what they open, as the app registers them.
    HomeModule::registerScreens();
    ShareModule::registerScreens();
    UserModule::registerScreens();
    ChatModule::registerScreens();
    NotifyModule::registerScreens();
    SettingsModule::registerScreens();
    return new CommonNavigationController(new HomeViewController);
}

namespace {

ViewController *home()
{
    return sampleHome();
}

// Null comes back if the root is no navigation container or if something other than the home
// screen is on top, so callers test the result before using it.
HomeViewController *homeIn(ViewController *root)
{
    auto *navigation = qobject_cast<NavigationController *>(root);
    return navigation ? qobject_cast<HomeViewController *>(navigation->topViewController()) : nullptr;
}

// The first wait lets the new screen settle before the tab changes, the second lets the chosen tab
// settle before it is drawn. The tab changes through its own button, as a tap would do it.
void showTab(ViewController *root, int index)
{
    waitIdle();
    if (HomeViewController *screen = homeIn(root))
        screen->selectTab(screen->tabButton(index));
    waitIdle();
}

} // namespace

// Tab 0 is selected explicitly as well, so this sample does not depend on the tab the home screen
// opens with.
KERAV_SCREEN("home_tab_home", home, [](ViewController *root) { showTab(root, 0); });
KERAV_SCREEN("home_tab_discovery", home, [](ViewController *root) { showTab(root, 1); });
KERAV_SCREEN("home_tab_message", home, [](ViewController *root) { showTab(root, 2); });
KERAV_SCREEN("home_tab_me", home, [](ViewController *root) { showTab(root, 3); });
KERAV_SCREEN("home_publish_panel", home, [](ViewController *root) {
    waitIdle();
    // The middle button has its own accessor and no tab index, yet goes through the same
    // selectTab.
    if (HomeViewController *screen = homeIn(root))
        screen->selectTab(screen->middleButton());
    waitIdle();
});

// The share-out sheet over a screen, as a share's "分享" opens it.
KERAV_SCREEN("share_out_sheet", home, [](ViewController *root) {
    waitIdle();
    // The share is filled in completely before the sheet receives it.
    auto share = std::make_shared<ShareInfoVo>();
    share->strTitle = QStringLiteral("周末团建：环湖骑行二十公里");
    share->strContent = QStringLiteral("天气很好，大家一起从东门出发，沿湖骑到湿地公园。");
    share->strLinkURL = QStringLiteral("https://kerav.example/#/articles/show/1");
    if (HomeViewController *screen = homeIn(root))
        BusinessCommon::showShareActionSheet(screen, share);
    waitIdle();
});
