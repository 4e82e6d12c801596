/*
 * Turns each activity request into a GET or POST with a URL, an optional JSON body, the caller's
 * wrapped block and, for the reads, a reader. The reader runs on the reply's JSON and fills
 * info.data and sometimes info.data2; a slot whose part of the reply is missing is left alone.
 * Activities go through one array converter, even when the reply is a single object. A sign-up has
 * no reader, and its follow-up notice is a separate call.
 */
#include "activity/ActivityService.h"

#include "activity/ActivityNotices.h"
#include "core/model/UserVo.h"
#include "net/ReplyFields.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/ShareConverter.h"
#include "net/provider/UserConverter.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav {

namespace {

using ServerProvider::getFromServer;
using ServerProvider::postToServer;

// Leaves the slot untouched when value is not an array, so a caller can tell a missing list (empty
// QVariant) from a list without entries.
void putActivities(QVariant &slot, const QJsonValue &value)
{
    if (const auto list = ActivityService::getActivityListByJSONArray(value))
        slot = QVariant::fromValue(*list);
}

QJsonObject pageInfo(qint64 page, qint64 size)
{
    return QJsonObject{{QStringLiteral("pageNumber"), page}, {QStringLiteral("pageSize"), size}};
}

} // namespace

std::optional<ActivityService::ActivityList>
ActivityService::getActivityListByJSONArray(const QJsonValue &value)
{
    return ServerProvider::getActivityListByJSONArray(value);
}

std::optional<ActivityService::ProjectList>
ActivityService::getProjectListByJSONArray(const QJsonValue &value)
{
    return ServerProvider::getProjectListByJSONArray(value);
}

void ActivityService::getHomeActivityList(ServerResultBlock result)
{
    getFromServer(ServerURL::getHomeActivityListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // A reply that is not an object becomes an empty one here; both lookups then
                      // give undefined values and neither slot is filled.
                      const QJsonObject home = reply.toObject();
                      putActivities(info.data, home.value(QStringLiteral("current")));
                      putActivities(info.data2, home.value(QStringLiteral("review")));
                  });
}

void ActivityService::getActivityDetail(const QString &activityId, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getActivityDetailURL(), activityId), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // The reply is the activity itself; anything else holds none.
                      if (!reply.isObject())
                          return;
                      // The converter reads arrays, so the single activity is wrapped in an array
                      // of one and taken out again as the first entry.
                      const auto list = getActivityListByJSONArray(QJsonArray{reply});
                      if (!list || list->isEmpty())
                          return;
                      const std::shared_ptr<BlogVo> activity = list->first();
                      // Edits the record itself before it is handed out: a body of "a", a line
                      // feed and "b" becomes "a<br/>b". Whoever shows strContent has to expect
                      // that tag.
                      activity->strContent.replace(QStringLiteral("\n"), "<br/>");
                      info.data = QVariant::fromValue(activity);
                  });
}

void ActivityService::getAnswerDetail(std::shared_ptr<BlogVo> answer, ServerResultBlock result)
{
    // Callers must pass a record: its streamId is read at once for the address, and builds with
    // QT_NO_DEBUG drop this assert.
    Q_ASSERT(answer);
    getFromServer(ServerURL::appendPath(ServerURL::getAnswerDetailURL(), answer->streamId), reading(result),
                  [answer](ServerReturnInfo &info, const QJsonValue &reply) {
                      // The lambda's copy of the pointer keeps the record alive until the reply
                      // comes, even if the screen that asked has gone. The counts are set in that
                      // shared record, so other holders see them too.
                      const ReplyFields counts(reply.toObject());
                      answer->nCommentCount = counts.count("commentCount");
                      answer->nPraiseCount = counts.count("praiseCount");
                      info.data = QVariant::fromValue(answer);
                  });
}

void ActivityService::signupActivityProject(const QString &projectId, const UserVo &user, WriteBlock result)
{
    // The fields are copied into the body before the call returns, so user need not outlive it.
    const QJsonObject body{
        {QStringLiteral("pId"), projectId},
        {QStringLiteral("realName"), user.strUserName},
        {QStringLiteral("phoneNumber"), user.strPhoneNumber},
        {QStringLiteral("orgInfo"), user.strCompanyName},
    };
    postToServer(ServerURL::getSignupActivityProjectURL(), body, writing(result));
}

// signupActivityProject does not call this itself; whoever handles its answer does. A failed
// sign-up posts nothing, as the lists have not changed.
void ActivityService::afterSignup(const ServerReturnInfo &info)
{
    if (info.bSuccess)
        NotificationCenter::defaultCenter().postNotification(ActivityNotices::kRefreshActivityList);
}

void ActivityService::getActivityList(const QString &titleFilter, qint64 kind, qint64 page, qint64 size,
                                      ServerResultBlock result)
{
    QJsonObject body;
    // Null and empty differ: a null filter leaves "titleName" out of the body, while an empty but
    // non-null one is sent as an empty string.
    if (!titleFilter.isNull())
        body.insert(QStringLiteral("titleName"), titleFilter);
    // Exactly one flag goes out, set to 1: kind 1 sends "selfFlag", while 0 or 2 sends
    // "reviewFlag".
    body.insert(kind == 1 ? QStringLiteral("selfFlag") : QStringLiteral("reviewFlag"), 1);
    body.insert(QStringLiteral("pageInfo"), pageInfo(page, size));
    postToServer(ServerURL::getActivityListURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     const QJsonObject list = reply.toObject();
                     putActivities(info.data, list.value(QStringLiteral("content")));
                     // Set even when "content" is missing, so data2 can hold a value while data is
                     // empty.
                     info.data2 = ReplyValue::pageFlag(list);
                 });
}

void ActivityService::getActivityUserList(const QString &activityId, qint64 page, ServerResultBlock result)
{
    const QJsonObject body{{QStringLiteral("pageInfo"), pageInfo(page, 15)},
                           {QStringLiteral("id"), activityId}};
    postToServer(ServerURL::getActivityUserListURL(), body, reading(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     const QJsonObject list = reply.toObject();
                     const QJsonValue content = list.value(QStringLiteral("content"));
                     // Unlike getActivityList, an empty array leaves data unset here, so a reader
                     // must treat an empty QVariant as a page without people.
                     if (content.isArray() && !content.toArray().isEmpty())
                         info.data =
                             QVariant::fromValue(ServerProvider::getUserListByJSONArray(content.toArray()));
                     info.data2 = ReplyValue::pageFlag(list);
                 });
}

} // namespace kerav
