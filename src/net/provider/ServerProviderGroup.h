#pragma once

#include "core/model/GroupVo.h"
#include "net/ServerReturnInfo.h"

#include <QString>

#include <memory>

// Work group (team) calls.
namespace kerav::ServerProvider {

// GET "mobile/team/getAllTeamForMobile". data: QList<std::shared_ptr<GroupVo>>
// of the reply's "list" (empty when it has none), typed for the current user.
void getAllGroupList(ServerResultBlock result);
// POST "mobile/team/addteam". The permission numbers go as text; "userList"
// holds {"id"} per member when aryMemberVo is set. data: the new "teamId" as
// text, when the reply has one.
void createGroup(const std::shared_ptr<GroupVo> &group, WriteBlock result);
// POST "mobile/team/updateTeamInfo", the same way. No data.
void editGroup(const std::shared_ptr<GroupVo> &group, WriteBlock result);
// POST "mobile/team/addMember" / "mobile/team/deleteMember". No data.
void joinGroup(const QString &groupID, const QString &userID, WriteBlock result);
void exitGroup(const QString &groupID, const QString &userID, WriteBlock result);
// GET "mobile/team/deleteTeam/<id>". No data.
void dismissGroup(const QString &groupID, WriteBlock result);
// POST "mobile/team/updateTeamcreater": hands the group to another creator.
void transferGroup(const QString &groupID, const QString &userID, WriteBlock result);

} // namespace kerav::ServerProvider
