#include "ui/AppDelegate.h"

#include "platform/ResetRegistry.h"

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

void AppDelegate::reset()
{
    instance() = AppDelegate();
}

} // namespace kerav
