/*
 * Opens an activity's detail on the navigation stack, or shows a tip with the reason when the
 * model refuses the record.
 */
#include "activity/list/ActivityOpen.h"

#include "activity/list/ActivityHomeModel.h"
#include "core/model/BlogVo.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/screens/Routes.h"

namespace kerav::ActivityOpen {

void detail(ViewController *over, const std::shared_ptr<BlogVo> &activity)
{
    // Asked first, since the lines below read the record's fields.
    const QString refusal = ActivityHomeModel::openRefusal(activity);
    if (!refusal.isEmpty()) {
        Common::tipAlert(refusal);
        return;
    }
    // A null page from the route pushes nothing.
    if (ViewController *detail = Routes::shareDetail(activity->streamId, activity->strBlogType))
        over->navigationController()->pushViewController(detail, true);
}

} // namespace kerav::ActivityOpen
