#pragma once

#include "http/HttpReply.h"
#include "http/HttpRequest.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;
class QTimer;

namespace kerav::http {

// An HTTP/1.1 server on 127.0.0.1 whose subclass picks the reply to each
// request (replyTo). It reads each request's head, then its body (by
// Content-Length), into an HttpRequest, and sends the reply as the reply
// asks: after its delay, honouring byte ranges, or cut short. A body larger
// than bodyLimit() allows is answered 413 from its head alone and never kept.
// A connection idle for idleTimeout() is closed, unless a reply of its own is
// still to come; past maxConnections() a new one takes the place of the one
// idle longest, or is answered 503 when every one waits on a reply.
// Shared by the tests' fake server and the sample server.
class LocalHttpServer : public QObject
{
    Q_OBJECT
public:
    // Listens at once on the port (0: a free one); port() is 0 when it could not.
    explicit LocalHttpServer(quint16 port = 0, QObject *parent = nullptr);
    ~LocalHttpServer() override;

    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>/" followed by the context path.
    QString baseUrl(const QString &contextPath = QString()) const;
    // Closes the connections of replies sent with holdAfterBytes.
    void dropHeldConnections();
    // Sends the replies made with untilReleased() that are waiting, in the
    // order their requests came; the count of those waiting.
    void releaseWaiting();
    int waitingReplies() const { return int(m_waiting.size()); }
    // Bytes of streamed pieces written so far, and the streams that ended
    // before their last piece because the client went.
    qint64 streamedBytes() const { return m_streamedBytes; }
    int streamsCut() const { return m_streamsCut; }

    // 0: no timeout. A new timeout counts for every connection from now.
    int idleTimeout() const { return m_idleTimeoutMs; }
    void setIdleTimeout(int ms);
    int maxConnections() const { return m_maxConnections; }
    void setMaxConnections(int count) { m_maxConnections = count; }
    int connectionCount() const { return int(m_connections.size()); }

    // The most bytes of a request's head (request line and headers).
    static constexpr qsizetype kMaxHeadBytes = 64 << 10;
    // The most bytes of a refused body read and dropped, so that the client
    // reads the refusal rather than a reset; past it the connection closes.
    static constexpr qint64 kMaxDiscardBytes = 64 << 20;
    static constexpr int kIdleTimeoutMs = 60000;
    // Well under a process's usual 1024 open files (and the 256 of a tight
    // limit), so that a crowd of idle clients never starves the listener.
    static constexpr int kMaxConnections = 100;

protected:
    // Called once per request, on the server's thread.
    virtual HttpReply replyTo(const HttpRequest &request) = 0;
    // The largest body taken for a request with this head (its body still
    // empty), -1 for no bound. A request announcing more is answered with
    // tooLarge() before any of its body is read, and so is a multipart body
    // of more than HttpRequest::kMaxParts parts once read.
    virtual qint64 bodyLimit(const HttpRequest &head) const;
    virtual HttpReply tooLarge(const HttpRequest &head);

private:
    struct Connection
    {
        QByteArray buffer;
        HttpRequest head;
        bool haveHead = false;
        qint64 length = 0;
        // Bytes of a refused body still to be read and dropped.
        qint64 discard = 0;
        bool busy = false;
        bool closing = false;
        // When it was last heard from or written to, in the server's own
        // count of such events: the smallest is the one idle longest.
        quint64 active = 0;
        QTimer *idle = nullptr;
    };
    void accept();
    void touch(QTcpSocket *socket);
    void startIdle(const Connection &c) const;
    void idleTimedOut(QTcpSocket *socket);
    // Whether the connection may be closed for want of activity: no reply of
    // its own is still to come.
    bool mayClose(QTcpSocket *socket, const Connection &c) const;
    // Makes room for one more connection; false when none may go.
    bool makeRoom();
    void drop(QTcpSocket *socket);
    void read(QTcpSocket *socket);
    void serve(QTcpSocket *socket);
    // Reads the head at the front of the connection's buffer; false when the
    // connection was answered and is closing.
    bool takeHead(QTcpSocket *socket, Connection &c);
    void refuse(QTcpSocket *socket, int status, const QByteArray &message);
    void respond(const HttpReply &reply, const HttpRequest &request, QTcpSocket *socket);
    // Writes a streamed reply's pieces as the reply asks, then closes.
    void stream(const HttpReply &reply, QTcpSocket *socket);
    void finish(QTcpSocket *socket);
    // Sends a reply held back on a busy connection, then serves what the
    // connection sent meanwhile.
    void respondLate(const HttpReply &reply, const HttpRequest &request, const QPointer<QTcpSocket> &socket);

    QTcpServer *m_tcp = nullptr;
    quint16 m_port = 0;
    QHash<QTcpSocket *, Connection> m_connections;
    QList<QPointer<QTcpSocket>> m_held;
    int m_idleTimeoutMs = kIdleTimeoutMs;
    int m_maxConnections = kMaxConnections;
    quint64 m_activity = 0;
    struct Waiting
    {
        HttpReply reply;
        HttpRequest request;
        QPointer<QTcpSocket> socket;
    };
    QList<Waiting> m_waiting;
    qint64 m_streamedBytes = 0;
    int m_streamsCut = 0;
};

} // namespace kerav::http
