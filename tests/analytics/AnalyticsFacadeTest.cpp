/*
 * Runs the analytics facade against a local fake server and checks what it stores, sends and
 * removes. Page ends, events and crashes become records in stores kept by key; under policy 1 each
 * activation adds a device record and sends the stores, which are cleared on success and kept on
 * failure. A worker does most of this, so the tests call settle() before they look at the stores
 * or the requests. Crash records are the exception and are on disk when the call returns. The
 * facade and its settings are shared by the whole process, so the fixture resets them around each
 * test.
 */
#include "analytics/MAArchive.h"
#include "analytics/MAEncryption.h"
#include "analytics/MAGlobal.h"
#include "analytics/MAUUID.h"
#include "analytics/VirIvovurere.h"
#include "core/Notices.h"
#include "platform/AppConfig.h"
#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "support/FakeServer.h"
#include "support/Wait.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTcpServer>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace kerav;
using test::FakeServer;

namespace {
const QString kPath = QStringLiteral("/ZuriveVirovadid/api/v1/analytics/saveClientData");
const QString kKey = QStringLiteral("5e71b0a4d2f8c63e9a04b7d15f2c8e60");

// Throws from a function of its own; the text given here is what the crash record must show as its
// title.
[[noreturn]] void raise(const char *what)
{
    throw std::runtime_error(what);
}

// Gives each test a fresh facade and a server that accepts uploads. The helpers look at the stores
// in two ways: stored() asks the facade, while onDisk() and kept() go to the file itself.
class AnalyticsFacadeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VirIvovurere::resetSharedIntance();
        MAGlobal::resetSettings();
        // Tests that need another answer call clearScripts() first and then set their own.
        server.on("POST", kPath, FakeServer::Reply::json(QJsonObject{{"code", "10000"}}));
    }
    void TearDown() override
    {
        // The worker may still be using the shared facade or talking to the server, so it must
        // finish before either goes.
        settle();
        VirIvovurere::resetSharedIntance();
        MAGlobal::resetSettings();
    }

    // Under the default policy 1 records wait in the stores until the next activation; any other
    // value here tests sending at once.
    void start(qint32 policy = 1)
    {
        VirIvovurere::startWithAppkey(kKey, policy, server.baseUrl("ZuriveVirovadid"));
    }
    static VirIvovurere *va() { return VirIvovurere::sharedIntance(); }
    // Lets the worker finish, serving its requests meanwhile.
    static void settle() { WAIT_FOR(VirIvovurere::isIdle()); }

    // The type must be the one kept under that key, such as ActivityLog for MA_ACTIVITY_INFO,
    // because the key does not choose it.
    template <typename T> static int stored(const QString &key)
    {
        return int(VirIvovurere::findArchiveWithKey<T>(key).size());
    }
    // The store as its file holds it: what the next launch would read.
    static QJsonArray onDisk(const QString &key)
    {
        // The file holds one JSON object on each line. A missing file gives an empty array, just
        // like an empty one; use kept() to tell them apart.
        QFile file(MAArchive::filePath(key));
        QJsonArray records;
        if (!file.open(QIODevice::ReadOnly))
            return records;
        for (const QByteArray &line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                records.append(QJsonDocument::fromJson(line).object());
        }
        return records;
    }
    // A store that has been cleared leaves no file, so this asks for the file and not for its
    // records.
    static bool kept(const QString &key) { return QFile::exists(MAArchive::filePath(key)); }
    // Needs at least one request to have arrived, so the count is to be checked first where that
    // is in doubt.
    QJsonObject lastBody() const { return server.requestsTo(kPath).last().json.toObject(); }
    // A group missing from the body counts as 0.
    static int count(const QJsonObject &body, const char *group)
    {
        return int(body.value(group).toArray().size());
    }

    FakeServer server;
};
} // namespace

TEST_F(AnalyticsFacadeTest, ActivationSendsTheDeviceRecordAndClearsTheStores)
{
    // Bound before the start, so this also shows that starting keeps the user.
    VirIvovurere::bindUID("lisi");
    start();
    va()->becomeActive();
    settle();

    ASSERT_EQ(server.countOf(kPath), 1);
    const QJsonObject body = lastBody();
    ASSERT_EQ(count(body, "clientData"), 1);
    const QJsonObject client = body.value("clientData").toArray().first().toObject();
    EXPECT_EQ(client.value("userIdentifier"), "lisi");
    EXPECT_EQ(client.value("productKey"), kKey);
    // 36 characters are 32 hex digits and four dashes.
    EXPECT_EQ(client.value("deviceId").toString().size(), 36);
    EXPECT_EQ(client.value("deviceId").toString(), MAUUID::uuid());
    // A missing key would read as undefined, for which isNull() is false, so the key has to be in
    // the body with a JSON null.
    EXPECT_TRUE(client.value("serviceSupplier").isNull()) << "no carrier";
    EXPECT_EQ(client.value("imei"), "");
    EXPECT_EQ(client.value("city"), "unknown");
    // Which of the two it is depends on the machine running the test.
    EXPECT_TRUE(client.value("network") == "WIFI" || client.value("network") == "2G/3G");
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(client.value("uploadDate").toString())
                    .hasMatch());

    // The removal is on disk at once.
    for (const char *key : {"MA_CLIENT_DATA", "MA_ACTIVITY_INFO", "MA_ERROR_INFO", "MA_EVENT_INFO"})
        EXPECT_FALSE(kept(key)) << key;
}

// Reading the stores and sending is put off until the first window has painted, while the session
// itself starts inside the call.
TEST_F(AnalyticsFacadeTest, TheStoresAreSentAfterTheFirstScreenHasPainted)
{
    start();
    QWidget window;
    window.resize(320, 568);
    bool painted = false;
    // Notes the window's first paint and returns false, so the window still handles the event
    // itself.
    class Painted : public QObject
    {
    public:
        explicit Painted(bool *flag) : m_flag(flag) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                *m_flag = true;
            return false;
        }
        bool *m_flag;
    } watch(&painted);
    window.installEventFilter(&watch);
    window.show();
    // The window is shown, but the event loop has not run since, so it has not yet been noted as
    // painted by the filter's flag being waited on; the checks below are made at this moment,
    // before any wait.
    va()->becomeActive();
    EXPECT_TRUE(VirIvovurere::isIdle()) << "the stores were read before the first paint";
    EXPECT_FALSE(va()->sessionId().isEmpty()) << "the session begins at once";
    EXPECT_EQ(server.countOf(kPath), 0);
    // This wait runs the event loop, which lets the paint happen and the delayed work start after
    // it.
    WAIT_FOR(server.countOf(kPath) > 0);
    EXPECT_TRUE(painted);
    settle();

    // Later activations have had their paint: the work is queued at once.
    const int sent = server.countOf(kPath);
    va()->becomeActive();
    // Checked straight after the call: with the first paint past, the work is already queued
    // without the event loop running.
    EXPECT_FALSE(VirIvovurere::isIdle());
    settle();
    EXPECT_EQ(server.countOf(kPath), sent + 1);
}

TEST_F(AnalyticsFacadeTest, SessionIdsAreNewAtEveryActivation)
{
    start();
    // Neither activation is followed by settle(): the session id is set inside the call and does
    // not wait for the worker.
    va()->becomeActive();
    const QString first = va()->sessionId();
    va()->becomeActive();
    const QString second = va()->sessionId();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}$").match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, second);
}

// Only one page can be open at a time. A begin replaces the open one without recording it, and an
// end records and closes whatever is open.
TEST_F(AnalyticsFacadeTest, PagesAreRecordedByTheLastBegin)
{
    start();
    va()->becomeActive();
    settle();

    // An end without a begin records nothing.
    VirIvovurere::endLogPageView("guessPage");
    settle();
    EXPECT_EQ(stored<ActivityLog>("MA_ACTIVITY_INFO"), 0);

    // Two begins and one end: one record, named by the second begin.
    VirIvovurere::beginLogPageView("activityPage");
    VirIvovurere::beginLogPageView("stagePage");
    // The name given here is not the open page's, and the record must still say "stagePage": the
    // end does not use its argument for the name.
    VirIvovurere::endLogPageView("activityPage");
    settle();
    const auto records = VirIvovurere::findArchiveWithKey<ActivityLog>("MA_ACTIVITY_INFO");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]->activities, "stagePage");
    EXPECT_EQ(records[0]->sessionId, va()->sessionId());
    // The field holds the session's date as formatted text, not the time at which the page was
    // opened.
    EXPECT_EQ(records[0]->startMillis, MAGlobal::formatYMD(va()->sessionDate()));
    EXPECT_EQ(records[0]->productKey, kKey);
    EXPECT_GE(records[0]->duration, 0);
    // The open page is forgotten with its end, so the next end finds nothing to record.
    EXPECT_TRUE(va()->pageName().isNull());

    // A second end has nothing open.
    VirIvovurere::endLogPageView("stagePage");
    settle();
    EXPECT_EQ(stored<ActivityLog>("MA_ACTIVITY_INFO"), 1);
}

// Leaving the foreground records the open page; the screen's own end that arrives later must not
// record it again.
TEST_F(AnalyticsFacadeTest, ResigningActiveClosesTheOpenPage)
{
    start();
    va()->becomeActive();
    VirIvovurere::beginLogPageView("rankingPage");
    va()->resignActive();
    settle();
    EXPECT_EQ(stored<ActivityLog>("MA_ACTIVITY_INFO"), 1);

    VirIvovurere::endLogPageView("rankingPage");
    settle();
    EXPECT_EQ(stored<ActivityLog>("MA_ACTIVITY_INFO"), 1);
}

// The begin and the end match, but without start() and an activation there is no session to file
// the page under.
TEST_F(AnalyticsFacadeTest, PageEndsWithoutASessionRecordNothing)
{
    VirIvovurere::beginLogPageView("searchPage");
    VirIvovurere::endLogPageView("searchPage");
    settle();
    EXPECT_EQ(stored<ActivityLog>("MA_ACTIVITY_INFO"), 0);
}

// The two events without attributes give an empty text, and the other two give JSON that parses
// back to what was passed.
TEST_F(AnalyticsFacadeTest, EventAttributesAreStoredAsPrettyJsonText)
{
    start();
    VirIvovurere::event("loginButton");
    VirIvovurere::event("applyButton", QVariantMap{});
    VirIvovurere::event("searchButton", QVariantMap{{"searchContent", ""}});
    VirIvovurere::event("activityEntry", QVariantMap{{"type", "activity"}});
    settle();

    const auto events = VirIvovurere::findArchiveWithKey<MAEventLog>("MA_EVENT_INFO");
    // The records come back in the order the events were made, which the indexes below rely on.
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0]->event, "loginButton");
    EXPECT_EQ(events[0]->attributes, "");
    // A null QString also equals "", so the comparison above cannot tell the two apart.
    EXPECT_FALSE(events[0]->attributes.isNull());
    EXPECT_EQ(events[1]->attributes, "") << "an empty dictionary gives the empty text";
    const QString search = events[2]->attributes;
    EXPECT_TRUE(search.contains('\n')) << "pretty-printed";
    // Parsed before it is compared, so that spacing and line breaks do not matter.
    EXPECT_EQ(QJsonDocument::fromJson(search.toUtf8()).object(), (QJsonObject{{"searchContent", ""}}));
    EXPECT_EQ(QJsonDocument::fromJson(events[3]->attributes.toUtf8()).object(),
              (QJsonObject{{"type", "activity"}}));
    for (const auto &e : events) {
        EXPECT_EQ(e->num, 1);
        EXPECT_EQ(e->productKey, kKey);
    }
    EXPECT_EQ(server.countOf(kPath), 0) << "policy 1 only stores";
}

// Follows the same records through three failed sends to one that works. Each activation adds a
// device record, while the single event and page must be neither lost nor doubled.
TEST_F(AnalyticsFacadeTest, ServerDownKeepsEverythingUntilOneLaterFlushSendsItOnce)
{
    server.clearScripts();
    server.on("POST", kPath, FakeServer::Reply::json(QJsonObject{}, 500));
    start();
    va()->becomeActive();
    VirIvovurere::event("betButton");
    VirIvovurere::beginLogPageView("guessPage");
    VirIvovurere::endLogPageView("guessPage");
    va()->becomeActive();
    settle();
    // Two activations, two failed requests. The second one had the event and the page with it, and
    // both are still stored.
    EXPECT_EQ(server.countOf(kPath), 2);
    EXPECT_EQ(stored<MAClientData>("MA_CLIENT_DATA"), 2);
    EXPECT_EQ(stored<MAEventLog>("MA_EVENT_INFO"), 1);
    EXPECT_EQ(stored<ActivityLog>("MA_ACTIVITY_INFO"), 1);
    // Kept on disk, for a launch that follows a crash.
    EXPECT_EQ(onDisk("MA_CLIENT_DATA").size(), 2);
    EXPECT_EQ(onDisk("MA_EVENT_INFO").size(), 1);
    EXPECT_EQ(onDisk("MA_ACTIVITY_INFO").size(), 1);

    // No server at all: the same.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 closedPort = closed.serverPort();
    // Listening and closing again gives a port number on which nothing answers, so the connection
    // itself fails.
    closed.close();
    MAGlobal::setBaseURL(QStringLiteral("http://127.0.0.1:%1/ZuriveVirovadid").arg(closedPort));
    va()->becomeActive();
    settle();
    // The third activation added its own device record. Its request went to the closed port, so
    // the fake server's count stays at 2.
    EXPECT_EQ(stored<MAClientData>("MA_CLIENT_DATA"), 3);
    EXPECT_EQ(stored<MAEventLog>("MA_EVENT_INFO"), 1);
    MAGlobal::setBaseURL(server.baseUrl("ZuriveVirovadid"));

    server.clearScripts();
    server.on("POST", kPath, FakeServer::Reply::json(QJsonObject{{"code", "10000"}}));
    va()->becomeActive();
    settle();
    // The two failed requests and this one: everything that was kept fits into a single batch.
    ASSERT_EQ(server.countOf(kPath), 3);
    const QJsonObject body = lastBody();
    // Three device records kept from the failures and the one made by this activation.
    EXPECT_EQ(count(body, "clientData"), 4);
    EXPECT_EQ(count(body, "eventInfo"), 1);
    EXPECT_EQ(count(body, "activityInfo"), 1);
    for (const char *key : {"MA_CLIENT_DATA", "MA_ACTIVITY_INFO", "MA_EVENT_INFO"})
        EXPECT_FALSE(kept(key)) << key;

    // Sent once: the next activation carries only its own device record.
    va()->becomeActive();
    settle();
    ASSERT_EQ(server.countOf(kPath), 4);
    EXPECT_EQ(count(lastBody(), "clientData"), 1);
    EXPECT_EQ(count(lastBody(), "eventInfo"), 0);
}

// A reply that trickles on for ever, or brings more than the bound, is ended
// there: the flush fails and keeps its records for the next one.
TEST_F(AnalyticsFacadeTest, AReplyPastItsBoundOrDeadlineFailsTheFlushAndKeepsTheRecords)
{
    // Both replies open with "{" and go on with spaces, so they stay unfinished JSON however long
    // they run.
    struct Case
    {
        const char *name;
        FakeServer::Reply reply;
        int deadlineMs; // 0: the default's 90 s
    };
    // The bound's case first: only its bound ends it. Its pieces are paced
    // so that the client tells its progress as it reads.
    const Case cases[] = {
        {"a reply past the bound",
         FakeServer::Reply::text("{", 200, "application/json").streamed(QByteArray(64 * 1024, ' '), -1, 5),
         0},
        {"a reply that never ends",
         FakeServer::Reply::text("{", 200, "application/json").streamed(" ", -1, 20), 300},
    };
    start();
    int records = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.deadlineMs > 0)
            AppConfig::setOverride("net/call_deadline_ms", c.deadlineMs);
        server.clearScripts();
        server.on("POST", kPath, c.reply);
        // The server's counts run on through both cases, so each case compares with the values it
        // started from.
        const int cut = server.streamsCut();
        const int sent = server.countOf(kPath);
        VirIvovurere::event("betButton");
        va()->becomeActive();
        // Each round adds one event and one device record and sends neither successfully, so both
        // stores hold 1 after the first round and 2 after the second.
        ++records;
        settle();
        // The server may notice the closed connection a little after the client has given up, so
        // this is waited for and not just checked.
        WAIT_FOR(server.streamsCut() == cut + 1);
        EXPECT_EQ(server.countOf(kPath), sent + 1) << "one batch, failed";
        EXPECT_EQ(stored<MAClientData>("MA_CLIENT_DATA"), records);
        EXPECT_EQ(stored<MAEventLog>("MA_EVENT_INFO"), records);
    }
}

// A large backlog is cut into requests of at most kFlushBatch events, all sent by the one
// activation.
TEST_F(AnalyticsFacadeTest, ManyStoredRecordsGoInBatchesOldestFirst)
{
    start();
    // Two full batches and five more, which makes three requests ending with a short one.
    const int events = int(VirIvovurere::kFlushBatch) * 2 + 5;
    for (int i = 0; i < events; ++i)
        VirIvovurere::event(QStringLiteral("e%1").arg(i));
    // Under policy 1 the events are only stored here; the activation below sends them.
    settle();
    va()->becomeActive();
    settle();

    const auto bodies = server.requestsTo(kPath);
    ASSERT_EQ(bodies.size(), 3);
    const QJsonObject first = bodies[0].json.toObject();
    EXPECT_EQ(count(first, "eventInfo"), VirIvovurere::kFlushBatch);
    // The activation's single device record goes with the first batch, and the last one must not
    // repeat it.
    EXPECT_EQ(count(first, "clientData"), 1);
    EXPECT_EQ(first.value("eventInfo").toArray().first().toObject().value("event"), "e0");
    EXPECT_EQ(count(bodies[1].json.toObject(), "eventInfo"), VirIvovurere::kFlushBatch);
    const QJsonObject last = bodies[2].json.toObject();
    EXPECT_EQ(count(last, "eventInfo"), 5);
    EXPECT_EQ(count(last, "clientData"), 0);
    // The first event sent was e0; the last one here has the highest number, so nothing was cut
    // off at the end.
    EXPECT_EQ(last.value("eventInfo").toArray().last().toObject().value("event"),
              QStringLiteral("e%1").arg(events - 1));
    EXPECT_FALSE(kept("MA_EVENT_INFO"));
}

TEST_F(AnalyticsFacadeTest, CrashRecordIsWrittenAtOnceAndSentAtTheNextActivation)
{
    VirIvovurere::bindUID("wangwu");
    start();
    // There is no settle() before the next check: a process that is crashing cannot wait for the
    // worker.
    va()->saveErrorLog("vector::_M_range_check", {"0 kerav 0x1", "1 kerav 0x2"});
    // On disk before anything else runs.
    EXPECT_EQ(onDisk("MA_ERROR_INFO").size(), 1);
    const auto crashes = VirIvovurere::findArchiveWithKey<ErrorLog>("MA_ERROR_INFO");
    ASSERT_EQ(crashes.size(), 1);
    EXPECT_EQ(crashes[0]->title, "vector::_M_range_check");
    // The title is the first line and each frame follows on a line of its own.
    EXPECT_EQ(crashes[0]->stacktrace, "vector::_M_range_check\n0 kerav 0x1\n1 kerav 0x2");
    EXPECT_EQ(crashes[0]->isfix, 0);
    EXPECT_EQ(crashes[0]->userIdentifier, "wangwu");
    EXPECT_EQ(crashes[0]->deviceId, MAUUID::uuid());

    // The crash is sent in the same request as the activation's own device record.
    va()->becomeActive();
    settle();
    ASSERT_EQ(server.countOf(kPath), 1);
    EXPECT_EQ(count(lastBody(), "errorInfo"), 1);
    EXPECT_EQ(count(lastBody(), "clientData"), 1);
    EXPECT_FALSE(kept("MA_ERROR_INFO"));
}

// The crash comes while the worker waits for the server's answer. It must be written without
// waiting, and it must survive the clearing that follows the answer.
TEST_F(AnalyticsFacadeTest, CrashDuringAFlushNeitherWaitsNorIsLost)
{
    server.clearScripts();
    // The upload's answer is held until the checks below are done.
    server.on("POST", kPath, FakeServer::Reply::json(QJsonObject{{"code", "10000"}}).untilReleased());
    start();
    va()->becomeActive();
    // Once the request has arrived, the worker is known to be in the middle of the upload.
    WAIT_FOR(server.countOf(kPath) == 1);

    // The upload does not hold the store while it waits, so the crash is
    // stored at once, and the call returns with the answer still held.
    ASSERT_TRUE(MAArchive::lock().tryLock()) << "the upload holds the store";
    // Given back at once, so that the crash below meets a free store; the held one has a test of
    // its own.
    MAArchive::lock().unlock();
    va()->saveErrorLog("boom", {});
    // The held answer is still waiting after the call, which shows that the crash did not need it.
    EXPECT_EQ(server.waitingReplies(), 1) << "the crash path waited for the upload";
    EXPECT_FALSE(VirIvovurere::isIdle()) << "the upload should still be in flight";

    ASSERT_TRUE(server.releaseWhenWaiting());
    settle();
    // The device record was in the upload and is removed. The crash was stored later, so emptying
    // every store after a success would lose it.
    EXPECT_FALSE(kept("MA_CLIENT_DATA"));
    EXPECT_EQ(stored<ErrorLog>("MA_ERROR_INFO"), 1) << "the flush removed only what it sent";
    EXPECT_EQ(onDisk("MA_ERROR_INFO").size(), 1);
}

// Another thread holds the store's lock during the crash. The call must not wait for it, because a
// crashed process might wait for ever.
TEST_F(AnalyticsFacadeTest, CrashWhileTheStoreIsHeldElsewhereIsStillKept)
{
    start();
    va()->saveErrorLog("earlier", {});
    // The first semaphore tells this thread that the lock is taken; the second tells the holder to
    // let it go.
    QSemaphore held;
    QSemaphore release;
    std::unique_ptr<QThread> holder(QThread::create([&] {
        QMutexLocker lock(&MAArchive::lock());
        held.release();
        release.acquire();
    }));
    holder->start();
    // Without this the crash could be stored before the other thread had the lock, and the test
    // would show nothing.
    held.acquire();
    // The lock is released only further down, so a call that waited for it would hang the test
    // here.
    va()->saveErrorLog("boom", {});
    EXPECT_EQ(onDisk("MA_ERROR_INFO").size(), 2);
    release.release();
    // The store is read through the facade only after the holder has ended and freed the lock.
    holder->wait();
    const auto crashes = VirIvovurere::findArchiveWithKey<ErrorLog>("MA_ERROR_INFO");
    // The second record was written while the lock was held elsewhere, so a copy in memory could
    // still hold only the first.
    ASSERT_EQ(crashes.size(), 2) << "the store is read again from its file";
    EXPECT_EQ(crashes[1]->title, "boom");
}

TEST_F(AnalyticsFacadeTest, UncaughtExceptionStoresACrashRecordBeforeTheProcessEnds)
{
    // The child must share this test's app root, so it is forked, not re-run.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The "fast" style forks the child from this process; the setting is global and is put back
    // below.
    GTEST_FLAG_SET(death_test_style, "fast");
    start();
    // An exception leaving a noexcept function ends in std::terminate, so the test framework
    // cannot catch it first. The empty pattern accepts whatever the child prints.
    EXPECT_DEATH(([]() noexcept { raise("analytics death test"); })(), "");
    GTEST_FLAG_SET(death_test_style, style);
    // The record was made in the child, so this process can see it only in the file.
    const QJsonArray crashes = onDisk("MA_ERROR_INFO");
    ASSERT_EQ(crashes.size(), 1);
    EXPECT_EQ(crashes[0].toObject().value("title"), "analytics death test");
    // The frames differ from machine to machine; only the title line and the break after it are
    // fixed.
    EXPECT_TRUE(crashes[0].toObject().value("stacktrace").toString().startsWith("analytics death test\n"));
}

// With policy 0 a record does not wait for an activation, and one that cannot be sent is dropped
// instead of kept.
TEST_F(AnalyticsFacadeTest, OtherPoliciesSendEachRecordAtOnceAndDropFailures)
{
    start(0);
    va()->becomeActive();
    settle();
    ASSERT_EQ(server.countOf(kPath), 1) << "the device record goes at once; the stores are empty";
    EXPECT_EQ(count(lastBody(), "clientData"), 1);

    VirIvovurere::beginLogPageView("guessDetailPage");
    VirIvovurere::endLogPageView("guessDetailPage");
    settle();
    ASSERT_EQ(server.countOf(kPath), 2);
    const QJsonObject body = lastBody();
    EXPECT_EQ(count(body, "activityInfo"), 1);
    // The page goes alone: the other three groups add up to nothing.
    EXPECT_EQ(count(body, "clientData") + count(body, "errorInfo") + count(body, "eventInfo"), 0);

    server.clearScripts();
    server.on("POST", kPath, FakeServer::Reply::json(QJsonObject{}, 500));
    VirIvovurere::event("shareButton");
    VirIvovurere::beginLogPageView("guessPage");
    VirIvovurere::endLogPageView("guessPage");
    settle();
    // The two requests from before, and one each for the event and the page, both answered with
    // 500.
    EXPECT_EQ(server.countOf(kPath), 4);
    for (const char *key : {"MA_CLIENT_DATA", "MA_ACTIVITY_INFO", "MA_EVENT_INFO"})
        EXPECT_FALSE(kept(key)) << key;
}

// The whole body is encrypted and then written as base64, and a header tells the server so.
// Decrypting it must give the same JSON as a plain flush.
TEST_F(AnalyticsFacadeTest, EncryptedFlushDecryptsWithTheConfiguredKey)
{
    VirIvovurere::setEncryptEnabled(true);
    start();
    va()->becomeActive();
    settle();
    ASSERT_EQ(server.countOf(kPath), 1);
    const auto req = server.requestsTo(kPath).first();
    EXPECT_EQ(req.header("isEncryption"), "1");
    // Undone in reverse order: base64 first, then AES.
    const QByteArray json = MAEncryption::AES128DecryptWithKey(QByteArray::fromBase64(req.body),
                                                               "qwtrzbvnhgfejcpx", "5816471581647100");
    EXPECT_EQ(QJsonDocument::fromJson(json).object().value("clientData").toArray().size(), 1);
}

// An empty product key and an empty address are each enough to refuse the start, and neither
// leaves a server address behind.
TEST_F(AnalyticsFacadeTest, RefusedStartSendsNothing)
{
    VirIvovurere::startWithAppkey("", 1, server.baseUrl("ZuriveVirovadid"));
    VirIvovurere::startWithAppkey(kKey, 1, "");
    EXPECT_TRUE(MAGlobal::getBaseURL().isEmpty());
    // Storing does not depend on a start that was accepted, so the event is kept although there is
    // nowhere to send it.
    VirIvovurere::event("loginButton");
    settle();
    EXPECT_EQ(stored<MAEventLog>("MA_EVENT_INFO"), 1) << "events are still kept";
    EXPECT_EQ(server.requests().size(), 0);
}

// With the setting off each way of recording is tried: an activation, an event, a page and a
// crash. None may leave a file or a request.
TEST_F(AnalyticsFacadeTest, SwitchedOffRecordsAndSendsNothing)
{
    AppConfig::setOverride("analytics/enabled", "false");
    start();
    va()->becomeActive();
    VirIvovurere::event("loginButton");
    VirIvovurere::beginLogPageView("searchPage");
    VirIvovurere::endLogPageView("searchPage");
    va()->saveErrorLog("boom", {});
    settle();
    // The worker being idle is not enough: work waiting in the event loop must get its turn too
    // before the zeros mean anything.
    test::drainEvents();
    EXPECT_EQ(server.requests().size(), 0);
    for (const char *key : {"MA_CLIENT_DATA", "MA_ACTIVITY_INFO", "MA_ERROR_INFO", "MA_EVENT_INFO"})
        EXPECT_FALSE(kept(key)) << key;
}

// Started without an address, the facade builds one from the host and port settings, and it must
// match the one the other tests pass in.
TEST_F(AnalyticsFacadeTest, DefaultServerComesFromTheSettings)
{
    AppConfig::setOverride("analytics/host", "127.0.0.1");
    // The fake server's own port goes into the setting, so the activation below can really reach
    // it.
    AppConfig::setOverride("analytics/port", QString::number(server.port()));
    VirIvovurere::startWithAppkey(kKey, 1);
    EXPECT_EQ(MAGlobal::getBaseURL(), server.baseUrl("ZuriveVirovadid"));
    va()->becomeActive();
    settle();
    EXPECT_EQ(server.countOf(kPath), 1);
}

// The test only posts the notice; clearing the user is the facade's own doing.
TEST_F(AnalyticsFacadeTest, LogoutUnbindsTheUser)
{
    start();
    VirIvovurere::bindUID("zhaoliu");
    NotificationCenter::defaultCenter().postNotification(Notices::kExitApp);
    EXPECT_EQ(MAGlobal::getUID(), "");
    va()->becomeActive();
    settle();
    // The device record is still sent after the logout, with an empty user in it.
    EXPECT_EQ(lastBody().value("clientData").toArray().first().toObject().value("userIdentifier"), "");
}

// The id lives in the keychain, where later runs find it again. These tests need neither the
// facade nor a server.
TEST(AnalyticsDeviceIdTest, DeviceIdIsCreatedOnceAndKept)
{
    const QString first = MAUUID::uuid();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$")
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    EXPECT_EQ(MAUUID::uuid(), first);
    // What a later run reads: the keychain item itself.
    EXPECT_EQ(Keychain::passwordForService("com.quarlen.mob.analytics", "ma_uuid"), first);

    // An emptied item counts as missing: a new id is made in its place, and the earlier one is not
    // brought back from memory.
    ASSERT_TRUE(Keychain::setPassword("", "com.quarlen.mob.analytics", "ma_uuid"));
    const QString replaced = MAUUID::uuid();
    EXPECT_EQ(replaced.size(), 36);
    EXPECT_NE(replaced, first);
    EXPECT_EQ(MAUUID::uuid(), replaced);
}

// Eight threads ask at the same time and must all get one id; if two made their own, the set below
// would hold more than one.
TEST(AnalyticsDeviceIdTest, ConcurrentFirstCallsAgree)
{
    // Sized before the threads start, and each writes only its own element, so the results need no
    // lock.
    std::vector<QString> ids(8);
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t i = 0; i < ids.size(); ++i)
        threads.emplace_back(QThread::create([&ids, i] { ids[i] = MAUUID::uuid(); }));
    // Started only after all have been created, which brings the calls closer together.
    for (auto &t : threads)
        t->start();
    // The results may be read only after every thread has ended.
    for (auto &t : threads)
        t->wait();
    EXPECT_EQ(std::set<QString>(ids.begin(), ids.end()).size(), 1u);
}

TEST(AnalyticsDeviceFactsTest, ResolutionIsPixelsOfTheScreen)
{
    // Two whole numbers with an "x" between them; the values depend on the machine, so only the
    // form is checked.
    const QString resolution = MAGlobal::getResolution();
    EXPECT_TRUE(QRegularExpression("^\\d+x\\d+$").match(resolution).hasMatch()) << resolution.toStdString();
    EXPECT_TRUE(MAGlobal::getISP().isNull()) << "no carrier on this platform";
}
