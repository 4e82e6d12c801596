#include "core/db/SQLiteDBOperator.h"
#include "net/NetworkAccess.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/KeyboardService.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kerav"));
    QApplication::setOrganizationName(QStringLiteral("kerav"));
    QApplication::setApplicationVersion(QStringLiteral(KERAV_VERSION));
    kerav::AppConfig::applyArguments(QApplication::arguments());

    kerav::AppFolders::ensure();
    kerav::SQLiteDBOperator::getDBInstance();
    // Pictures travel with the app's cookies; text inputs bring up the keyboard.
    kerav::ImageLoader::shared().setNetworkAccessManager(kerav::NetworkAccess::manager());
    kerav::KeyboardService::shared().setFollowsFocus(true);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Kerav"));
    window.setFixedSize(320, 568);
    window.show();
    return app.exec();
}
