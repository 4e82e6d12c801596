// The HTTP core under clients that misbehave: idle connections, too many of
// them, and heads that frame the body two ways.
#include "http/HttpRequest.h"
#include "http/LocalHttpServer.h"
#include "support/Wait.h"

#include <QJsonObject>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;
using namespace kerav::test;
using kerav::http::HttpReply;
using kerav::http::HttpRequest;

namespace {

// Answers "/hold" once released, anything else at once.
class Server : public http::LocalHttpServer
{
protected:
    HttpReply replyTo(const HttpRequest &request) override
    {
        HttpReply reply = HttpReply::json(QJsonObject{{QStringLiteral("path"), request.path}});
        if (request.path == QLatin1String("/hold"))
            reply.untilReleased();
        return reply;
    }
};

std::unique_ptr<QTcpSocket> connectTo(const Server &server)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), server.port());
    EXPECT_TRUE(waitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
    return socket;
}

// The status of the reply to what was sent, read once its head is in.
int statusOf(QTcpSocket &socket, QByteArray *answer = nullptr)
{
    QByteArray read;
    const bool headIn = waitUntil([&] {
        read += socket.readAll();
        return read.contains("\r\n\r\n") || socket.state() == QAbstractSocket::UnconnectedState;
    });
    if (answer)
        *answer = read;
    if (!headIn || !read.startsWith("HTTP/1.1 "))
        return 0;
    return read.mid(9, 3).toInt();
}

bool closed(const QTcpSocket &socket)
{
    return socket.state() == QAbstractSocket::UnconnectedState;
}

TEST(HttpCoreTest, AnIdleConnectionClosesButOneAwaitingItsReplyStays)
{
    Server server;
    EXPECT_EQ(server.idleTimeout(), http::LocalHttpServer::kIdleTimeoutMs);
    // Asked, its reply held back by the server.
    auto waiting = connectTo(server);
    waiting->write("GET /hold HTTP/1.1\r\nHost: a\r\n\r\n");
    WAIT_FOR(server.waitingReplies() == 1);
    server.setIdleTimeout(50);
    // Made later and silent: once it is closed, the first one's time has come too.
    auto silent = connectTo(server);
    WAIT_FOR(closed(*silent));
    EXPECT_FALSE(closed(*waiting));
    server.releaseWaiting();
    EXPECT_EQ(statusOf(*waiting), 200);
    // Answered, it falls idle and goes too.
    WAIT_FOR(closed(*waiting));
    WAIT_FOR(server.connectionCount() == 0);
}

TEST(HttpCoreTest, PastTheCapTheConnectionIdleLongestMakesRoom)
{
    Server server;
    server.setMaxConnections(2);
    auto first = connectTo(server);
    auto second = connectTo(server);
    WAIT_FOR(server.connectionCount() == 2);
    second->write("GET /a HTTP/1.1\r\nHost: a\r\n\r\n");
    ASSERT_EQ(statusOf(*second), 200);

    auto third = connectTo(server);
    third->write("GET /b HTTP/1.1\r\nHost: a\r\n\r\n");
    EXPECT_EQ(statusOf(*third), 200);
    WAIT_FOR(closed(*first));
    EXPECT_FALSE(closed(*second));
    EXPECT_EQ(server.connectionCount(), 2);
}

TEST(HttpCoreTest, PastTheCapWithEveryReplyAwaitedANewcomerIsTurnedAway)
{
    Server server;
    server.setMaxConnections(1);
    auto waiting = connectTo(server);
    waiting->write("GET /hold HTTP/1.1\r\nHost: a\r\n\r\n");
    WAIT_FOR(server.waitingReplies() == 1);
    auto late = connectTo(server);
    EXPECT_EQ(statusOf(*late), 503);
    WAIT_FOR(closed(*late));
    server.releaseWaiting();
    EXPECT_EQ(statusOf(*waiting), 200);
}

TEST(HttpCoreTest, LengthsThatDisagreeFrameNoBody)
{
    const struct
    {
        const char *headers;
        qint64 length;
    } cases[] = {
        {"", 0},
        {"Content-Length: 3\r\n", 3},
        {"Content-Length: 3\r\ncontent-length: 3\r\n", 3},
        {"Content-Length: 3, 3\r\n", 3},
        {"Content-Length: 3\r\nContent-Length: 5\r\n", -1},
        {"Content-Length: 5\r\nContent-Length: 3\r\n", -1},
        {"Content-Length: 3, 5\r\n", -1},
        {"Content-Length: 3,\r\n", -1},
        {"Content-Length: +3\r\n", -1},
        {"Content-Length: 3 3\r\n", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.headers);
        HttpRequest request;
        ASSERT_TRUE(
            HttpRequest::fromHead(QByteArray("POST /a HTTP/1.1\r\nHost: a\r\n") + c.headers, &request));
        EXPECT_EQ(request.contentLength(), c.length);
    }

    // On the wire: refused, whichever length comes first.
    Server server;
    auto socket = connectTo(server);
    socket->write("POST /a HTTP/1.1\r\nHost: a\r\nContent-Length: 0\r\nContent-Length: 4\r\n\r\nabcd");
    EXPECT_EQ(statusOf(*socket), 400);
}

} // namespace
