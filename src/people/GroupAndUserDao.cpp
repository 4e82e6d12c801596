/*
 * Reads and writes the local contacts tables and refreshes them from the server. Reads turn text
 * rows into fresh records; single-row writes and deletes go through the shared connection, while a
 * refresh hands the server's list to ContactsTableWriter on a worker thread, with a connection of
 * its own. The two meet at the database's write lock, which is why the constructor gives the
 * shared connection a busy timeout. The refresh callbacks hold the file path and not the object,
 * so a GroupAndUserDao may be gone before the reply comes.
 */
#include "people/GroupAndUserDao.h"

#include "core/CommonJson.h"
#include "core/CommonSession.h"
#include "core/db/Sqlite.h"
#include "core/text/ChineseToPinyin.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/provider/ServerProviderGroup.h"
#include "net/provider/ServerProviderUser.h"
#include "people/ContactsTableWriter.h"
#include "people/PeopleNotices.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav {

namespace {

QString column(const SqlRow &row, const char *name)
{
    return row.value(QLatin1String(name));
}

// Values arrive as text, and Qt's number conversions give 0 for text that is no number. The
// picture address is stored in part and made whole here.
std::shared_ptr<UserVo> userFromRow(const SqlRow &row)
{
    auto vo = std::make_shared<UserVo>();
    vo->strUserID = column(row, "USER_ID");
    vo->strLoginAccount = column(row, "LOGIN_ACCOUNT");
    vo->strUserName = column(row, "USER_NAME");
    vo->strHeadImageURL = ServerURL::getWholeURL(column(row, "IMG_URL"));
    vo->strEmail = column(row, "USER_EMAIL");
    vo->gender = column(row, "GENDER").toLongLong();
    vo->nBadge = column(row, "BADGE").toLongLong();
    vo->fIntegrationCount = column(row, "INTEGRAL").toDouble();
    vo->strPosition = column(row, "POSITION");
    vo->strCompanyID = column(row, "COMPANY_ID");
    vo->strCompanyName = column(row, "COMPANY_NAME");
    vo->strPhoneNumber = column(row, "PHONE_NUM");
    // bindUser stores 1 or 0, so only an exact "1" sets the flag again.
    vo->bViewPhone = column(row, "VIEW_PHONE") == QLatin1String("1");
    vo->strBirthday = column(row, "BIRTHDAY");
    vo->strJP = column(row, "NAME_JP");
    vo->strQP = column(row, "NAME_QP");
    return vo;
}

std::shared_ptr<GroupVo> groupFromRow(const SqlRow &row)
{
    auto vo = std::make_shared<GroupVo>();
    vo->strGroupID = column(row, "GROUP_ID");
    vo->strGroupName = column(row, "GROUP_NAME");
    vo->nAllowJoin = column(row, "ALLOW_JOIN").toInt();
    // ALLOW_SEND_MSG and nAllowSee are one value under two names; bindGroup pairs them the same
    // way.
    vo->nAllowSee = column(row, "ALLOW_SEND_MSG").toInt();
    vo->nIsGroupMember = column(row, "IS_MEMBER").toInt();
    vo->nGroupType = column(row, "GROUP_TYPE").toInt();
    vo->strCreatorID = column(row, "CREATOR_ID");
    vo->strCreatorName = column(row, "CREATOR_NAME");
    vo->strMemberNum = column(row, "MEMBER_NUM");
    vo->strMemListJSON = column(row, "MEMBER_LIST_JSON");
    // The member list is parsed for each row as it is read, pinyin included, so a long group list
    // pays for that work on every row.
    vo->aryMemberVo = GroupAndUserDao::getUserVoListByJSON(vo->strMemListJSON);
    vo->strJP = column(row, "NAME_JP");
    vo->strQP = column(row, "NAME_QP");
    vo->bIsExpanded = false;
    return vo;
}

// Runs the refresh's write on a worker thread and answers on the main one.
template <class Record>
void writeOnWorker(bool (*replace)(const QString &, const QList<std::shared_ptr<Record>> &),
                   const QString &path, QList<std::shared_ptr<Record>> records,
                   GroupAndUserDao::RefreshDone done)
{
    // The worker reads the same record objects the caller's list points at, so nothing may change
    // them until the answer has come.
    Dispatch::global<bool>([replace, path, records = std::move(records)] { return replace(path, records); },
                           [done = std::move(done)](bool ok) {
                               if (done)
                                   done(ok);
                           });
}

} // namespace

// Each instance sets the timeout again, which only overwrites it with the same value; without an
// open database there is nothing to set.
GroupAndUserDao::GroupAndUserDao() : dbOperator(SQLiteDBOperator::getDBInstance())
{
    // The contacts refresh writes through a connection of its own: statements
    // on the shared one wait for its commit instead of failing.
    if (sqlite3 *db = dbOperator->getSqliteDB())
        sqlite().busy_timeout(db, ContactsTableWriter::kBusyTimeoutMs);
}

void GroupAndUserDao::updateGroupTable(RefreshDone done)
{
    // Taken before the call, since the reply's callback does not hold the object. It stays empty
    // when no database is open, and the refresh then answers false even if the server call
    // succeeds.
    const QString path = dbOperator->getSqliteDB() ? dbOperator->filePath() : QString();
    ServerProvider::getAllGroupList(ServerResultBlock::detached([path, done = std::move(done)](
                                                                    std::shared_ptr<ServerReturnInfo> info) {
        if (!info->bSuccess || path.isEmpty()) {
            if (done)
                done(false);
            return;
        }
        writeOnWorker<GroupVo>(ContactsTableWriter::replaceGroups, path, listOf<GroupVo>(info->data), done);
    }));
}

// Works like updateGroupTable, with the followed users as the list. If the reply repeats a
// USER_ID, the later record wins, because the user insert replaces.
void GroupAndUserDao::updateUserTable(RefreshDone done)
{
    const QString path = dbOperator->getSqliteDB() ? dbOperator->filePath() : QString();
    ServerProvider::getAllMyAttentionUserList(
        ServerResultBlock::detached([path, done = std::move(done)](std::shared_ptr<ServerReturnInfo> info) {
            if (!info->bSuccess || path.isEmpty()) {
                if (done)
                    done(false);
                return;
            }
            writeOnWorker<UserVo>(ContactsTableWriter::replaceUsers, path, listOf<UserVo>(info->data), done);
        }));
}

QList<std::shared_ptr<UserVo>> GroupAndUserDao::getDBUserList(bool includeSelf)
{
    SqlRows rows;
    if (includeSelf) {
        rows = dbOperator->QueryInfoFromSQL(
            QStringLiteral("select * from T_USER where RECORD_STATUS=0 order by NAME_JP ASC"));
    } else {
        const std::shared_ptr<UserVo> current = Common::getCurrentUserVo();
        rows = dbOperator->QueryInfoFromSQL(
            QStringLiteral("select * from T_USER where RECORD_STATUS=0 and USER_ID<>? order by NAME_JP ASC"),
            {current ? current->strUserID : QString(QLatin1String(""))});
    }
    QList<std::shared_ptr<UserVo>> users;
    users.reserve(rows.size());
    for (const SqlRow &row : rows)
        users.append(userFromRow(row));
    return users;
}

std::shared_ptr<ChatObjectVo> GroupAndUserDao::getUserInfoByUserID(const QString &userID)
{
    const SqlRows rows = dbOperator->QueryInfoFromSQL(
        QStringLiteral("select USER_NAME,IMG_URL from T_USER where USER_ID=?"), {userID});
    if (rows.isEmpty())
        return nullptr;
    auto vo = std::make_shared<ChatObjectVo>();
    vo->strNAME = rows.first().value(QStringLiteral("USER_NAME"));
    vo->strIMGURL = ServerURL::getWholeURL(rows.first().value(QStringLiteral("IMG_URL")));
    return vo;
}

QList<std::shared_ptr<GroupVo>> GroupAndUserDao::getGroupListByType(int type)
{
    // Selectors 1, 2 and 4 test GROUP_TYPE, while 3 tests the membership and permission columns,
    // so its groups can overlap with those of the others. Only fixed texts are appended to the
    // statement; the value of type itself never enters the SQL.
    QString tail;
    switch (type) {
    case 0:
        tail = QStringLiteral("order by GROUP_TYPE asc,GROUP_NAME asc");
        break;
    case 1:
        tail = QStringLiteral("where GROUP_TYPE = 1 order by GROUP_NAME asc");
        break;
    case 2:
        tail = QStringLiteral("where GROUP_TYPE = 1 OR GROUP_TYPE = 2 order by GROUP_NAME asc");
        break;
    case 3:
        tail = QStringLiteral("where (IS_MEMBER = 1 or ALLOW_SEND_MSG = 1) order by GROUP_NAME asc");
        break;
    case 4:
        tail = QStringLiteral("where GROUP_TYPE = 3 order by GROUP_NAME asc");
        break;
    default:
        break;
    }
    const SqlRows rows = dbOperator->QueryInfoFromSQL(QStringLiteral("select * from T_GROUP ") + tail);
    QList<std::shared_ptr<GroupVo>> groups;
    groups.reserve(rows.size());
    for (const SqlRow &row : rows)
        groups.append(groupFromRow(row));
    return groups;
}

QList<std::shared_ptr<UserVo>> GroupAndUserDao::getUserVoListByJSON(const QString &json)
{
    QList<std::shared_ptr<UserVo>> users;
    const QJsonArray members = Common::getObjectFromJSONString(json).toArray();
    for (const QJsonValue &item : members) {
        // An element that is no object reads as an empty one and still adds a record, so the
        // result has as many entries as the array.
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<UserVo>();
        vo->strUserID = ReplyValue::numberText(obj.value(QLatin1String("id")));
        vo->strUserName = ReplyValue::text(obj.value(QLatin1String("aliasName")));
        vo->strHeadImageURL = ServerURL::getWholeURL(ReplyValue::text(obj.value(QLatin1String("imageUrl"))));
        // The pinyin is made from the name here: entry 0 is the full pinyin and entry 1 the
        // initials, each taken only if the list is long enough.
        const QStringList pinyin = ChineseToPinyin::getQPAndJPFromChiniseString(vo->strUserName);
        if (!pinyin.isEmpty())
            vo->strQP = pinyin.at(0);
        if (pinyin.size() > 1)
            vo->strJP = pinyin.at(1);
        vo->strCompanyID = ReplyValue::numberText(obj.value(QLatin1String("orgId")));
        vo->strPosition = ReplyValue::text(obj.value(QLatin1String("title")));
        vo->bViewPhone = ReplyValue::integer(obj.value(QLatin1String("viewPhone"))) == 1;
        vo->strPhoneNumber = ReplyValue::numberText(obj.value(QLatin1String("phoneNumber")));
        users.append(vo);
    }
    return users;
}

// The user must not be null. The row is written or deleted before the notice is posted, so a
// screen that reloads on the notice reads the table after the change.
void GroupAndUserDao::updateUserAfterAttentionAction(const std::shared_ptr<UserVo> &user, bool attention)
{
    if (attention)
        insertAndUpdateUserData(*user);
    else
        dbOperator->executeSql(QStringLiteral("delete from T_USER where USER_ID = ?"), {user->strUserID});
    NotificationCenter::defaultCenter().postNotification(PeopleNotices::kUpdateLocalUserList);
}

namespace {
template <class Record>
bool insertOne(SQLiteDBOperator *db, const QString &sql, bool (*bind)(sqlite3_stmt *, const Record &),
               const Record &record)
{
    // The prepared statement belongs to this function, which finalizes it whether or not the bind
    // and the step succeed. The step follows the bind directly, because the bound texts sit in
    // buffers the thread's next bind would overwrite.
    sqlite3_stmt *stmt = db->prepare(sql);
    if (!stmt)
        return false;
    const bool ok = bind(stmt, record) && sqlite().step(stmt) == SQLITE_DONE;
    sqlite().finalize(stmt);
    return ok;
}
} // namespace

bool GroupAndUserDao::insertAndUpdateUserData(const UserVo &user)
{
    return insertOne<UserVo>(dbOperator, ContactsTableWriter::insertUserSQL(), ContactsTableWriter::bindUser,
                             user);
}

bool GroupAndUserDao::insertAndUpdateGroupData(const GroupVo &group)
{
    return insertOne<GroupVo>(dbOperator, ContactsTableWriter::insertGroupSQL(),
                              ContactsTableWriter::bindGroup, group);
}

// Each delete stands on its own, with no transaction around the two. No notice is posted here, so
// a caller whose screens show contacts has to reload them itself.
void GroupAndUserDao::clearAllBufferDBData()
{
    dbOperator->executeSql(QStringLiteral("delete from T_USER"));
    dbOperator->executeSql(QStringLiteral("delete from T_GROUP"));
}

} // namespace kerav
