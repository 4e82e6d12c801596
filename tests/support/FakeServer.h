#pragma once

#include "http/LocalHttpServer.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

namespace kerav::test {

using http::HttpReply;
using http::HttpRequest;
using http::LocalHttpServer;

// A scripted HTTP server on 127.0.0.1 (a free port) for tests and benchmarks.
//
//   FakeServer server;                       // listens at once
//   server.on("POST", "/kvr/mobilelogin",
//             FakeServer::Reply::json(QJsonObject{{"id", 1234}})
//                 .cookie("nsid", "abc"));
//   qputenv("KERAV_REST_BASE", server.baseUrl("kvr/").toUtf8());
//   ... run the code under test, wait on the event loop ...
//   const auto reqs = server.requestsTo("/kvr/mobilelogin");
//   EXPECT_EQ(reqs.at(0).json["username"], "u");
//
// Scripts are keyed by method ("GET", "POST", ... or "*" for any) and path.
// The path is compared decoded and without ";..." parameters, so
// "/api/smessage;nsid=x" matches the script for "/api/smessage"; the query is
// not part of the key. A script is a sequence of replies: each request takes
// the next one and the last one repeats. A request with no script gets 404
// with the body {"msg":"no script"}. Every request is recorded, scripted or not.
// Listening, port() and baseUrl() and the sending of replies are
// LocalHttpServer's, shared with the sample server.
class FakeServer : public LocalHttpServer
{
    Q_OBJECT
public:
    // HttpReply's makers, and replies made from the files under tests/data/.
    struct Reply : HttpReply
    {
        Reply() = default;
        Reply(const HttpReply &reply) // NOLINT(google-explicit-constructor): a reply is a reply
            : HttpReply(reply)
        {}
        // A file under tests/data/, sent as JSON.
        static Reply dataFile(const QString &name, int status = 200);
    };
    using Part = HttpRequest::Part;
    using Request = HttpRequest;

    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    void on(const QString &method, const QString &path, const Reply &reply);
    void on(const QString &method, const QString &path, const QList<Reply> &sequence);
    void clearScripts();
    // The next request to the path gets its scripted reply only after ms: a
    // slow answer planted in a script made elsewhere (a reply's own delay()
    // does it where the test writes the script).
    void delayNext(const QString &method, const QString &path, int ms);
    // The next request to the path gets its scripted reply only at
    // releaseWaiting(), as a reply made untilReleased() does.
    void holdNext(const QString &method, const QString &path);
    // Waits until count held replies wait (their requests have come), then
    // sends every one waiting; false when they did not come.
    [[nodiscard]] bool releaseWhenWaiting(int count = 1);

    // Sends one request through the app's HTTP client and waits for its
    // answer. The client's network thread handles its work in order, so an
    // abort queued before it is done by then: a test that aborts transfers
    // calls this last, and nothing of them is left when the process exits.
    void settleClient();

    const QList<Request> &requests() const { return m_requests; }
    QList<Request> requestsTo(const QString &path, const QString &method = QStringLiteral("*")) const;
    int countOf(const QString &path, const QString &method = QStringLiteral("*")) const;
    void clearRequests();

    // Bytes of a file under tests/data/.
    static QByteArray readDataFile(const QString &name);
    static QString dataPath(const QString &name);

    // Exposed for the multipart reader's own tests.
    static QList<Part> parseMultipart(const QByteArray &contentType, const QByteArray &body);

signals:
    void requestReceived(const QString &method, const QString &path);

protected:
    HttpReply replyTo(const Request &request) override;

private:
    struct Script
    {
        QList<Reply> replies;
        int next = 0;
    };
    Reply takeReply(const QString &method, const QString &path);

    QHash<QString, Script> m_scripts; // "METHOD path"
    QHash<QString, int> m_delays;     // "METHOD path" -> ms (-1: held), for the next request
    QList<Request> m_requests;
};

// No request of the app's request layer is on its way or waiting for its
// answer to be handled: what the code sent has reached the server and been
// answered. A test that counts what was sent (nothing, or nothing more)
// waits for this first.
bool nothingInFlight();

} // namespace kerav::test
