/*
 * Makes the application object at its first use, ties the home screen's appearance to it, and puts
 * it back to its first values on a reset.
 */
#include "app/AppDelegate.h"

#include "platform/ResetRegistry.h"
#include "ui/AppState.h"

namespace kerav {

namespace {

AppDelegate &instance()
{
    static AppDelegate &delegate = []() -> AppDelegate & {
        static AppDelegate made;
        // The home screen tells the app through the shared state.
        AppState::setHomeScreenHandler([] { AppDelegate::getKeravAppDelegate()->homeScreenDidAppear(); });
        return made;
    }();
    return delegate;
}

const ResetRegistry::Entry g_resetDelegate("AppDelegate values", &AppDelegate::reset);

} // namespace

AppDelegate *AppDelegate::getKeravAppDelegate()
{
    return &instance();
}

void AppDelegate::reset()
{
    AppDelegate &delegate = instance();
    // Alerts are detached first, since the assignment below empties the list and a later click
    // would otherwise still reach this object.
    for (const QPointer<AlertView> &alert : std::as_const(delegate.aryAlertView))
        if (alert)
            alert->setDelegate(nullptr);
    delegate = AppDelegate();
    AppState::reset();
}

} // namespace kerav
