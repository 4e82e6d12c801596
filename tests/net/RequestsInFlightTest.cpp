// The request layer's count of requests in flight, which the screens tool
// waits on: a request counts from its send until its block has answered,
// on every path, and never after.
#include "support/NetTest.h"

#include "net/NetworkAccess.h"

#include <QDir>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

class RequestsInFlight : public NetTest
{};

} // namespace

TEST_F(RequestsInFlight, ARequestCountsUntilItsBlockHasAnswered)
{
    server->on("GET", "/kvr/slow", Reply(HttpReply::json(QJsonObject{{"ok", 1}}).delay(300)));
    ASSERT_EQ(NetworkAccess::requestsInFlight(), 0);
    int inBlock = -1;
    bool answered = false;
    VNetworkFramework::create(ServerURL::getServerURL() + QStringLiteral("slow"))
        ->startRequestToServer("GET", QJsonValue(), [&](const QJsonValue &, const OptionalNetworkError &) {
            inBlock = NetworkAccess::requestsInFlight();
            answered = true;
        });
    EXPECT_GT(NetworkAccess::requestsInFlight(), 0);
    WAIT_FOR(answered);
    // A block that starts the next request would keep the app busy.
    EXPECT_GT(inBlock, 0);
    EXPECT_EQ(NetworkAccess::requestsInFlight(), 0);
}

TEST_F(RequestsInFlight, FailuresAndCancelsLeaveNothingCounted)
{
    server->on("GET", "/kvr/gone", Reply(HttpReply::json(QJsonObject{}, 500)));
    server->on("GET", "/kvr/late", Reply(HttpReply::json(QJsonObject{}).delay(2000)));
    Answers failed;
    VNetworkFramework::create(ServerURL::getServerURL() + QStringLiteral("gone"))
        ->startRequestToServer("GET", QJsonValue(), failed.block());
    Answers cancelled;
    auto context = std::make_unique<QObject>();
    VNetworkFramework::create(ServerURL::getServerURL() + QStringLiteral("late"))
        ->cancelWith(context.get())
        ->startRequestToServer("GET", QJsonValue(), cancelled.block());
    Answers unreadable;
    VNetworkFramework::create(ServerURL::getFormUploadFileURL())
        ->uploadSingleFileWithBinary(QDir::temp().filePath(QStringLiteral("no-such-file.png")),
                                     unreadable.block());
    context.reset();

    ASSERT_TRUE(failed.wait());
    ASSERT_TRUE(cancelled.wait());
    ASSERT_TRUE(unreadable.wait());
    EXPECT_TRUE(failed.error && cancelled.error && unreadable.error);
    EXPECT_EQ(NetworkAccess::requestsInFlight(), 0);
}
