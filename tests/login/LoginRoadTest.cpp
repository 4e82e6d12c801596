#include "LoginRoadTest.h"

#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "login/LoginModule.h"
#include "login/LoginUserDao.h"
#include "login/signin/FirstStartViewController.h"
#include "platform/AppConfig.h"
#include "platform/SecretStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "support/ScreenTest.h"
#include "ui/AppState.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/ScreenRegistry.h"

#include <QUuid>

namespace kerav::test {

void LoginRoadTest::SetUp()
{
    NetTest::SetUp();
    initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    SkinManage::setCurrentSkin(0);
    ViewController::setTransitionDurationMs(0);
    LoginModule::registerScreens();
    // Test programs run side by side on one keyring.
    AppConfig::setOverride(QStringLiteral("secrets/service"),
                           QStringLiteral("kerav-test-") + QUuid::createUuid().toString(QUuid::Id128));
}

void LoginRoadTest::TearDown()
{
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
    window.reset();
    drainEvents();
    ViewController::setTransitionDurationMs(-1);
    resetGlobalValue();
    NetTest::TearDown();
}

bool LoginRoadTest::hasSecretService()
{
    return qEnvironmentVariableIsSet("KERAV_TEST_SECRET_SESSION");
}

void LoginRoadTest::scriptAcceptedLogin()
{
    server->on(QStringLiteral("POST"), rest(QStringLiteral("mobilelogin")),
               FakeServer::Reply::json(QJsonObject{{"id", 1001}, {"version", "2.0.0"}})
                   .cookie("JSESSIONID", "session-1")
                   .cookie("nsid", "chat-1"));
    server->on(QStringLiteral("GET"), rest(QStringLiteral("mobile/webUser/userDetail/1001")),
               FakeServer::Reply::dataFile(QStringLiteral("login/userDetail-1001.json")));
}

FirstStartViewController *LoginRoadTest::start()
{
    window = std::make_unique<PhoneWindow>();
    auto *first = qobject_cast<FirstStartViewController *>(ScreenRegistry::instantiate(
        QStringLiteral("LoginModule"), QStringLiteral("FirstStartViewController")));
    AppState::setFirstStartViewController(first);
    window->setRootViewController(new CommonNavigationController(first));
    window->show();
    drainEvents();
    return first;
}

NavigationController *LoginRoadTest::rootNavigation() const
{
    return window ? qobject_cast<NavigationController *>(window->rootViewController()) : nullptr;
}

ViewController *LoginRoadTest::topScreen() const
{
    NavigationController *navigation = rootNavigation();
    while (navigation) {
        ViewController *presented = navigation->topViewController()
                                        ? navigation->topViewController()->presentedViewController()
                                        : nullptr;
        if (!presented)
            presented = navigation->presentedViewController();
        auto *inner = qobject_cast<NavigationController *>(presented);
        if (!inner)
            return navigation->topViewController();
        navigation = inner;
    }
    return nullptr;
}

void LoginRoadTest::remember(const LoginUserVo &row)
{
    bool answered = false;
    LoginUserDao().insertUser(row, [&answered](bool) { answered = true; });
    WAIT_FOR(answered);
}

std::optional<QString> LoginRoadTest::storedPassword(const QString &userID)
{
    bool answered = false;
    std::optional<QString> secret;
    SecretStore::readSecret(LoginUserDao::passwordKey(userID), [&](const std::optional<QString> &s) {
        answered = true;
        secret = s;
    });
    EXPECT_TRUE(waitUntil([&] { return answered; }));
    return secret;
}

QStringList LoginRoadTest::takeAlerts()
{
    QStringList messages;
    for (AlertView *alert : AlertView::visibleAlerts()) {
        messages << alert->message();
        alert->dismissWithClickedButtonIndex(0, false);
    }
    drainEvents();
    return messages;
}

QStringList LoginRoadTest::bubbleTips(QWidget *view)
{
    return test::bubbleTips(view);
}

} // namespace kerav::test
