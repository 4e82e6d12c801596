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

namespace kerav::http {

// An HTTP/1.1 server on 127.0.0.1 whose subclass picks the reply to each
// request (replyTo). It reads each request's head, then its body (by
// Content-Length), into an HttpRequest, and sends the reply as the reply
// asks: after its delay, honouring byte ranges, or cut short. A body larger
// than bodyLimit() allows is answered 413 from its head alone and never kept.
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

    // The most bytes of a request's head (request line and headers).
    static constexpr qsizetype kMaxHeadBytes = 64 << 10;
    // The most bytes of a refused body read and dropped, so that the client
    // reads the refusal rather than a reset; past it the connection closes.
    static constexpr qint64 kMaxDiscardBytes = 64 << 20;

protected:
    // Called once per request, on the server's thread.
    virtual HttpReply replyTo(const HttpRequest &request) = 0;
    // The largest body taken for a request with this head (its body still
    // empty), -1 for no bound. A request announcing more is answered with
    // tooLarge() before any of its body is read.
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
    };
    void accept();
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
