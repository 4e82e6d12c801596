/*
 * Registers the job screens under the module name "JobModule", each as a function that builds its
 * screen from a map of route parameters. The values are read by their RouteKey when a screen is
 * made, not at registration, and a job travels in the map as a shared pointer.
 */
#include "brand/BrandModule.h"

#include "brand/JobVo.h"
#include "brand/jobs/JobWebViewController.h"
#include "brand/jobs/MyJobListViewController.h"
#include "brand/jobs/VelmoraJobViewController.h"
#include "brand/jobs/VerifyJobViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/Routes.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

namespace {

// A missing key or a value of another type gives a null pointer, which goes on to the screen's
// constructor as it is.
std::shared_ptr<JobVo> jobOf(const QVariantMap &parameters)
{
    return parameters.value(RouteKey::jobVo).value<std::shared_ptr<JobVo>>();
}

} // namespace

void BrandModule::registerScreens()
{
    const QString module = QStringLiteral("JobModule");
    ScreenRegistry::add(module, QStringLiteral("MyJobListViewController"), [](const QVariantMap &parameters) {
        // toInt answers 0 for a missing parameter, so a route without a page type opens the list
        // of type 0.
        return new MyJobListViewController(parameters.value(RouteKey::jobListPageType).toInt());
    });
    ScreenRegistry::add(module, QStringLiteral("VerifyJobViewController"), [](const QVariantMap &parameters) {
        return new VerifyJobViewController(jobOf(parameters));
    });
    ScreenRegistry::add(module, QStringLiteral("VelmoraJobViewController"),
                        [](const QVariantMap &parameters) {
                            // This screen takes its values through setJob, called before the
                            // screen is handed out; missing ones become empty strings.
                            auto *screen = new VelmoraJobViewController;
                            screen->setJob(parameters.value(RouteKey::strJobID).toString(),
                                           parameters.value(RouteKey::strVelmoraAccount).toString(),
                                           parameters.value(RouteKey::strMyWorkbenchURL).toString());
                            return screen;
                        });
    ScreenRegistry::add(module, QStringLiteral("JobWebViewController"), [](const QVariantMap &parameters) {
        return new JobWebViewController(jobOf(parameters), parameters.value(RouteKey::nFlag).toInt());
    });
    Routes::addPlaceholders();
}

} // namespace kerav
