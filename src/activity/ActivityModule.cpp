/*
 * Registers a factory for each activity screen with ScreenRegistry, under one module name and the
 * screen's own identifier. Factories that need input read it from the route's parameter map by
 * RouteKey and hand it to the new screen through a setter before returning it; the home and card
 * screens take none. Projects and posts travel as shared pointers inside QVariants, so a screen
 * works on the opener's own record, not on a copy of it.
 */
#include "activity/ActivityModule.h"

#include "activity/card/CardWebViewController.h"
#include "activity/list/ActivityHomeViewController.h"
#include "activity/list/ActivityListViewController.h"
#include "activity/signup/ActivityDetailOldViewController.h"
#include "activity/signup/ActivityProjectOldViewController.h"
#include "activity/signup/ActivityProjectViewController.h"
#include "activity/signup/ActivitySuccessViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

namespace {

// The opener must store exactly this shared_ptr type under the key. A missing key or a value of
// another type gives a null pointer, which goes on to the screen's setter as it is.
std::shared_ptr<ActivityProjectVo> projectOf(const QVariantMap &parameters)
{
    return parameters.value(RouteKey::m_activityProjectVo).value<std::shared_ptr<ActivityProjectVo>>();
}

std::shared_ptr<BlogVo> activityOf(const QVariantMap &parameters)
{
    return parameters.value(RouteKey::m_blogVo).value<std::shared_ptr<BlogVo>>();
}

} // namespace

void ActivityModule::registerScreens()
{
    const QString module = QStringLiteral("ActivityModule");
    ScreenRegistry::add(module, QStringLiteral("ActivityHomeViewController"),
                        [] { return new ActivityHomeViewController; });
    ScreenRegistry::add(
        module, QStringLiteral("ActivityListViewController"), [](const QVariantMap &parameters) {
            auto *screen = new ActivityListViewController;
            // A missing or non-numeric value reads as 0, so a screen opened without the key gets
            // list type 0.
            screen->setActivityListType(parameters.value(RouteKey::activityListType).toLongLong());
            return screen;
        });
    ScreenRegistry::add(module, QStringLiteral("ActivityProjectViewController"),
                        [](const QVariantMap &parameters) {
                            auto *screen = new ActivityProjectViewController;
                            screen->setProject(projectOf(parameters), activityOf(parameters));
                            return screen;
                        });
    ScreenRegistry::add(module, QStringLiteral("ActivitySuccessViewController"),
                        [](const QVariantMap &parameters) {
                            auto *screen = new ActivitySuccessViewController;
                            screen->setProject(projectOf(parameters), activityOf(parameters));
                            return screen;
                        });
    // The earlier pages: nothing opens them yet; an opener gives their records.
    ScreenRegistry::add(module, QStringLiteral("ActivityDetailOldViewController"),
                        [](const QVariantMap &parameters) {
                            auto *screen = new ActivityDetailOldViewController;
                            screen->setBlog(activityOf(parameters));
                            return screen;
                        });
    ScreenRegistry::add(module, QStringLiteral("ActivityProjectOldViewController"),
                        [](const QVariantMap &parameters) {
                            auto *screen = new ActivityProjectOldViewController;
                            screen->setProject(projectOf(parameters), activityOf(parameters));
                            return screen;
                        });
    ScreenRegistry::add(module, QStringLiteral("CardWebViewController"),
                        [] { return new CardWebViewController; });
    // Comes after the adds above, when the registry has already been given all seven activity
    // screens.
    Routes::addPlaceholders();
}

} // namespace kerav
