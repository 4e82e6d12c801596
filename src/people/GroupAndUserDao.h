#pragma once

#include "core/db/SQLiteDBOperator.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

// The local contacts store: the followed users (T_USER) and the company's
// work groups (T_GROUP) on the app's shared database connection. It keeps
// nothing in memory; make one for each use.
class GroupAndUserDao
{
public:
    // Whether a refresh replaced its table; delivered on the main thread.
    using RefreshDone = std::function<void(bool ok)>;

    GroupAndUserDao();

    SQLiteDBOperator *dbOperator = nullptr;

    // Replace the table with the server's list: the server call on the main
    // thread, the write on a worker thread. A failed call or write keeps the
    // old rows and answers false.
    void updateGroupTable(RefreshDone done = {});
    void updateUserTable(RefreshDone done = {});

    // The active followed users by NAME_JP; without the current user unless
    // includeSelf.
    QList<std::shared_ptr<UserVo>> getDBUserList(bool includeSelf);
    // A stored followed user as a chat peer: strNAME and the whole strIMGURL
    // only; null when the user has no row.
    std::shared_ptr<ChatObjectVo> getUserInfoByUserID(const QString &userID);
    // Work groups by selector: 0 all by type and name; 1 created by the user;
    // 2 created or joined; 3 those the user may address (member, or open to
    // write); 4 the others; 1 to 4 by name; any other value all, unordered.
    QList<std::shared_ptr<GroupVo>> getGroupListByType(int type);
    // The members of a stored member list text; empty for anything but a
    // JSON array.
    static QList<std::shared_ptr<UserVo>> getUserVoListByJSON(const QString &json);

    // After a follow (insert or replace the user's row) or an unfollow
    // (delete it); then posts "UpdateLocalUserListFromDB".
    void updateUserAfterAttentionAction(const std::shared_ptr<UserVo> &user, bool attention);
    // One row each; false when the statement fails.
    bool insertAndUpdateUserData(const UserVo &user);
    bool insertAndUpdateGroupData(const GroupVo &group);
    // Empties both tables (another user logs in).
    void clearAllBufferDBData();
};

} // namespace kerav
