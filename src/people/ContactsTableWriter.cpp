/*
 * Writes user and group records to their tables, either row by row through the bind functions or
 * as a wholesale replacement. A replacement opens its own connection, deletes the old rows, runs
 * one prepared insert for each record and commits, all in one transaction that a failure rolls
 * back. The insert texts and the bind functions are pairs: the order of the columns in one is the
 * order of the parameter numbers in the other. Bound texts stay in per-thread buffers, so a
 * statement must be stepped before the same thread binds the next record.
 */
#include "people/ContactsTableWriter.h"

#include "core/CommonText.h"
#include "core/db/SQLiteDBOperator.h"
#include "core/db/Sqlite.h"
#include "people/Log.h"

#include <array>

namespace kerav {

namespace {

// The UTF-8 of each bound text column, kept per thread until the statement
// has run, so a refresh of thousands of rows binds without a copy per value.
thread_local std::array<QByteArray, 18> t_columnText;

// Text columns take "" for a null text: every stored value reads back as
// text anyway. Encoded as every statement of the database encodes text, so
// the rows written here are found by the others.
bool bindText(sqlite3_stmt *stmt, int index, const QString &value)
{
    // The parameter number picks the buffer, so two texts of one row never share one. Parameters
    // start at 1 and leave slot 0 unused; the 18 slots serve numbers up to 17, the last text
    // column of a user.
    QByteArray &buffer = t_columnText.at(index);
    const qsizetype size = SQLiteDBOperator::textToUtf8(value, buffer);
    // SQLITE_STATIC makes SQLite keep the pointer instead of copying the text, which is why the
    // buffer must stay unchanged until the statement has run.
    return sqlite().bind_text(stmt, index, buffer.constData(), int(size), SQLITE_STATIC) == SQLITE_OK;
}

bool bindInt(sqlite3_stmt *stmt, int index, qint64 value)
{
    return sqlite().bind_int64(stmt, index, value) == SQLITE_OK;
}

// A connection of the refresh's own, closed when it goes.
class Connection
{
public:
    explicit Connection(const QString &path)
    {
        // Without SQLITE_OPEN_CREATE a missing file is an error rather than a new empty database.
        // NOMUTEX leaves out SQLite's own locking of the connection, so only one thread at a time
        // may use it.
        if (sqlite().open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr) != SQLITE_OK) {
            qCWarning(lcPeople) << "contacts refresh: cannot open the database:" << sqlite().errmsg(m_db);
            // A failed open can still hand back a handle, which has to be closed. Null in m_db is
            // then the sign replaceRows tests, and closing null in the destructor does nothing.
            sqlite().close(m_db);
            m_db = nullptr;
            return;
        }
        sqlite().busy_timeout(m_db, ContactsTableWriter::kBusyTimeoutMs);
        // Room for every changed page, so the refresh keeps the file as it was
        // (and readers reading) until it commits.
        exec("PRAGMA cache_size=-65536");
    }
    ~Connection() { sqlite().close(m_db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *db() const { return m_db; }

    bool exec(const char *sql)
    {
        char *error = nullptr;
        if (sqlite().exec(m_db, sql, nullptr, nullptr, &error) == SQLITE_OK)
            return true;
        qCWarning(lcPeople) << "contacts refresh:" << sql << "failed:" << (error ? error : "");
        sqlite().free(error);
        return false;
    }

private:
    sqlite3 *m_db = nullptr;
};

template <class Record>
bool replaceRows(const QString &path, const char *deleteSQL, const QString &insertSQL,
                 const QList<std::shared_ptr<Record>> &rows, bool (*bind)(sqlite3_stmt *, const Record &),
                 QString (*nameOf)(const Record &))
{
    Connection connection(path);
    // BEGIN IMMEDIATE takes the write lock at once, so the wait for another writer happens here,
    // before any row is deleted.
    if (!connection.db() || !connection.exec("BEGIN IMMEDIATE"))
        return false;
    bool ok = connection.exec(deleteSQL);
    sqlite3_stmt *insert = nullptr;
    if (ok) {
        const QByteArray sql = SQLiteDBOperator::textToUtf8(insertSQL);
        ok = sqlite().prepare_v2(connection.db(), sql.constData(), int(sql.size()), &insert, nullptr) ==
             SQLITE_OK;
        if (!ok)
            qCWarning(lcPeople) << "contacts refresh: cannot prepare the insert:"
                                << sqlite().errmsg(connection.db());
    }
    // Entries must be non-null. The first row that fails ends the loop; an empty list leaves the
    // table empty after the commit.
    for (qsizetype i = 0; ok && i < rows.size(); ++i) {
        sqlite().reset(insert);
        ok = bind(insert, *rows.at(i)) && sqlite().step(insert) == SQLITE_DONE;
        if (!ok)
            qCWarning(lcPeople).noquote()
                << QStringLiteral("insert error:%1").arg(Common::logText(nameOf(*rows.at(i)))) << '('
                << sqlite().errmsg(connection.db()) << ')';
    }
    sqlite().finalize(insert);
    if (ok)
        ok = connection.exec("COMMIT");
    // Some errors make SQLite roll back by itself, after which autocommit is on again and a
    // further ROLLBACK would fail. A failed COMMIT can leave the transaction open, so it is
    // covered here too.
    if (!ok && !sqlite().get_autocommit(connection.db()))
        connection.exec("ROLLBACK");
    return ok;
}

QString userName(const UserVo &user)
{
    return user.strUserName;
}

QString groupName(const GroupVo &group)
{
    return group.strGroupName;
}

} // namespace

QString ContactsTableWriter::insertUserSQL()
{
    return QStringLiteral(
        "insert or replace into T_USER (USER_ID,LOGIN_ACCOUNT,USER_NAME,IMG_URL,USER_EMAIL,"
        "GENDER,BADGE,INTEGRAL,POSITION,COMPANY_ID,COMPANY_NAME,PHONE_NUM,VIEW_PHONE,BIRTHDAY,"
        "RECORD_STATUS,NAME_JP,NAME_QP) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
}

QString ContactsTableWriter::insertGroupSQL()
{
    return QStringLiteral(
        "insert into T_GROUP (GROUP_ID,GROUP_NAME,ALLOW_JOIN,ALLOW_SEND_MSG,IS_MEMBER,"
        "GROUP_TYPE,CREATOR_ID,CREATOR_NAME,ARTICLE_NUM,MEMBER_NUM,MEMBER_LIST_JSON,NAME_JP,"
        "NAME_QP) values (?,?,?,?,?,?,?,?,?,?,?,?,?)");
}

// Parameter n is the nth column of insertUserSQL, so a new column means changing both together.
// The && chain stops at the first bind that fails.
bool ContactsTableWriter::bindUser(sqlite3_stmt *stmt, const UserVo &user)
{
    return bindText(stmt, 1, user.strUserID) && bindText(stmt, 2, user.strLoginAccount) &&
           bindText(stmt, 3, user.strUserName) && bindText(stmt, 4, user.strPartImageURL) &&
           bindText(stmt, 5, user.strEmail) && bindInt(stmt, 6, user.gender) &&
           bindInt(stmt, 7, user.nBadge) &&
           sqlite().bind_double(stmt, 8, user.fIntegrationCount) == SQLITE_OK &&
           bindText(stmt, 9, user.strPosition) && bindText(stmt, 10, user.strCompanyID) &&
           bindText(stmt, 11, user.strCompanyName) && bindText(stmt, 12, user.strPhoneNumber) &&
           bindInt(stmt, 13, user.bViewPhone ? 1 : 0) && bindText(stmt, 14, user.strBirthday) &&
           bindInt(stmt, 15, user.nRecordStatus) && bindText(stmt, 16, user.strJP) &&
           bindText(stmt, 17, user.strQP);
}

bool ContactsTableWriter::bindGroup(sqlite3_stmt *stmt, const GroupVo &group)
{
    return bindText(stmt, 1, group.strGroupID) && bindText(stmt, 2, group.strGroupName) &&
           bindInt(stmt, 3, group.nAllowJoin) && bindInt(stmt, 4, group.nAllowSee) &&
           bindInt(stmt, 5, group.nIsGroupMember) && bindInt(stmt, 6, group.nGroupType) &&
           bindText(stmt, 7, group.strCreatorID) && bindText(stmt, 8, group.strCreatorName) &&
           bindText(stmt, 9, group.strArticleNum) && bindText(stmt, 10, group.strMemberNum) &&
           bindText(stmt, 11, group.strMemListJSON) && bindText(stmt, 12, group.strJP) &&
           bindText(stmt, 13, group.strQP);
}

bool ContactsTableWriter::replaceUsers(const QString &path, const QList<std::shared_ptr<UserVo>> &users)
{
    return replaceRows<UserVo>(path, "delete from T_USER", insertUserSQL(), users, bindUser, userName);
}

bool ContactsTableWriter::replaceGroups(const QString &path, const QList<std::shared_ptr<GroupVo>> &groups)
{
    return replaceRows<GroupVo>(path, "delete from T_GROUP", insertGroupSQL(), groups, bindGroup, groupName);
}

} // namespace kerav
