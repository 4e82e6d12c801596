#include "core/Globals.h"
#include "core/db/SQLiteDBOperator.h"
#include "core/skin/SkinManage.h"
#include "login/LoginModule.h"
#include "net/NetworkAccess.h"
#include "net/ServerURL.h"
#include "net/provider/ServerProviderSession.h"
#include "notify/NotifyModule.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/KeyboardService.h"
#include "platform/ui/PhoneWindow.h"
#include "settings/SettingsModule.h"
#include "ui/AppDelegate.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/ScreenRegistry.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerav"));
    QApplication::setOrganizationName(QStringLiteral("kerav"));
    QApplication::setApplicationVersion(QStringLiteral(KERAV_VERSION));
    kerav::AppConfig::applyArguments(QApplication::arguments());

    kerav::AppFolders::ensure();
    kerav::initGlobalValue();
    kerav::ServerURL::initServerURL();
    kerav::ServerProvider::installReloginHook();
    kerav::SQLiteDBOperator::getDBInstance();
    // Pictures travel with the app's cookies; text inputs bring up the keyboard.
    kerav::ImageLoader::shared().setNetworkAccessManager(kerav::NetworkAccess::manager());
    kerav::KeyboardService::shared().setFollowsFocus(true);

    kerav::SkinManage::initSkinSetting();
    kerav::LoginModule::registerScreens();
    kerav::NotifyModule::registerScreens();
    kerav::SettingsModule::registerScreens();
    kerav::CommonNavigationController::initialize();

    kerav::AppDelegate *delegate = kerav::AppDelegate::getKeravAppDelegate();
    kerav::PhoneWindow window;
    window.setWindowTitle(QStringLiteral("Kerav"));
    delegate->window = &window;
    kerav::ViewController *first = kerav::ScreenRegistry::instantiate(
        QStringLiteral("LoginModule"), QStringLiteral("FirstStartViewController"));
    delegate->firstStartViewController = first;
    window.setRootViewController(new kerav::CommonNavigationController(first));
    window.show();
    return app.exec();
}
