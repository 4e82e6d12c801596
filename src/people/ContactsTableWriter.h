#pragma once

#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"

#include <QList>
#include <QString>

#include <memory>

struct sqlite3_stmt;

namespace kerav {

// How users and groups are written to T_USER and T_GROUP: one insert
// statement per table with every value bound, and the wholesale refresh.
class ContactsTableWriter
{
public:
    ContactsTableWriter() = delete;

    // How long a statement waits for another connection's write before it
    // gives up.
    static constexpr int kBusyTimeoutMs = 10000;

    // Insert statements with one parameter per column; a user already stored
    // (same USER_ID) is replaced. The bound texts live in buffers of the
    // calling thread: run the statement before the thread binds another.
    static QString insertUserSQL();
    static QString insertGroupSQL();
    static bool bindUser(sqlite3_stmt *stmt, const UserVo &user);
    static bool bindGroup(sqlite3_stmt *stmt, const GroupVo &group);

    // Replace every row of the table by the records, in one transaction on a
    // connection of their own to the database file at path, so readers of
    // the shared connection see the old rows until the commit and the new
    // ones after it. On any failure the table keeps its old rows and the
    // answer is false.
    static bool replaceUsers(const QString &path, const QList<std::shared_ptr<UserVo>> &users);
    static bool replaceGroups(const QString &path, const QList<std::shared_ptr<GroupVo>> &groups);
};

} // namespace kerav
