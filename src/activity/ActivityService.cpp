#include "activity/ActivityService.h"

#include "core/model/UserVo.h"
#include "net/ReplyFields.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/ShareConverter.h"
#include "net/provider/UserConverter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav {

namespace {

using ServerProvider::getFromServer;
using ServerProvider::postToServer;

std::shared_ptr<BlogVo> readActivity(const ReplyFields &in, qint64 index)
{
    auto vo = std::make_shared<BlogVo>();
    vo->streamId = in.id("id");
    vo->strTitle = in.text("titleName");
    vo->strContent = in.text("streamContent");
    vo->strText = in.text("streamText");
    vo->nProjectJoinNum = in.integer("projectNum");
    vo->bCollection = in.isOne("hasStore");
    vo->nCollectCount = in.integer("storeCount");
    vo->nComefrom = in.integer("streamComefrom");
    vo->nBlogType = in.integer("isSignup");
    vo->strBlogType = QStringLiteral("activity");
    vo->orgId = in.id("orgId");
    vo->strRefID = in.id("refId");
    vo->strCreateDate = in.text("createDate");
    vo->strUpdateDate = in.text("updateDate");
    vo->strPictureUrl = in.wholeIfRelative("picture");
    vo->aryPictureUrl = ServerProvider::readPictureList(in.value("pictureList"));
    vo->nBadge = in.integer("userBadge");
    vo->fIntegral = in.real("userIntegral");
    vo->nUpIntegral = in.integer("integral", -1);
    vo->nDownIntegral = in.integer("integralSec", -1);
    vo->nActivityJoinRank = in.integer("signupRewardNum", -1);
    vo->strCreateBy = in.id("createBy");
    vo->strUpdateBy = in.id("updateBy");
    vo->strCreateByName = in.text("userNickname");
    vo->strUpdateByName = in.text("updateName");
    vo->nPraiseCount = in.integer("praiseCount");
    vo->nCommentCount = in.integer("commentCount");
    vo->vestImg = in.whole("userImgUrl");
    vo->strStartTime = in.text("startDate");
    vo->strEndTime = in.text("endDate");
    vo->nDelFlag = in.integer("delFlag");
    vo->isDraft = in.integer("isDraft");
    vo->nHotValue = in.integer("blogIntegral");
    vo->nIndex = index;
    vo->strShareLink = in.text("thirdLink");
    vo->strLinkTitle = in.text("thirdTitle");
    vo->nContestNum = in.integer("matchNum");
    vo->nSignupMemberNum = in.integer("signupMemberNum", 1);
    vo->nTotalMemberNum = in.integer("totalMemberNum", 1);
    vo->bOverDue = in.flag("overdue");
    vo->aryMeetingField = ServerProvider::readFieldList(in.value("fieldList"));
    vo->aryTagList = ServerProvider::readTagList(in.value("tagVoList"));
    vo->aryAttachmentList = ServerProvider::readAttachmentList(in.value("fileList"));
    vo->strMentionID = in.idOrNone("mentionId");
    if (const auto projects = ActivityService::getProjectListByJSONArray(in.value("projects")))
        vo->aryActivityProject = *projects;
    vo->aryActivityUser = ServerProvider::getUserListByJSONArray(in.value("activityUsers").toArray());
    vo->strActivityAddress = in.text("projectAddress");
    vo->strActivityStartDateTime = in.text("projectStartDate");
    vo->nActivitySignupNum = in.integer("signupNum");
    return vo;
}

std::shared_ptr<ActivityProjectVo> readProject(const ReplyFields &in)
{
    auto vo = std::make_shared<ActivityProjectVo>();
    vo->strID = in.id("id");
    vo->strBlogID = in.id("blogId");
    vo->strCreateID = in.id("createId");
    vo->strProjectName = in.text("projectName");
    vo->bShow = in.isOne("isShow");
    vo->strCreateDate = in.text("createDate");
    vo->strEndDateTime = in.text("endDate");
    vo->strActivityStartTime = in.text("projectStartDate");
    vo->strActivityEndTime = in.text("projectEndDate");
    vo->strAddress = in.text("projectAddress");
    vo->nStatus = in.integer("status");
    vo->nSignupCount = in.integer("signupCount");
    vo->nSelfSignup = in.integer("isSignUp");
    const QJsonValue signup = in.value("signUpVo");
    if (signup.isObject()) {
        const ReplyFields own(signup.toObject());
        vo->strRealName = own.text("realName");
        vo->strDepartmentName = own.text("orgInfo");
        vo->strPhoneNumber = own.id("phoneNumber");
    }
    vo->strProjectDesc = in.text("projectDesc");
    return vo;
}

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
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray array = value.toArray();
    ActivityList list;
    list.reserve(array.size());
    for (const QJsonValue &item : array)
        list.append(readActivity(ReplyFields(item.toObject()), list.size() + 1));
    return list;
}

std::optional<ActivityService::ProjectList>
ActivityService::getProjectListByJSONArray(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    ProjectList list;
    for (const QJsonValue &item : value.toArray())
        list.append(readProject(ReplyFields(item.toObject())));
    return list;
}

void ActivityService::getHomeActivityList(ServerResultBlock result)
{
    getFromServer(ServerURL::getHomeActivityListURL(), result,
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      const QJsonObject home = reply.toObject();
                      putActivities(info.data, home.value(QStringLiteral("current")));
                      putActivities(info.data2, home.value(QStringLiteral("review")));
                  });
}

void ActivityService::getActivityDetail(const QString &activityId, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getActivityDetailURL(), activityId), result,
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // The reply is the activity itself; anything else holds none.
                      if (!reply.isObject())
                          return;
                      const auto list = getActivityListByJSONArray(QJsonArray{reply});
                      if (!list || list->isEmpty())
                          return;
                      const std::shared_ptr<BlogVo> activity = list->first();
                      activity->strContent.replace(QLatin1Char('\n'), QLatin1String("<br/>"));
                      info.data = QVariant::fromValue(activity);
                  });
}

void ActivityService::getAnswerDetail(std::shared_ptr<BlogVo> answer, ServerResultBlock result)
{
    Q_ASSERT(answer);
    getFromServer(ServerURL::appendPath(ServerURL::getAnswerDetailURL(), answer->streamId), result,
                  [answer](ServerReturnInfo &info, const QJsonValue &reply) {
                      const ReplyFields counts(reply.toObject());
                      answer->nCommentCount = counts.integer("commentCount");
                      answer->nPraiseCount = counts.integer("praiseCount");
                      info.data = QVariant::fromValue(answer);
                  });
}

void ActivityService::signupActivityProject(const QString &projectId, const UserVo &user,
                                            ServerResultBlock result)
{
    const QJsonObject body{
        {QStringLiteral("pId"), projectId},
        {QStringLiteral("realName"), user.strUserName},
        {QStringLiteral("phoneNumber"), user.strPhoneNumber},
        {QStringLiteral("orgInfo"), user.strCompanyName},
    };
    postToServer(ServerURL::getSignupActivityProjectURL(), body, result);
}

void ActivityService::getActivityList(const QString &titleFilter, qint64 kind, qint64 page, qint64 size,
                                      ServerResultBlock result)
{
    QJsonObject body;
    if (!titleFilter.isNull())
        body.insert(QStringLiteral("titleName"), titleFilter);
    body.insert(kind == 1 ? QStringLiteral("selfFlag") : QStringLiteral("reviewFlag"), 1);
    body.insert(QStringLiteral("pageInfo"), pageInfo(page, size));
    postToServer(ServerURL::getActivityListURL(), body, result,
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     const QJsonObject list = reply.toObject();
                     putActivities(info.data, list.value(QStringLiteral("content")));
                     info.data2 = ReplyValue::pageFlag(list);
                 });
}

void ActivityService::getActivityUserList(const QString &activityId, qint64 page, ServerResultBlock result)
{
    const QJsonObject body{{QStringLiteral("pageInfo"), pageInfo(page, 15)},
                           {QStringLiteral("id"), activityId}};
    postToServer(ServerURL::getActivityUserListURL(), body, result,
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     const QJsonObject list = reply.toObject();
                     const QJsonValue content = list.value(QStringLiteral("content"));
                     if (content.isArray() && !content.toArray().isEmpty())
                         info.data =
                             QVariant::fromValue(ServerProvider::getUserListByJSONArray(content.toArray()));
                     info.data2 = ReplyValue::pageFlag(list);
                 });
}

} // namespace kerav
