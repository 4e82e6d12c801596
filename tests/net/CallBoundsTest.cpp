// What a call may take: each kind's bound at its edge, one deadline for the
// whole call, an upload's own deadline, and no timer left once it answered.
#include "support/NetTest.h"

#include "platform/AppFolders.h"
#include "platform/ReplyDoor.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>

#include <vector>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Timers of the event loop's own objects, where Qt keeps a single-shot
// timer until its time comes.
int timersAlive()
{
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    int count = 0;
    for (QObject *child : dispatcher->children())
        count += int(dispatcher->registeredTimers(child).size());
    return count;
}

class CallBounds : public NetTest
{};

} // namespace

// A reply of exactly its kind's bound is read; one byte more ends the call,
// whether the length is announced or the body just goes on.
TEST_F(CallBounds, EachKindsBoundHoldsAtItsEdge)
{
    const QString upload = writeTmpFile("a.png", "PNG");
    const QString url = ServerURL::getServerURL() + "edge";
    struct Kind
    {
        const char *name;
        qint64 bound;
        std::function<void(Answers &)> start;
    } kinds[] = {
        {"rest", 16 << 20,
         [url](Answers &a) { VNetworkFramework::create(url)->startRequestToServer("GET", {}, a.block()); }},
        {"chat", 4 << 20,
         [url](Answers &a) {
             VNetworkFramework::create(url)->startRequestToChatServer("POST", QJsonObject{}, a.block());
         }},
        {"an upload's answer", 1 << 20,
         [url, upload](Answers &a) {
             VNetworkFramework::create(url)->uploadSingleFileWithBinary(upload, a.block());
         }},
    };
    for (const Kind &kind : kinds) {
        for (const bool announced : {true, false}) {
            for (const qint64 extra : {0, 1}) {
                SCOPED_TRACE(::testing::Message() << kind.name << (announced ? ", announced" : ", streamed")
                                                  << ", bound + " << extra);
                // JSON of the size wanted: blanks, then the value.
                const QByteArray blanks(kind.bound + extra - 3, ' ');
                server->on("*", rest("edge"),
                           announced ? Reply::text(blanks + "[1]", 200, "application/json")
                                     : Reply::text(blanks, 200, "application/json").streamed("[1]", 1));
                Answers a;
                kind.start(a);
                ASSERT_TRUE(a.wait());
                EXPECT_EQ(a.count, 1);
                if (extra == 0) {
                    EXPECT_FALSE(a.error);
                    EXPECT_EQ(a.json.toArray(), QJsonArray{1});
                } else {
                    ASSERT_TRUE(a.error);
                    EXPECT_EQ(a.error->code, NetworkError::kReplyTooLarge);
                }
            }
        }
    }
}

TEST_F(CallBounds, AThousandCallsLeaveNoTimerBehind)
{
    server->on("GET", rest("x"), Reply::json(QJsonObject{{"ok", 1}}));
    const int before = timersAlive();
    constexpr int kCalls = 1000;
    std::vector<Answers> answers(kCalls);
    for (Answers &a : answers)
        VNetworkFramework::create(ServerURL::getServerURL() + "x")
            ->startRequestToServer("GET", {}, a.block());
    WAIT_FOR(std::all_of(answers.begin(), answers.end(), [](const Answers &a) { return a.count > 0; }));
    drainEvents();
    for (const Answers &a : answers)
        ASSERT_FALSE(a.error);
    // A timer per call would stay for the call deadline, 90 s.
    EXPECT_LT(timersAlive() - before, 50);
    // The door's one timer waits for no deadline of a call gone.
    EXPECT_EQ(ReplyDoor::deadlinesWaiting(), 0);
}

// The calls' deadlines share one timer: a near deadline set after a far one
// still ends its call at its time, and the far call goes on to its answer.
// The deadline setting changed between the two is read anew.
TEST_F(CallBounds, ANearDeadlineAfterAFarOneEndsItsCallFirst)
{
    server->on("GET", rest("far"), Reply::json(QJsonObject{{"ok", 1}}).untilReleased());
    server->on("GET", rest("near"), Reply::json(QJsonObject{{"ok", 1}}).untilReleased());
    // Past the tests' wait cap: a near deadline kept waiting for it fails.
    AppConfig::setOverride("net/call_deadline_ms", 600000);
    Answers far;
    VNetworkFramework::create(ServerURL::getServerURL() + "far")
        ->startRequestToServer("GET", {}, far.block());
    AppConfig::setOverride("net/call_deadline_ms", 200);
    Answers near;
    VNetworkFramework::create(ServerURL::getServerURL() + "near")
        ->startRequestToServer("GET", {}, near.block());
    ASSERT_TRUE(near.wait());
    ASSERT_TRUE(near.error);
    EXPECT_EQ(near.error->code, NetworkError::kTimedOut);
    EXPECT_EQ(far.count, 0);
    // Released once it waits there: released before, it would wait until
    // the client's idle timeout.
    ASSERT_TRUE(waitUntil([&] { return server->countOf(rest("far")) == 1; }));
    server->releaseWaiting();
    ASSERT_TRUE(far.wait());
    EXPECT_EQ(far.count, 1);
    EXPECT_FALSE(far.error);
    EXPECT_EQ(far.json.toObject().value("ok").toInt(), 1);
}

// The deadline counts from the first send: the re-login, the wait for it
// and the repeats all fall within it.
TEST_F(CallBounds, ACallWithALapsingSessionEndsWithinItsOneDeadline)
{
    logIn("zhang", "secret");
    AppConfig::setOverride("net/call_deadline_ms", 600);
    struct Case
    {
        const char *name;
        Reply call;
        Reply login;
    } cases[] = {
        // Each send and login well within the deadline, four sends and
        // three logins past it.
        {"every answer slow", Reply::redirect(302, "/elsewhere").delay(250),
         Reply::json(QJsonObject{{"id", 1234}}).delay(250)},
        // The login never answers while the call waits.
        {"the login held", Reply::redirect(302, "/elsewhere"),
         Reply::json(QJsonObject{{"id", 1234}}).untilReleased()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on("GET", rest("x"), c.call);
        server->on("POST", rest("mobilelogin"), c.login);
        Answers a;
        VNetworkFramework::create(ServerURL::getServerURL() + "x")
            ->startRequestToServer("GET", {}, a.block());
        ASSERT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        ASSERT_TRUE(a.error);
        EXPECT_EQ(a.error->code, NetworkError::kTimedOut);
        EXPECT_LT(server->countOf(rest("x")), 4);
        server->releaseWaiting();
        WAIT_FOR(nothingInFlight());
    }
}

// An upload takes its own deadline: a call's would end a large upload.
TEST_F(CallBounds, AnUploadWaitsForItsOwnDeadlineNotTheCalls)
{
    AppConfig::setOverride("net/call_deadline_ms", 100);
    const QString file = writeTmpFile("b.png", "PNG");
    const QString url = ServerURL::getServerURL() + "upload";
    server->on("POST", rest("upload"), Reply::dataFile("net/upload_two_files.json").delay(600));
    const std::function<void(Answers &)> starts[] = {
        [url, file](Answers &a) {
            VNetworkFramework::create(url)->uploadSingleFileWithBinary(file, a.block());
        },
        [url, file](Answers &a) {
            VNetworkFramework::create(url)->uploadBatchFileToServer(
                {file},
                [block = a.block()](const auto &, const OptionalNetworkError &e) { block(QJsonValue(), e); });
        },
    };
    for (const auto &start : starts) {
        Answers a;
        start(a);
        ASSERT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        EXPECT_FALSE(a.error) << a.error->localizedDescription.toStdString();
    }
}
