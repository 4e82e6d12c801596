// The app module's entry (app/AppEntry.h).
#include "app/AppEntry.h"
#include "app/AppStart.h"
#include "app/FeatureScreens.h"
#include "app/Log.h"
#include "platform/AppConfig.h"
#include "platform/LoadableModule.h"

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

namespace kerav {

void loadFeatureScreens()
{
    auto *entry =
        LoadableModule::function<FeaturesEntry>(QString::fromLatin1(kFeaturesModule), kFeaturesEntry);
    if (!entry) {
        qCCritical(lcApp) << "the features module did not load: only the login's screens are there";
        return;
    }
    entry();
}

} // namespace kerav
