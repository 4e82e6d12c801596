/*
 * Fetches the home's two activity lists in one request, when the screen asks and again on each
 * refresh notice. loaded is emitted after both are replaced, so a listener finds them from the
 * same answer.
 */
#include "activity/list/ActivityHomeModel.h"

#include "activity/ActivityNotices.h"
#include "activity/ActivityService.h"
#include "activity/ActivityText.h"
#include "platform/NotificationCenter.h"

#include <algorithm>

namespace kerav {

bool newerActivity(const BlogVo &a, const BlogVo &b)
{
    // Text order matches time order only while the fields are padded to equal length, since "9"
    // sorts above "10". Equal times give false both ways, as sorting requires.
    return a.strCreateDate > b.strCreateDate;
}

ActivityHomeModel::ActivityHomeModel(QObject *parent) : ServerModel(parent)
{
    // A sign-up or a change elsewhere: the rows' counts follow it.
    NotificationCenter::defaultCenter().addObserver(ActivityNotices::kRefreshActivityList, this,
                                                    [this](const Notification &) { load(); });
}

void ActivityHomeModel::load()
{
    ActivityService::getHomeActivityList(
        serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_latest = listOf<BlogVo>(info->data);
            // Activities with the same creation time keep the order the answer had.
            std::stable_sort(m_latest.begin(), m_latest.end(),
                             [](const auto &a, const auto &b) { return newerActivity(*a, *b); });
            m_reviews = listOf<BlogVo>(info->data2);
            emit loaded();
        }));
}

QString ActivityHomeModel::openRefusal(const std::shared_ptr<BlogVo> &activity)
{
    // A null activity and one without a stream id are refused with the same text.
    return activity && !activity->streamId.isEmpty() ? QString() : ActivityText::noIdText();
}

} // namespace kerav
