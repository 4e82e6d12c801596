#include "app/AppDelegate.h"

#include "analytics/VirIvovurere.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/PushClient.h"
#include "platform/UserDefaults.h"
#include "platform/share/ShareClient.h"
#include "platform/ui/ImageLoader.h"
#include "ui/AppState.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"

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

bool AppDelegate::didFinishLaunchingWithOptions(const QVariantMap &launchOptions)
{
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

    window = new PhoneWindow;
    window->setWindowTitle(QStringLiteral("Kerav"));
    // Where the executable's start window stands, the app's window comes up.
    if (auto *start =
            qobject_cast<QWidget *>(launchOptions.value(QStringLiteral("startWindow")).value<QObject *>()))
        window->move(start->pos());
    ViewController *first = Routes::firstStart();
    if (first) {
        AppState::setFirstStartViewController(first);
        window->setRootViewController(new CommonNavigationController(first));
    }
    window->show();
    launchSteps << QStringLiteral("window");

    initJPushWithOptions(launchOptions);
    registerSharePlatforms();
    return true;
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
