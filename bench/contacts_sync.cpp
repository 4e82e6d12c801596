// The contacts sync of 10,000 followed users and 500 groups: the whole road
// from a fake-server reply into the store beside its floor (the same two
// requests over a bare QNetworkAccessManager, the same JSON reading into the
// same records, and the sqlite3 C API writing them from the records), the
// store's own part (the refresh's delete, inserts and commit), and beside it
// the sqlite3 C API inserting the same rows with one prepared statement in
// one transaction.
#include "core/db/SQLiteDBOperator.h"
#include "net/ServerURL.h"
#include "net/provider/GroupConverter.h"
#include "net/provider/UserConverter.h"
#include "people/ContactsTableWriter.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "users/BusinessCommonSync.h"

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
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <string>
#include <vector>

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
BENCHMARK(BM_ContactsSync_FromFakeServer)->Unit(benchmark::kMillisecond)->Iterations(5);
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
BENCHMARK(BM_ContactsStore_Refresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same rows through the C API: the values ready as UTF-8, one prepared
// statement per table, one transaction per table.
struct Row
{
    std::vector<std::string> texts;
    std::vector<sqlite3_int64> numbers;
    double real = 0;
};

std::vector<Row> userRows(const QList<std::shared_ptr<kerav::UserVo>> &list = users())
{
    std::vector<Row> rows;
    rows.reserve(size_t(list.size()));
    for (const auto &u : list) {
        Row r;
        for (const QString *t : {&u->strUserID, &u->strLoginAccount, &u->strUserName, &u->strPartImageURL,
                                 &u->strEmail, &u->strPosition, &u->strCompanyID, &u->strCompanyName,
                                 &u->strPhoneNumber, &u->strBirthday, &u->strJP, &u->strQP})
            r.texts.push_back(t->toStdString());
        r.numbers = {u->gender, u->nBadge, u->bViewPhone ? 1 : 0, u->nRecordStatus};
        r.real = u->fIntegrationCount;
        rows.push_back(std::move(r));
    }
    return rows;
}

std::vector<Row> groupRows(const QList<std::shared_ptr<kerav::GroupVo>> &list = groups())
{
    std::vector<Row> rows;
    rows.reserve(size_t(list.size()));
    for (const auto &g : list) {
        Row r;
        for (const QString *t :
             {&g->strGroupID, &g->strGroupName, &g->strCreatorID, &g->strCreatorName, &g->strArticleNum,
              &g->strMemberNum, &g->strMemListJSON, &g->strJP, &g->strQP})
            r.texts.push_back(t->toStdString());
        r.numbers = {g->nAllowJoin, g->nAllowSee, g->nIsGroupMember, g->nGroupType};
        rows.push_back(std::move(r));
    }
    return rows;
}

void text(sqlite3_stmt *stmt, int index, const std::string &value)
{
    sqlite3_bind_text(stmt, index, value.data(), int(value.size()), SQLITE_STATIC);
}

bool insertAll(sqlite3 *db, const char *deleteSQL, const char *insertSQL, const std::vector<Row> &rows,
               void (*bind)(sqlite3_stmt *, const Row &))
{
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_exec(db, deleteSQL, nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, insertSQL, -1, &stmt, nullptr);
    bool ok = true;
    for (const Row &row : rows) {
        sqlite3_reset(stmt);
        bind(stmt, row);
        ok = ok && sqlite3_step(stmt) == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
}

void bindUserRow(sqlite3_stmt *s, const Row &r)
{
    for (int i = 0; i < 5; ++i)
        text(s, i + 1, r.texts[i]);
    sqlite3_bind_int64(s, 6, r.numbers[0]);
    sqlite3_bind_int64(s, 7, r.numbers[1]);
    sqlite3_bind_double(s, 8, r.real);
    for (int i = 5; i < 10; ++i)
        text(s, i + 4, r.texts[i]);
    sqlite3_bind_int64(s, 13, r.numbers[2]);
    text(s, 14, r.texts[9]);
    sqlite3_bind_int64(s, 15, r.numbers[3]);
    text(s, 16, r.texts[10]);
    text(s, 17, r.texts[11]);
}

void bindGroupRow(sqlite3_stmt *s, const Row &r)
{
    text(s, 1, r.texts[0]);
    text(s, 2, r.texts[1]);
    for (int i = 0; i < 4; ++i)
        sqlite3_bind_int64(s, i + 3, r.numbers[i]);
    for (int i = 2; i < 9; ++i)
        text(s, i + 5, r.texts[i]);
}

void BM_SQLiteCApi_SameRows(benchmark::State &state)
{
    const std::vector<Row> us = userRows();
    const std::vector<Row> gs = groupRows();
    const QByteArray userSQL = kerav::ContactsTableWriter::insertUserSQL().toUtf8();
    const QByteArray groupSQL = kerav::ContactsTableWriter::insertGroupSQL().toUtf8();
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        sqlite3_exec(db, "PRAGMA cache_size=-65536", nullptr, nullptr, nullptr);
        const bool ok = insertAll(db, "delete from T_GROUP", groupSQL.constData(), gs, bindGroupRow) &&
                        insertAll(db, "delete from T_USER", userSQL.constData(), us, bindUserRow);
        sqlite3_close(db);
        if (!ok)
            state.SkipWithError("the inserts failed");
    }
    state.SetItemsProcessed(state.iterations() * (kUsers + kGroups));
}
BENCHMARK(BM_SQLiteCApi_SameRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

#ifdef KERAV_HAVE_FAKE_SERVER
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

// Runs work on a pool thread and waits for its result.
template <class Work> auto onPool(Work work)
{
    return QtConcurrent::run(QThreadPool::globalInstance(), std::move(work)).result();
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

// The whole sync's floor: the same requests on a bare network access, the
// same converters into the same records, the same rows through the C API
// bound straight from the records. Each step runs on the thread the app
// runs it on: replies are parsed and tables written on pool threads, the
// records made on the main thread.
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
        const QJsonObject groupReply = onPool([&] { return QJsonDocument::fromJson(groupBytes).object(); });
        const auto groups = kerav::ServerProvider::getGroupListByJSONArray(
            groupReply.value(QLatin1String("list")).toArray(), QString());
        if (groups.size() != kGroups ||
            !onPool([&] { return replaceTable(path, "delete from T_GROUP", m_groupSQL, groups, bindGroup); }))
            return false;
        const QByteArray userBytes = fetch(m_network, m_usersURL, &m_usersBody);
        const QJsonObject userReply = onPool([&] { return QJsonDocument::fromJson(userBytes).object(); });
        const auto users = kerav::ServerProvider::getUserListByJSONArray(
            userReply.value(QLatin1String("content")).toArray());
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
    BareSync sync(contactsServer());
    static const bool warm = sync.run();
    int failures = warm ? 0 : 1;
    for (auto _ : state)
        failures += sync.run() ? 0 : 1;
    if (failures > 0)
        state.SkipWithError("a sync failed");
    state.SetItemsProcessed(state.iterations() * (kUsers + kGroups));
}
BENCHMARK(BM_ContactsSync_JsonAndCApi)->Unit(benchmark::kMillisecond)->Iterations(5);
#endif

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    kerav::AppFolders::setRoot(root.path());
    kerav::AppFolders::ensure();
    benchmark::Initialize(&argc, argv);
#ifndef KERAV_HAVE_FAKE_SERVER
    fprintf(stderr, "the whole sync needs the test kit: configure with KERAV_BUILD_TESTS=ON\n");
#endif
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    kerav::SQLiteDBOperator::resetDBInstance();
    return 0;
}
