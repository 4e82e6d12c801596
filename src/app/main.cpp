#include "core/db/SQLiteDBOperator.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"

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

    QWidget window;
    window.setWindowTitle(QStringLiteral("Kerav"));
    window.setFixedSize(320, 568);
    window.show();
    return app.exec();
}
