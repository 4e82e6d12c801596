#pragma once

#include "core/model/ActivityProjectVo.h"
#include "core/model/BlogVo.h"
#include "net/ServerReturnInfo.h"

#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kerav {

class UserVo;

// The activities' server calls and the readers of activities and their
// projects. Activities travel as BlogVo records of type "activity". Each call
// answers its block once, on the main thread; a failure carries the request
// layer's text and no data.
class ActivityService
{
public:
    ActivityService() = delete;

    using ActivityList = QList<std::shared_ptr<BlogVo>>;
    using ProjectList = QList<std::shared_ptr<ActivityProjectVo>>;

    // GET "mobile/3.0/activity/home". data: ActivityList of "current";
    // data2: of "review"; a slot stays empty when its key is missing.
    static void getHomeActivityList(ServerResultBlock result);
    // GET "mobile/3.0/activity/<id>". data: std::shared_ptr<BlogVo> with its
    // body's line feeds as "<br/>"; none when the reply holds no activity.
    static void getActivityDetail(const QString &activityId, ServerResultBlock result);
    // GET "mobile/3.0/answer/<streamId>": the answer's comment and praise
    // counts, written into answer itself. data: answer.
    static void getAnswerDetail(std::shared_ptr<BlogVo> answer, ServerResultBlock result);
    // POST a sign-up for a project with the name (strUserName), phone number
    // and company (strCompanyName) of user; no data.
    static void signupActivityProject(const QString &projectId, const UserVo &user, WriteBlock result);
    // What follows the answer of every sign-up, whatever became of its screen:
    // after a success the activity lists load again.
    static void afterSignup(const ServerReturnInfo &info);
    // POST a page of activities: the user's own sign-ups (kind 1) or past
    // activities (any other kind), filtered by title when titleFilter is not
    // null. data: ActivityList of "content" (none without it); data2:
    // "lastPage" (false when missing or null).
    static void getActivityList(const QString &titleFilter, qint64 kind, qint64 page, qint64 size,
                                ServerResultBlock result);
    // POST a page of 15 people signed up for an activity. data:
    // QList<std::shared_ptr<UserVo>> (none for an empty page); data2 as above.
    static void getActivityUserList(const QString &activityId, qint64 page, ServerResultBlock result);

    // Activities of a reply array; nothing for anything but an array.
    static std::optional<ActivityList> getActivityListByJSONArray(const QJsonValue &value);
    // Projects of a reply array; nothing for anything but an array.
    static std::optional<ProjectList> getProjectListByJSONArray(const QJsonValue &value);
};

} // namespace kerav
