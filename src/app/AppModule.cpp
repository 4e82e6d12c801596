// The app module's entry (app/AppEntry.h).
#include "app/AppEntry.h"
#include "app/AppStart.h"
#include "platform/AppConfig.h"

#include <QCoreApplication>

#include <type_traits>

extern "C" Q_DECL_EXPORT QWidget *kerav_start_app(QWidget *startWindow, const kerav::StartReadings *readings)
{
    static_assert(std::is_same_v<decltype(kerav_start_app), kerav::AppEntry>);
    // The executable read the command line into its own settings; the
    // module's are its own.
    kerav::AppConfig::applyArguments(QCoreApplication::arguments());
    return kerav::startApp(startWindow, readings).release();
}
