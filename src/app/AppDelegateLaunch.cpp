#include "app/AppDelegate.h"

#include "analytics/VirIvovurere.h"
#include "app/FeatureScreens.h"
#include "core/Globals.h"
#include "core/db/SQLiteDBOperator.h"
#include "core/skin/SkinManage.h"
#include "login/LoginModule.h"
#include "net/ServerURL.h"
#include "net/provider/ServerProviderSession.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/PushClient.h"
#include "platform/UserDefaults.h"
#include "platform/share/ShareClient.h"
#include "platform/ui/AfterWindowPaint.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/KeyboardService.h"
#include "ui/AppState.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

#include <QCoreApplication>

namespace kerav {

namespace {

QString setting(const char *key)
{
    return AppConfig::string(QString::fromLatin1(key));
}

// The desktop keeps no icon badge; the push service's count is its client's.
void clearBadge()
{}

} // namespace

void AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
    initApp();
    nStartModal = START_NORMAL;
    initGlobalValue();
    AppState::setCurrentPageName(AppState::PAGE_OTHER);
    initDefault();
    initFaceData();
    SkinManage::initSkinSetting();
    launchSteps << QStringLiteral("skin");
    aryAlertView.clear();

    // Analytics starts before the first window, or the first session would
    // go unrecorded.
    VirIvovurere::setEncryptEnabled(true);
    VirIvovurere::startWithAppkey(setting("analytics/appKey"), 1);
    launchSteps << QStringLiteral("analytics");

    // Over the executable's start window, in the same window: a second
    // window would cost the first screen its making and its own memory.
    window = new PhoneWindow(
        qobject_cast<QWidget *>(launchOptions.value(QStringLiteral("startWindow")).value<QObject *>()));
    window->setWindowTitle(QStringLiteral("Kerav"));
    ViewController *first = Routes::firstStart();
    // The first screen is the login's; the other features' screens wait for
    // the window's paint, or for the first question to the screens' table.
    ScreenRegistry::registerLater([this] { registerFeatures(); });
    if (first) {
        AppState::setFirstStartViewController(first);
        window->setRootViewController(new CommonNavigationController(first));
    }
    window->show();
    launchSteps << QStringLiteral("window");
    // The other features' screens are registered, the app's folders made
    // (and closed to others) and the database (its template installed at
    // the first start) opened once the window has painted: the first frame
    // waits for none of them.
    afterWindowPaints(window, [this] {
        ScreenRegistry::registerPending();
        AppFolders::ensure();
        openDatabase();
        // Timing the start (see main.cpp): the launch is done.
        if (AppConfig::flag(QStringLiteral("app/exitAfterFirstPaint")))
            QCoreApplication::quit();
    });

    initJPushWithOptions(launchOptions);
    registerSharePlatforms();
}

void AppDelegate::initApp()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(KERAV_VERSION));
    ServerProvider::installReloginHook();
    // Text inputs bring up the keyboard.
    KeyboardService::shared().setFollowsFocus(true);
    installLeftWriteTeller();
    LoginModule::registerScreens();
    launchSteps << QStringLiteral("app");
}

void AppDelegate::registerFeatures()
{
    loadFeatureScreens();
    launchSteps << QStringLiteral("features");
}

void AppDelegate::openDatabase()
{
    SQLiteDBOperator::getDBInstance();
    launchSteps << QStringLiteral("database");
}

void AppDelegate::initDefault()
{
    ServerURL::initServerURL();
    const QVariant scale = UserDefaults::objectForKey(QStringLiteral("FontSize"));
    bool ok = false;
    const double value = scale.toDouble(&ok);
    if (scale.isValid() && ok && value > 0)
        g_fFontScale = value;
    // Nothing here uses the location, so no permission is asked for.
    launchSteps << QStringLiteral("bases");
}

void AppDelegate::initFaceData()
{
    // The first screen shows no face: the table loads with its first use
    // (FaceTable::aryFace), after the first frame.
    launchSteps << QStringLiteral("faces");
}

void AppDelegate::initJPushWithOptions(const QVariantMap &launchOptions)
{
    nStartModal = launchOptions.contains(QStringLiteral("remoteNotification")) ? START_BY_PUSH : START_NORMAL;
    launchSteps << QStringLiteral("push");
}

void AppDelegate::registerSharePlatforms()
{
    ShareClient &client = ShareClient::shared();
    client.registerApp(setting("share/appKey"));
    const QVariantMap weibo = {{QStringLiteral("appKey"), setting("share/weiboAppKey")},
                               {QStringLiteral("appSecret"), setting("share/weiboAppSecret")},
                               {QStringLiteral("redirectUri"), setting("share/weiboRedirectUri")}};
    client.connectPlatform(SharePlatform::SinaWeibo, weibo);
    QVariantMap weiboClient = weibo;
    weiboClient.insert(QStringLiteral("client"), QStringLiteral("weibo"));
    client.connectPlatform(SharePlatform::SinaWeibo, weiboClient);
    client.connectPlatform(SharePlatform::WeChatSession,
                           {{QStringLiteral("appKey"), setting("share/wechatAppId")},
                            {QStringLiteral("client"), QStringLiteral("wechat")}});
    client.connectPlatform(SharePlatform::SMS, {});
    client.connectPlatform(SharePlatform::Mail, {});
    launchSteps << QStringLiteral("share");
}

void AppDelegate::applicationDidEnterBackground()
{
    clearBadge();
}

void AppDelegate::applicationWillEnterForeground()
{
    clearBadge();
    nStartModal = START_RESUMED;
}

void AppDelegate::applicationDidReceiveMemoryWarning()
{
    ImageLoader::shared().clearDisk();
    ImageLoader::shared().clearMemory();
}

} // namespace kerav
