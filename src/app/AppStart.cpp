/*
 * Hands what the start window has read and drawn to the settings, the skin manager and the image
 * registry, then runs the application object's launch. The readings go in first, so that the
 * launch finds them in place; without readings it starts on its own.
 */
#include "app/AppStart.h"

#include "app/AppDelegate.h"
#include "core/skin/SkinManage.h"
#include "platform/AppConfig.h"
#include "platform/ui/ImageRegistry.h"

namespace kerav {

std::unique_ptr<PhoneWindow> startApp(QWidget *startWindow, const StartReadings *readings)
{
    if (readings) {
        AppConfig::adoptDefaults(readings->configDefaults);
        SkinManage::keepTable(readings->nightSkin, readings->skinTable);
        // The first-start screen shows the logo the start window drew.
        if (!readings->logo.isNull())
            ImageRegistry::keep(QStringLiteral("first_start_logo"), readings->logo);
    }
    AppDelegate *delegate = AppDelegate::getKeravAppDelegate();
    QVariantMap options;
    if (startWindow)
        options.insert(QStringLiteral("startWindow"), QVariant::fromValue<QObject *>(startWindow));
    delegate->didFinishLaunchingWithOptions(options);
    // From here the unique_ptr owns the window, though the delegate still refers to it.
    return std::unique_ptr<PhoneWindow>(delegate->window.data());
}

} // namespace kerav
