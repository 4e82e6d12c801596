// Every screen the app opens by name, and every placeholder standing for a
// later one, has a way back on screen: pushed, and (placeholders) presented
// in a container without its bar, as the publish panel and the video player
// present them.
#include "chat/ChatModule.h"
#include "home/HomeModule.h"
#include "login/LoginModule.h"
#include "notify/NotifyModule.h"
#include "platform/ui/NavigationController.h"
#include "publish/PublishModule.h"
#include "settings/SettingsModule.h"
#include "share/ShareModule.h"
#include "support/TabRootScreenTest.h"
#include "support/WayBack.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/PlaceholderViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"
#include "users/UserModule.h"
#include "video/VideoModule.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

namespace {

// Screens that are only ever the bottom of a stack: the first screen, the
// home screen and its tab roots.
const QStringList kRootsOnly = {
    QStringLiteral("LoginModule/FirstStartViewController"),
    QStringLiteral("HomeModule/HomeViewController"),
    QStringLiteral("ShareModule/ShareHomeViewController"),
    QStringLiteral("HomeModule/DiscoveryViewController"),
    QStringLiteral("HomeModule/MessageViewController"),
    QStringLiteral("HomeModule/PersonalViewController"),
};

// Screens the app only presents, as the root of a stack of their own (the
// first screen's login and registration): their way back ends the
// presentation.
const QStringList kPresentedRoots = {
    QStringLiteral("LoginModule/LoginViewController"),
    QStringLiteral("LoginModule/RegisterNameViewController"),
};

class ScreenWaysBack : public test::TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        logIn(QStringLiteral("zhangsan"), QStringLiteral("secret"));
        LoginModule::registerScreens();
        HomeModule::registerScreens();
        ShareModule::registerScreens();
        PublishModule::registerScreens();
        UserModule::registerScreens();
        ChatModule::registerScreens();
        NotifyModule::registerScreens();
        SettingsModule::registerScreens();
        VideoModule::registerScreens();
    }
};

TEST_F(ScreenWaysBack, APlayedVideoHasAWayBack)
{
    ViewController *root = show(new ViewController);
    BusinessCommon::presentVideoViewController(QStringLiteral("http://127.0.0.1:9/v.mp4"), root);
    test::drainEvents();
    ViewController *player = ViewController::topScreen(navigation);
    ASSERT_NE(player, root);
    EXPECT_TRUE(test::leaveByItsBackControl(player));
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    takeAlerts();
}

// Every placeholder of the routes' table is registered once under its name,
// so the check below reaches each; a notice keeps its name and title.
TEST_F(ScreenWaysBack, EveryPlaceholderOfTheTableIsRegistered)
{
    QStringList seen;
    for (const Routes::Placeholder &row : Routes::placeholders()) {
        const QString key = row.module + QLatin1Char('/') + row.identifier;
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(seen.contains(key)) << "listed twice";
        seen << key;
        ASSERT_TRUE(ScreenRegistry::contains(row.module, row.identifier));
        if (row.stand != Routes::Stand::Notice || !ScreenRegistry::isPlaceholder(row.module, row.identifier))
            continue;
        std::unique_ptr<ViewController> screen(ScreenRegistry::instantiate(row.module, row.identifier));
        const auto *notice = qobject_cast<PlaceholderViewController *>(screen.get());
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->module(), row.module);
        EXPECT_EQ(notice->identifier(), row.identifier);
        screen->loadViewIfNeeded();
        EXPECT_EQ(screen->title(), row.title);
    }
}

TEST_F(ScreenWaysBack, EveryRegisteredScreenAndPlaceholderCanBeLeft)
{
    int opened = 0;
    for (const QStringList &name : ScreenRegistry::names()) {
        const QString key = name.join(QLatin1Char('/'));
        if (kRootsOnly.contains(key))
            continue;
        SCOPED_TRACE(key.toStdString());
        ViewController *root = show(new ViewController);

        ViewController *screen = ScreenRegistry::instantiate(name[0], name[1]);
        ASSERT_NE(screen, nullptr);
        ++opened;
        if (kPresentedRoots.contains(key)) {
            root->presentViewController(new CommonNavigationController(screen), false);
            test::drainEvents();
            takeAlerts();
            EXPECT_TRUE(test::leaveByItsBackControl(screen)) << "presented";
            EXPECT_EQ(navigation->presentedViewController(), nullptr);
            continue;
        }
        navigation->pushViewController(screen, false);
        test::drainEvents();
        takeAlerts();
        EXPECT_TRUE(test::leaveByItsBackControl(screen)) << "pushed";
        EXPECT_EQ(navigation->topViewController(), root);

        if (!ScreenRegistry::isPlaceholder(name[0], name[1]))
            continue;
        ViewController *presented = ScreenRegistry::instantiate(name[0], name[1]);
        auto *container = new CommonNavigationController(presented);
        container->setNavigationBarHidden(true);
        root->presentViewController(container, false);
        test::drainEvents();
        takeAlerts();
        EXPECT_TRUE(test::leaveByItsBackControl(presented)) << "presented without a bar";
        EXPECT_EQ(navigation->presentedViewController(), nullptr);
    }
    EXPECT_GT(opened, 30);
}

} // namespace
