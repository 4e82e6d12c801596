// The contacts sync of 10,000 followed users and 500 groups: the whole road
// from a fake-server reply into the store beside its floor (the same two
// requests over a bare QNetworkAccessManager, the same JSON reading into the
// same records, and the sqlite3 C API writing them from the records), the
// store's own part (the refresh's delete, inserts and commit), and beside it
// the sqlite3 C API inserting the same rows, converted to UTF-8 as they are
// bound, with one prepared statement in one transaction. Each floor is first
// checked to leave the same rows as its path.
#include "Run.h"
#include "core/db/SQLiteDBOperator.h"
#include "net/ServerURL.h"
#include "net/provider/GroupConverter.h"
#include "net/provider/UserConverter.h"
#include "people/ContactsTableWriter.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "users/BusinessCommonSync.h"

#include "Smoke.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <future>

#if __has_include("support/FakeServer.h")
#include "support/FakeServer.h"
#define KERAV_HAVE_FAKE_SERVER 1
#endif

namespace {

constexpr int kUsers = 10000;
constexpr int kGroups = 500;

QJsonArray userObjects()
{
    QJsonArray users;
    for (int i = 0; i < kUsers; ++i) {
        users.append(QJsonObject{
            {"id", 100000 + i},
            {"loginName", QString("user%1").arg(i)},
            {"userName", QString("张三%1").arg(i)},
            {"firstLetter", "z"},
            {"userImgUrl", QString("/img/u%1.png").arg(i)},
            {"email", QString("user%1@example.com").arg(i)},
            {"gender", i % 2},
            {"badge", i % 10},
            {"integral", 1234.5 + i},
            {"title", "工程师"},
            {"orgId", 77},
            {"orgName", "集团总部"},
            {"phoneNumber", 13800000000.0 + i},
            {"viewPhone", 1},
            {"birthdayFormat", "1990-01-02"},
            {"isLock", 0},
        });
    }
    return users;
}

QJsonArray groupObjects()
{
    QJsonArray groups;
    for (int i = 0; i < kGroups; ++i) {
        QJsonArray members;
        for (int m = 0; m < 20; ++m)
            members.append(QJsonObject{
                {"id", 100000 + (i * 20 + m) % kUsers}, {"aliasName", "成员"}, {"title", "员工"}});
        groups.append(QJsonObject{{"id", 900000 + i},
                                  {"teamName", QString("研发组%1").arg(i)},
                                  {"createId", 100000 + i},
                                  {"userNickname", "组长"},
                                  {"streamCount", i},
                                  {"userList", members}});
    }
    return groups;
}

const QList<std::shared_ptr<kerav::UserVo>> &users()
{
    static const auto list = kerav::ServerProvider::getUserListByJSONArray(userObjects());
    return list;
}

const QList<std::shared_ptr<kerav::GroupVo>> &groups()
{
    static const auto list = kerav::ServerProvider::getGroupListByJSONArray(groupObjects(), "100001");
    return list;
}

QString databasePath()
{
    return kerav::SQLiteDBOperator::getDBInstance()->filePath();
}

#ifdef KERAV_HAVE_FAKE_SERVER
kerav::test::FakeServer *contactsServer()
{
    static kerav::test::FakeServer *server = [] {
        auto *srv = new kerav::test::FakeServer(QCoreApplication::instance());
        srv->on("GET", "/kvr/mobile/team/getAllTeamForMobile",
                kerav::test::FakeServer::Reply::json(QJsonObject{{"list", groupObjects()}}));
        srv->on("POST", "/kvr/mobile/webUser/getAttentionListByPage",
                kerav::test::FakeServer::Reply::json(
                    QJsonObject{{"content", userObjects()}, {"lastPage", true}}));
        kerav::AppConfig::setOverride(QStringLiteral("rest_base"), srv->baseUrl(QStringLiteral("kvr/")));
        kerav::ServerURL::initServerURL();
        return srv;
    }();
    return server;
}

bool syncFromFakeServer()
{
    bool synced = false;
    QEventLoop loop;
    kerav::BusinessCommon::updateServerGroupAndUserData([&](bool ok) {
        synced = ok;
        loop.quit();
    });
    loop.exec();
    return synced;
}

void BM_ContactsSync_FromFakeServer(benchmark::State &state)
{
    contactsServer();
    // The first sync of the process grows the heap and the database file:
    // not timed, whichever side comes first.
    static const bool warm = syncFromFakeServer();
    int failures = warm ? 0 : 1;
    for (auto _ : state)
        failures += syncFromFakeServer() ? 0 : 1;
    if (failures > 0)
        state.SkipWithError("a sync failed");
    state.SetItemsProcessed(state.iterations() * (kUsers + kGroups));
}
BENCHMARK(BM_ContactsSync_FromFakeServer)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0));
#endif

// The store's part of a sync: both tables replaced from converted records.
void BM_ContactsStore_Refresh(benchmark::State &state)
{
    const QString path = databasePath();
    users();
    groups();
    for (auto _ : state) {
        if (!kerav::ContactsTableWriter::replaceGroups(path, groups()) ||
            !kerav::ContactsTableWriter::replaceUsers(path, users()))
            state.SkipWithError("the refresh failed");
    }
    state.SetItemsProcessed(state.iterations() * (kUsers + kGroups));
}
BENCHMARK(BM_ContactsStore_Refresh)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));

// Binds the record's texts as UTF-8 from buffers kept across rows.
class Utf8Columns
{
public:
    void text(sqlite3_stmt *stmt, int index, const QString &value)
    {
        QByteArray &buffer = m_buffers.at(size_t(index));
        buffer.resize(value.size() * 3);
        const qsizetype size = m_encoder.appendToBuffer(buffer.data(), value) - buffer.constData();
        sqlite3_bind_text(stmt, index, buffer.constData(), int(size), SQLITE_STATIC);
    }

private:
    QStringEncoder m_encoder{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
    std::array<QByteArray, 18> m_buffers;
};

void bindUser(Utf8Columns &c, sqlite3_stmt *s, const kerav::UserVo &u)
{
    c.text(s, 1, u.strUserID);
    c.text(s, 2, u.strLoginAccount);
    c.text(s, 3, u.strUserName);
    c.text(s, 4, u.strPartImageURL);
    c.text(s, 5, u.strEmail);
    sqlite3_bind_int64(s, 6, u.gender);
    sqlite3_bind_int64(s, 7, u.nBadge);
    sqlite3_bind_double(s, 8, u.fIntegrationCount);
    c.text(s, 9, u.strPosition);
    c.text(s, 10, u.strCompanyID);
    c.text(s, 11, u.strCompanyName);
    c.text(s, 12, u.strPhoneNumber);
    sqlite3_bind_int64(s, 13, u.bViewPhone ? 1 : 0);
    c.text(s, 14, u.strBirthday);
    sqlite3_bind_int64(s, 15, u.nRecordStatus);
    c.text(s, 16, u.strJP);
    c.text(s, 17, u.strQP);
}

void bindGroup(Utf8Columns &c, sqlite3_stmt *s, const kerav::GroupVo &g)
{
    c.text(s, 1, g.strGroupID);
    c.text(s, 2, g.strGroupName);
    sqlite3_bind_int64(s, 3, g.nAllowJoin);
    sqlite3_bind_int64(s, 4, g.nAllowSee);
    sqlite3_bind_int64(s, 5, g.nIsGroupMember);
    sqlite3_bind_int64(s, 6, g.nGroupType);
    c.text(s, 7, g.strCreatorID);
    c.text(s, 8, g.strCreatorName);
    c.text(s, 9, g.strArticleNum);
    c.text(s, 10, g.strMemberNum);
    c.text(s, 11, g.strMemListJSON);
    c.text(s, 12, g.strJP);
    c.text(s, 13, g.strQP);
}

// One table replaced from the records: one transaction, one prepared
// statement, each value bound straight from its record.
template <class Record>
bool replaceAll(sqlite3 *db, const char *deleteSQL, const char *insertSQL,
                const QList<std::shared_ptr<Record>> &records,
                void (*bind)(Utf8Columns &, sqlite3_stmt *, const Record &))
{
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, deleteSQL, nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, insertSQL, -1, &stmt, nullptr);
    Utf8Columns columns;
    bool ok = true;
    for (const auto &record : records) {
        sqlite3_reset(stmt);
        bind(columns, stmt, *record);
        ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

// Replaces one table through a connection of its own.
template <class Record>
bool replaceTable(const QString &path, const char *deleteSQL, const QByteArray &insertSQL,
                  const QList<std::shared_ptr<Record>> &records,
                  void (*bind)(Utf8Columns &, sqlite3_stmt *, const Record &))
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
    const bool ok = replaceAll(db, deleteSQL, insertSQL.constData(), records, bind);
    sqlite3_close(db);
    return ok;
}

// Every row of both tables, column by column, in the order they were written
// (nothing when a table cannot be read).
QByteArray tableRows(const QString &path)
{
    sqlite3 *db = nullptr;
    QByteArray rows;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // The columns written (a table's own counter aside, which goes on
        // counting from one refresh to the next).
        for (const char *sql :
             {"select GROUP_ID,GROUP_NAME,ALLOW_JOIN,ALLOW_SEND_MSG,IS_MEMBER,GROUP_TYPE,CREATOR_ID,"
              "CREATOR_NAME,ARTICLE_NUM,MEMBER_NUM,MEMBER_LIST_JSON,NAME_JP,NAME_QP from T_GROUP order by "
              "rowid",
              "select USER_ID,LOGIN_ACCOUNT,USER_NAME,IMG_URL,USER_EMAIL,GENDER,BADGE,INTEGRAL,POSITION,"
              "COMPANY_ID,COMPANY_NAME,PHONE_NUM,VIEW_PHONE,BIRTHDAY,RECORD_STATUS,NAME_JP,NAME_QP from "
              "T_USER "
              "order by rowid"}) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                    rows += text ? QByteArray(text) : QByteArray("NULL");
                    rows += '\x1f';
                }
                rows += '\n';
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
    return rows;
}

// The same rows through the C API, converted to UTF-8 as they are bound: one
// prepared statement per table, one transaction per table.
void BM_SQLiteCApi_SameRows(benchmark::State &state)
{
    users();
    groups();
    const QByteArray userSQL = kerav::ContactsTableWriter::insertUserSQL().toUtf8();
    const QByteArray groupSQL = kerav::ContactsTableWriter::insertGroupSQL().toUtf8();
    // Both sides leave the same rows.
    static const bool same = [&] {
        const QString path = databasePath();
        if (!kerav::ContactsTableWriter::replaceGroups(path, groups()) ||
            !kerav::ContactsTableWriter::replaceUsers(path, users()))
            return false;
        const QByteArray app = tableRows(path);
        return !app.isEmpty() && replaceTable(path, "delete from T_GROUP", groupSQL, groups(), bindGroup) &&
               replaceTable(path, "delete from T_USER", userSQL, users(), bindUser) && tableRows(path) == app;
    }();
    if (!same) {
        state.SkipWithError("the floor does not write the store's rows");
        return;
    }
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        const bool ok = replaceAll(db, "delete from T_GROUP", groupSQL.constData(), groups(), bindGroup) &&
                        replaceAll(db, "delete from T_USER", userSQL.constData(), users(), bindUser);
        sqlite3_close(db);
        if (!ok)
            state.SkipWithError("the inserts failed");
    }
    state.SetItemsProcessed(state.iterations() * (kUsers + kGroups));
}
BENCHMARK(BM_SQLiteCApi_SameRows)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(2.0));

#ifdef KERAV_HAVE_FAKE_SERVER
// The reply's bytes, once it has come.
QByteArray fetch(QNetworkAccessManager &network, const QString &url, const QByteArray *body)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *reply = body ? network.post(request, *body) : network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray bytes = reply->readAll();
    delete reply;
    return bytes;
}

// Runs work on a pool thread (never on the caller's) and waits for its result.
template <class Work> auto onPool(Work work)
{
    std::promise<decltype(work())> done;
    QThreadPool::globalInstance()->start([&] { done.set_value(work()); });
    return done.get_future().get();
}

// The whole sync's floor: the same requests on one bare network access kept
// warm, then each reply read and made into the same records on the main
// thread, as the app's reply handler makes them, and written as the same rows
// through the C API on a pool thread in one go, as the app writes them.
class BareSync
{
public:
    explicit BareSync(kerav::test::FakeServer *server)
        : m_groupsURL(server->baseUrl(QStringLiteral("kvr/mobile/team/getAllTeamForMobile"))),
          m_usersURL(server->baseUrl(QStringLiteral("kvr/mobile/webUser/getAttentionListByPage"))),
          m_usersBody(QJsonDocument(
                          QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", "1"}, {"pageSize", 1000000}}}})
                          .toJson(QJsonDocument::Compact)),
          m_userSQL(kerav::ContactsTableWriter::insertUserSQL().toUtf8()),
          m_groupSQL(kerav::ContactsTableWriter::insertGroupSQL().toUtf8())
    {}

    bool run()
    {
        const QString path = databasePath();
        const QByteArray groupBytes = fetch(m_network, m_groupsURL, nullptr);
        const auto groups = kerav::ServerProvider::getGroupListByJSONArray(
            QJsonDocument::fromJson(groupBytes).object().value(QLatin1String("list")).toArray(), QString());
        if (groups.size() != kGroups ||
            !onPool([&] { return replaceTable(path, "delete from T_GROUP", m_groupSQL, groups, bindGroup); }))
            return false;
        const QByteArray userBytes = fetch(m_network, m_usersURL, &m_usersBody);
        const auto users = kerav::ServerProvider::getUserListByJSONArray(
            QJsonDocument::fromJson(userBytes).object().value(QLatin1String("content")).toArray());
        return users.size() == kUsers &&
               onPool([&] { return replaceTable(path, "delete from T_USER", m_userSQL, users, bindUser); });
    }

private:
    const QString m_groupsURL;
    const QString m_usersURL;
    const QByteArray m_usersBody;
    const QByteArray m_userSQL;
    const QByteArray m_groupSQL;
    QNetworkAccessManager m_network;
};

void BM_ContactsSync_JsonAndCApi(benchmark::State &state)
{
    // One manager for every repetition, warm as the app's is (kept to the
    // end of the process).
    static BareSync &sync = *new BareSync(contactsServer());
    // Warmed as the app's side is, and checked to leave the app's rows.
    static const bool same = [] {
        if (!syncFromFakeServer())
            return false;
        const QByteArray app = tableRows(databasePath());
        return !app.isEmpty() && sync.run() && tableRows(databasePath()) == app;
    }();
    if (!same) {
        state.SkipWithError("the floor does not write the sync's rows");
        return;
    }
    int failures = 0;
    for (auto _ : state)
        failures += sync.run() ? 0 : 1;
    if (failures > 0)
        state.SkipWithError("a sync failed");
    state.SetItemsProcessed(state.iterations() * (kUsers + kGroups));
}
BENCHMARK(BM_ContactsSync_JsonAndCApi)->Unit(benchmark::kMillisecond)->MinTime(bench::minTime(3.0));
#endif

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    kerav::AppFolders::setRoot(root.path());
    kerav::AppFolders::ensure();
#ifndef KERAV_HAVE_FAKE_SERVER
    fprintf(stderr, "the whole sync needs the test kit: configure with KERAV_BUILD_TESTS=ON\n");
#endif
    const int status = bench::run(argc, argv);
    kerav::SQLiteDBOperator::resetDBInstance();
    return status;
}
