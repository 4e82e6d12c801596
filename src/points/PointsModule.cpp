/*
 * Enters the football and points screens in ScreenRegistry, each under a module name and a screen
 * name with a lambda that makes the screen. Once the five are in, it calls
 * Routes::addPlaceholders().
 */
#include "points/PointsModule.h"

#include "points/football/FootballLotteryViewController.h"
#include "points/football/MyLotteryViewController.h"
#include "points/history/IntegrationDetailManageViewController.h"
#include "points/level/IntegrationViewController.h"
#include "points/ranking/TopRangkingManageViewController.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void PointsModule::registerScreens()
{
    const QString football = QStringLiteral("FootballModule");
    const QString integration = QStringLiteral("IntegrationModule");
    // The names are plain strings that the compiler can't check against the classes: renaming a
    // class leaves its key unchanged, and a mistyped key still builds. The lambdas capture
    // nothing, and each call makes a new screen without a parent.
    ScreenRegistry::add(football, QStringLiteral("FootballLotteryViewController"),
                        [] { return new FootballLotteryViewController; });
    ScreenRegistry::add(football, QStringLiteral("MyLotteryViewController"),
                        [] { return new MyLotteryViewController; });
    ScreenRegistry::add(integration, QStringLiteral("TopRangkingManageViewController"),
                        [] { return new TopRangkingManageViewController; });
    ScreenRegistry::add(integration, QStringLiteral("IntegrationViewController"),
                        [] { return new IntegrationViewController; });
    ScreenRegistry::add(integration, QStringLiteral("IntegrationDetailManageViewController"),
                        [] { return new IntegrationDetailManageViewController; });
    Routes::addPlaceholders();
}

} // namespace kerav
