#include "app/AppStart.h"

#include "activity/ActivityModule.h"
#include "album/AlbumModule.h"
#include "app/AppDelegate.h"
#include "brand/BrandModule.h"
#include "chat/ChatModule.h"
#include "core/db/SQLiteDBOperator.h"
#include "home/HomeModule.h"
#include "login/LoginModule.h"
#include "meeting/MeetingModule.h"
#include "message/MessageModule.h"
#include "net/NetworkAccess.h"
#include "net/provider/ServerProviderSession.h"
#include "notify/NotifyModule.h"
#include "platform/AppFolders.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/KeyboardService.h"
#include "points/PointsModule.h"
#include "publish/PublishModule.h"
#include "settings/SettingsModule.h"
#include "share/ShareModule.h"
#include "suggestion/SuggestionModule.h"
#include "ui/alerts/ScreenCall.h"
#include "users/UserModule.h"
#include "video/VideoModule.h"

#include <QCoreApplication>

namespace kerav {

namespace {

void registerFeatures()
{
    LoginModule::registerScreens();
    HomeModule::registerScreens();
    ShareModule::registerScreens();
    PublishModule::registerScreens();
    UserModule::registerScreens();
    ChatModule::registerScreens();
    NotifyModule::registerScreens();
    MessageModule::registerScreens();
    SettingsModule::registerScreens();
    MeetingModule::registerScreens();
    ActivityModule::registerScreens();
    PointsModule::registerScreens();
    SuggestionModule::registerScreens();
    VideoModule::registerScreens();
    AlbumModule::registerScreens();
    BrandModule::registerScreens();
}

} // namespace

std::unique_ptr<PhoneWindow> startApp(QWidget *startWindow)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(KERAV_VERSION));
    AppFolders::ensure();
    ServerProvider::installReloginHook();
    SQLiteDBOperator::getDBInstance();
    // Pictures travel with the app's cookies (the loader is made with the
    // first picture); text inputs bring up the keyboard.
    ImageLoader::setSharedManager(&NetworkAccess::manager);
    KeyboardService::shared().setFollowsFocus(true);
    installLeftWriteTeller();
    registerFeatures();

    AppDelegate *delegate = AppDelegate::getKeravAppDelegate();
    QVariantMap options;
    if (startWindow)
        options.insert(QStringLiteral("startWindow"), QVariant::fromValue<QObject *>(startWindow));
    if (!delegate->didFinishLaunchingWithOptions(options))
        return nullptr;
    return std::unique_ptr<PhoneWindow>(delegate->window.data());
}

} // namespace kerav
