/*
 * Turns the team calls into requests: each function builds a URL or a JSON body and wraps the
 * caller's block with reading() or writing(), through which the answer comes back. Listing and
 * creating also hand over a lambda that fills info.data; the other calls pass none. Creating and
 * editing both add their members with insertMembers, so the two send them in the same form.
 * Nothing is kept between calls.
 */
#include "net/provider/ServerProviderGroup.h"

#include "core/CommonSession.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/GroupConverter.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

// A null aryMemberVo leaves "userList" out of the body, while an empty list is sent as an empty
// array, so the two make different requests. Each entry must be non-null.
void insertMembers(QJsonObject &body, const GroupVo &group)
{
    if (!group.aryMemberVo)
        return;
    QJsonArray members;
    for (const std::shared_ptr<UserVo> &user : *group.aryMemberVo)
        members.append(QJsonObject{{QStringLiteral("id"), user->strUserID}});
    body.insert(QStringLiteral("userList"), members);
}

} // namespace

void getAllGroupList(ServerResultBlock result)
{
    getFromServer(ServerURL::getAllGroupListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // Without a current user the converter still runs, with a null QString as
                      // the user's id.
                      const std::shared_ptr<UserVo> current = Common::getCurrentUserVo();
                      info.data = QVariant::fromValue(
                          getGroupListByJSONArray(reply.toObject().value(QLatin1String("list")).toArray(),
                                                  current ? current->strUserID : QString()));
                  });
}

void createGroup(const std::shared_ptr<GroupVo> &group, WriteBlock result)
{
    QJsonObject body{
        {QStringLiteral("teamName"), group->strGroupName},
        {QStringLiteral("isWrite"), QString::number(group->nAllowSee)},
        {QStringLiteral("isOpen"), QString::number(group->nAllowJoin)},
    };
    insertMembers(body, *group);
    postToServer(ServerURL::getCreateGroupURL(), body, writing(result),
                 [](ServerReturnInfo &info, const QJsonValue &reply) {
                     // A missing or null "teamId" leaves info.data unset, so callers must check it
                     // before using it as an id.
                     const QJsonValue teamID = reply.toObject().value(QLatin1String("teamId"));
                     if (!teamID.isUndefined() && !teamID.isNull())
                         info.data = ReplyValue::numberText(teamID);
                 });
}

void editGroup(const std::shared_ptr<GroupVo> &group, WriteBlock result)
{
    QJsonObject body{
        {QStringLiteral("id"), group->strGroupID},
        {QStringLiteral("teamName"), group->strGroupName},
        {QStringLiteral("createId"), group->strCreatorID},
        {QStringLiteral("isOpen"), QString::number(group->nAllowJoin)},
        {QStringLiteral("isWrite"), QString::number(group->nAllowSee)},
    };
    insertMembers(body, *group);
    postToServer(ServerURL::getEditGroupURL(), body, writing(result));
}

void joinGroup(const QString &groupID, const QString &userID, WriteBlock result)
{
    postToServer(ServerURL::getJoinGroupURL(),
                 QJsonObject{{QStringLiteral("teamId"), groupID}, {QStringLiteral("userId"), userID}},
                 writing(result));
}

void exitGroup(const QString &groupID, const QString &userID, WriteBlock result)
{
    postToServer(ServerURL::getExitGroupURL(),
                 QJsonObject{{QStringLiteral("teamId"), groupID}, {QStringLiteral("userId"), userID}},
                 writing(result));
}

void dismissGroup(const QString &groupID, WriteBlock result)
{
    // Dismissing is a GET with the id in the path, but it still goes through writing() like the
    // other changes.
    getFromServer(ServerURL::appendPath(ServerURL::getDismissGroupURL(), groupID), writing(result));
}

void transferGroup(const QString &groupID, const QString &userID, WriteBlock result)
{
    // Here "id" is the group and "createId" the new creator; joinGroup and exitGroup send their
    // pair as "teamId" and "userId".
    postToServer(ServerURL::getTransferGroupURL(),
                 QJsonObject{{QStringLiteral("id"), groupID}, {QStringLiteral("createId"), userID}},
                 writing(result));
}

} // namespace kerav::ServerProvider
