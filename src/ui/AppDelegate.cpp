/*
 * Keeps the one AppDelegate of the process, takes the navigation back to its root screen and puts
 * the shared values back to their defaults.
 */
#include "ui/AppDelegate.h"

#include "platform/ResetRegistry.h"
#include "platform/ui/NavigationController.h"

namespace kerav {

namespace {

AppDelegate &instance()
{
    static AppDelegate delegate;
    return delegate;
}

const ResetRegistry::Entry g_resetDelegate("AppDelegate values", &AppDelegate::reset);

} // namespace

AppDelegate *AppDelegate::getKeravAppDelegate()
{
    return &instance();
}

void AppDelegate::returnToFirstStart()
{
    NavigationController *navigation =
        firstStartViewController ? firstStartViewController->navigationController() : nullptr;
    if (!navigation)
        return;
    if (navigation->presentedViewController())
        navigation->dismissViewController(false);
    navigation->popToRootViewController(false);
}

void AppDelegate::reset()
{
    AppDelegate &delegate = instance();
    // Runs before the assignment below, which drops the list; the null test passes over alerts
    // that are already destroyed.
    for (const QPointer<AlertView> &alert : std::as_const(delegate.aryAlertView))
        if (alert)
            alert->setDelegate(nullptr);
    delegate = AppDelegate();
}

} // namespace kerav
