#pragma once

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrlQuery>

namespace kerav::test {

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
class FakeServer : public QAbstractHttpServer
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        int delayMs = 0;
        // Honour "Range: bytes=N-" with 206 and the rest of the body.
        bool ranges = false;
        // Send the headers (with the full length) and only this many body
        // bytes, then close the connection: an interrupted transfer.
        qint64 dropAfter = -1;

        static Reply json(const QJsonValue &value, int status = 200);
        static Reply text(const QByteArray &body, int status = 200,
                          const QByteArray &contentType = "text/plain; charset=utf-8");
        // A file under tests/data/, sent as application/json.
        static Reply dataFile(const QString &name, int status = 200);
        // A redirect to location (absolute, or a path on this server).
        static Reply redirect(int status, const QString &location);

        Reply &header(const QByteArray &name, const QByteArray &value);
        Reply &cookie(const QByteArray &name, const QByteArray &value, const QByteArray &path = "/");
        Reply &delay(int ms);
        Reply &acceptRanges();
        Reply &dropAfterBytes(qint64 bytes);
    };

    struct Part
    {
        QString name;
        QString fileName;
        QString contentType;
        QByteArray data;
    };

    struct Request
    {
        QString method;  // "GET", "POST", ...
        QString path;    // decoded, with any ";..." parameters
        QString rawPath; // as it came on the wire
        QString rawQuery;
        QUrlQuery query;
        QList<QPair<QByteArray, QByteArray>> headers;
        QHash<QString, QString> cookies;
        QByteArray body;
        QJsonValue json;   // the body parsed when it is JSON, else undefined
        QList<Part> parts; // multipart/form-data parts, in order

        // First header of that name (case-insensitive); empty when missing.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    explicit FakeServer(QObject *parent = nullptr);
    ~FakeServer() override;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/" followed by the context path.
    QString baseUrl(const QString &contextPath = QString()) const;

    void on(const QString &method, const QString &path, const Reply &reply);
    void on(const QString &method, const QString &path, const QList<Reply> &sequence);
    void clearScripts();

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
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Script
    {
        QList<Reply> replies;
        int next = 0;
    };
    Reply takeReply(const QString &method, const QString &path);
    void respond(const Reply &reply, const Request &request, QTcpSocket *socket);

    quint16 m_port = 0;
    QHash<QString, Script> m_scripts; // "METHOD path"
    QList<Request> m_requests;
};

} // namespace kerav::test
