/*
 * Serves HTTP on the loopback address, with one entry in m_connections for each accepted socket
 * that is kept. Bytes flow from read() into the entry's buffer; serve() takes a head, waits for
 * its body, gets a reply and hands it to respond(), then goes on with whatever is still buffered.
 * A delayed or waiting reply marks the connection busy and is sent through respondLate(), so
 * replies keep the order of their requests. An entry goes away when its socket disconnects, so
 * deferred code looks it up before answering.
 */
#include "http/LocalHttpServer.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace kerav::http {

namespace {

using Header = QPair<QByteArray, QByteArray>;

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 206:
        return "Partial Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 308:
        return "Permanent Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    case 411:
        return "Length Required";
    case 413:
        return "Content Too Large";
    case 416:
        return "Range Not Satisfiable";
    case 431:
        return "Request Header Fields Too Large";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    case 507:
        return "Insufficient Storage";
    // Keeps the status line complete for codes not listed: 418 goes out as "HTTP/1.1 418 Status".
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer(quint16 port, QObject *parent) : QObject(parent), m_tcp(new QTcpServer(this))
{
    connect(m_tcp, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    // Port 0 lets the system choose, so the real port is read back from the listener. When
    // listening fails, m_port is left as it was.
    if (m_tcp->listen(QHostAddress::LocalHost, port))
        m_port = m_tcp->serverPort();
}

LocalHttpServer::~LocalHttpServer()
{
    // The sockets go with the listener; none may call back into a server
    // being destroyed.
    for (auto it = m_connections.keyBegin(); it != m_connections.keyEnd(); ++it)
        (*it)->disconnect(this);
    m_connections.clear();
    delete m_tcp;
}

QString LocalHttpServer::baseUrl(const QString &contextPath) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(contextPath);
}

qint64 LocalHttpServer::bodyLimit(const HttpRequest &head) const
{
    Q_UNUSED(head);
    // Negative means no bound: takeHead() compares the length only with a limit of 0 or more.
    return -1;
}

HttpReply LocalHttpServer::tooLarge(const HttpRequest &head)
{
    Q_UNUSED(head);
    // Answers two cases: a body longer than bodyLimit() allows, seen from the head alone, and a
    // multipart body with too many parts, seen once it has been read.
    return HttpReply::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("request too large")}}, 413);
}

void LocalHttpServer::accept()
{
    while (QTcpSocket *socket = m_tcp->nextPendingConnection()) {
        if (m_connections.size() >= m_maxConnections && !makeRoom()) {
            // Every connection waits on a reply of its own: this one is told
            // to come back later.
            HttpReply busy = HttpReply::json(
                QJsonObject{{QStringLiteral("msg"), QStringLiteral("too many connections")}}, 503);
            // respond() adds this header only for sockets found in m_connections, and this one is
            // never entered there.
            busy.header("Connection", "close");
            respond(busy, HttpRequest(), socket);
            // Connected before the close is asked for, so the signal cannot be missed if the
            // socket closes at once.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            socket->disconnectFromHost();
            continue;
        }
        Connection c;
        // A child of the socket, so the timer is deleted along with it.
        c.idle = new QTimer(socket);
        c.idle->setSingleShot(true);
        // Connections idle alike time out in the order they fell idle.
        c.idle->setTimerType(Qt::PreciseTimer);
        connect(c.idle, &QTimer::timeout, this, [this, socket] { idleTimedOut(socket); });
        m_connections.insert(socket, c);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        // Sent bytes count as activity too, so a long download that keeps moving does not time
        // out.
        connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] { touch(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_connections.remove(socket);
            socket->deleteLater();
        });
        touch(socket);
        // Bytes that came in before readyRead was connected would otherwise lie unread until more
        // arrive.
        if (socket->bytesAvailable() > 0)
            read(socket);
    }
}

void LocalHttpServer::setIdleTimeout(int ms)
{
    m_idleTimeoutMs = ms;
    // Open connections restart with the new time, counted from now; 0 or less stops their timers.
    for (const Connection &c : std::as_const(m_connections))
        startIdle(c);
}

void LocalHttpServer::startIdle(const Connection &c) const
{
    if (m_idleTimeoutMs > 0)
        c.idle->start(m_idleTimeoutMs);
    else
        c.idle->stop();
}

void LocalHttpServer::touch(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    // A running counter rather than a clock: the higher number is the more recent use, and no two
    // connections share one. makeRoom() compares these.
    it->active = ++m_activity;
    startIdle(*it);
}

bool LocalHttpServer::mayClose(QTcpSocket *socket, const Connection &c) const
{
    // Busy means a reply is still owed or being streamed. Sockets in m_held are left to
    // dropHeldConnections().
    return !c.busy && !m_held.contains(socket);
}

void LocalHttpServer::idleTimedOut(QTcpSocket *socket)
{
    const auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    if (!mayClose(socket, *it)) {
        // The timer is single-shot, so it has to be started again here, or this connection would
        // not time out after its reply.
        touch(socket);
        return;
    }
    drop(socket);
}

bool LocalHttpServer::makeRoom()
{
    QTcpSocket *oldest = nullptr;
    quint64 active = 0;
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        // Picks the least recently active connection among those that may close: with 7 busy and 9
        // and 12 free, 9 goes.
        if (mayClose(it.key(), *it) && (!oldest || it->active < active)) {
            oldest = it.key();
            active = it->active;
        }
    }
    if (!oldest)
        return false;
    drop(oldest);
    return true;
}

void LocalHttpServer::drop(QTcpSocket *socket)
{
    // The entry and the handlers go first, so the disconnected handler from accept() does not run
    // for this socket. The socket's deletion is then tied to its own signal.
    m_connections.remove(socket);
    socket->disconnect(this);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // A client that reads nothing more would keep a gentle close waiting.
    if (socket->bytesToWrite() > 0)
        socket->abort();
    else
        socket->disconnectFromHost();
    // A socket that is already unconnected may send no further signal, so its deletion is queued
    // here. Repeated deleteLater() calls still delete it once.
    if (socket->state() == QAbstractSocket::UnconnectedState)
        socket->deleteLater();
}

void LocalHttpServer::dropHeldConnections()
{
    // The list is emptied before any socket closes, so handlers that run meanwhile no longer find
    // these sockets in it. The pointers are null for sockets already deleted.
    const auto held = std::exchange(m_held, {});
    for (const QPointer<QTcpSocket> &socket : held) {
        if (socket)
            socket->disconnectFromHost();
    }
}

void LocalHttpServer::read(QTcpSocket *socket)
{
    auto it = m_connections.find(socket);
    if (it == m_connections.end())
        return;
    const QByteArray bytes = socket->readAll();
    touch(socket);
    Connection &c = *it;
    if (c.discard > 0) {
        // A refused body is read and dropped, so that the client, still
        // sending it, reads the refusal instead of a reset connection.
        c.discard -= qMin<qint64>(c.discard, bytes.size());
        // With 5000 bytes to drop, reads of 4096 and 904 bring the count to 0 and the connection
        // closes. The qMin above keeps extra bytes from taking it below 0.
        if (c.discard == 0)
            finish(socket);
        return;
    }
    // The bytes have been taken off the socket by now; whatever follows the last request is
    // ignored.
    if (c.closing)
        return;
    c.buffer += bytes;
    serve(socket);
}

// Moves one head from c.buffer to c.head and sets c.length. False means that more bytes are needed
// or that the request was refused, and serve() stops in both cases. A refusal may close the socket
// and remove the entry behind c, so c is not used after it.
bool LocalHttpServer::takeHead(QTcpSocket *socket, Connection &c)
{
    const qsizetype end = c.buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        // Bounds the buffer for a client that never ends its head.
        if (c.buffer.size() > kMaxHeadBytes)
            refuse(socket, 431, "request head too large");
        return false;
    }
    if (end > kMaxHeadBytes || !HttpRequest::fromHead(c.buffer.left(end), &c.head)) {
        refuse(socket, 400, "bad request");
        return false;
    }
    // What follows the blank line stays: the start of the body or the next request.
    c.buffer.remove(0, end + 4);
    const QByteArray coding = c.head.header("Transfer-Encoding").trimmed().toLower();
    // Bodies are measured by Content-Length alone, so a chunked request cannot be framed here and
    // gets 411.
    if (!coding.isEmpty() && coding != "identity") {
        refuse(socket, 411, "a body needs its Content-Length");
        return false;
    }
    c.length = c.head.contentLength();
    if (c.length < 0) {
        refuse(socket, 400, "bad Content-Length");
        return false;
    }
    const qint64 limit = bodyLimit(c.head);
    if (limit >= 0 && c.length > limit) {
        const HttpReply reply = tooLarge(c.head);
        // Set before respond(), which then adds "Connection: close", and serve() takes no further
        // request.
        c.closing = true;
        // A client that waits for "100 Continue" sends none of it; a body far
        // past the bound is not waited for.
        const bool waits = c.head.header("Expect").toLower() == "100-continue";
        // The part of the body still to come: of 1000 bytes with 300 already buffered, 700 are
        // left for read() to drop.
        const qint64 rest = qMax<qint64>(0, c.length - c.buffer.size());
        c.discard = waits || rest > kMaxDiscardBytes ? 0 : rest;
        c.buffer.clear();
        respond(reply, c.head, socket);
        if (c.discard == 0)
            finish(socket);
        return false;
    }
    // Such a client holds its body back until it sees this interim reply. With no body there is
    // nothing to ask for.
    if (c.length > 0 && c.head.header("Expect").toLower() == "100-continue")
        socket->write("HTTP/1.1 100 Continue\r\n\r\n");
    c.haveHead = true;
    return true;
}

void LocalHttpServer::serve(QTcpSocket *socket)
{
    for (;;) {
        // Looked up again on each round, since answering the previous request may have closed the
        // socket and removed its entry.
        auto it = m_connections.find(socket);
        if (it == m_connections.end() || it->busy || it->closing)
            return;
        Connection &c = *it;
        if (!c.haveHead && !takeHead(socket, c))
            return;
        // haveHead stays true, so the next read() resumes here without parsing the head again.
        if (c.buffer.size() < c.length)
            return;
        HttpRequest request = c.head;
        request.setBody(c.buffer.left(c.length));
        // Only this body is removed; a request sent right behind it is served on the next round.
        c.buffer.remove(0, c.length);
        c.haveHead = false;
        const QByteArray connection = request.header("Connection").toLower();
        // HTTP/1.1 stays open unless told "close", HTTP/1.0 closes unless told "keep-alive".
        c.closing = connection == "close" || (request.http10 && connection != "keep-alive");
        // A body of more parts than are read is refused whole.
        const HttpReply reply = request.tooManyParts ? tooLarge(request) : replyTo(request);
        if (reply.isStreamed()) {
            // Nothing more is served on the connection: it closes after the stream.
            c.busy = true;
            c.buffer.clear();
        }
        if (reply.delayMs <= 0 && !reply.waitRelease) {
            respond(reply, request, socket);
            if (m_connections.value(socket).closing)
                finish(socket);
            continue;
        }
        c.busy = true;
        // Reply and request are copied because they outlive this call, and the guard turns null if
        // the socket is deleted meanwhile. When both waitRelease and a delay are set, the delay is
        // not used.
        QPointer<QTcpSocket> guard(socket);
        if (reply.waitRelease)
            m_waiting.append(Waiting{reply, request, guard});
        else
            QTimer::singleShot(reply.delayMs, this,
                               [this, reply, request, guard] { respondLate(reply, request, guard); });
        return;
    }
}

void LocalHttpServer::respondLate(const HttpReply &reply, const HttpRequest &request,
                                  const QPointer<QTcpSocket> &socket)
{
    // The client may have gone while the reply was waiting.
    if (!socket || !m_connections.contains(socket))
        return;
    respond(reply, request, socket);
    const auto later = m_connections.find(socket);
    if (later == m_connections.end() || reply.isStreamed())
        return;
    // Cleared before serve(), which returns at once for a busy connection. Requests that came in
    // meanwhile are in the buffer and are served now.
    later->busy = false;
    if (later->closing)
        finish(socket);
    else
        serve(socket);
}

void LocalHttpServer::stream(const HttpReply &reply, QTcpSocket *socket)
{
    struct Stream
    {
        QPointer<QTcpSocket> socket;
        QByteArray chunk;
        qint64 left = 0;
        qint64 pieceBytes = 0;
    };
    // Shared by the handlers below, so it lives as long as one of them does.
    auto s = std::make_shared<Stream>();
    s->socket = socket;
    // Framed once and sent repeatedly: size in hex, line break, data, line break, so 16 bytes
    // start with "10". The piece must not be empty, as a chunk of size 0 ends a chunked body.
    s->chunk = QByteArray::number(reply.streamPiece.size(), 16) + "\r\n" + reply.streamPiece + "\r\n";
    s->left = reply.streamPieces;
    s->pieceBytes = reply.streamPiece.size();
    // A piece more; false once the stream has ended.
    const auto writeOne = [this, s] {
        // Also reached from the disconnected signal, just to count the cut. Setting left to 0
        // keeps one stream from being counted twice. An endless stream has -1 left and so counts
        // as cut whenever it ends.
        if (!s->socket || s->socket->state() != QAbstractSocket::ConnectedState) {
            if (s->left != 0)
                ++m_streamsCut;
            s->left = 0;
            return false;
        }
        if (s->left == 0)
            return false;
        s->socket->write(s->chunk);
        // Counts the data without its chunk framing, at the time it is queued rather than
        // received.
        m_streamedBytes += s->pieceBytes;
        // A count of 3 runs down to 0 on the third piece, which is followed by the final empty
        // chunk and the close. A negative count is never lowered.
        if (s->left > 0 && --s->left == 0) {
            s->socket->write("0\r\n\r\n");
            finish(s->socket);
            return false;
        }
        return true;
    };
    // Never more than this waits to be sent: a client that stops reading
    // does not make the server hold an endless reply in memory.
    constexpr qint64 kQueued = 1 << 20;
    if (reply.streamEveryMs > 0) {
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, this, [writeOne, timer, s] {
            // With 1 MiB or more waiting the tick is skipped, which delays a piece but does not
            // use one up.
            if (s->socket && s->socket->bytesToWrite() >= kQueued)
                return;
            if (!writeOne())
                timer->stop();
        });
        timer->start(reply.streamEveryMs);
        connect(socket, &QTcpSocket::disconnected, this, [writeOne] { writeOne(); });
        return;
    }
    // As fast as the client reads: topped up while little waits to be sent.
    const auto topUp = [writeOne, s] {
        // writeOne() comes last in the condition, so a piece is written only while there is room
        // for it.
        while (s->socket && s->socket->bytesToWrite() < kQueued && writeOne()) {
        }
    };
    connect(socket, &QTcpSocket::bytesWritten, this, topUp);
    connect(socket, &QTcpSocket::disconnected, this, [writeOne] { writeOne(); });
    // The first fill; after that, bytesWritten calls it again as data leaves.
    topUp();
}

void LocalHttpServer::releaseWaiting()
{
    // Taken out of m_waiting first: respondLate() may serve the next buffered request, whose reply
    // may wait as well. That one joins the new list and stays for the next release.
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    for (const Waiting &w : waiting)
        respondLate(w.reply, w.request, w.socket);
}

void LocalHttpServer::refuse(QTcpSocket *socket, int status, const QByteArray &message)
{
    // Set before respond() so that the reply announces the close. The socket must have an entry,
    // as operator[] would create one.
    m_connections[socket].closing = true;
    respond(HttpReply::json(QJsonObject{{QStringLiteral("msg"), QString::fromLatin1(message)}}, status),
            HttpRequest(), socket);
    finish(socket);
}

void LocalHttpServer::finish(QTcpSocket *socket)
{
    // disconnectFromHost() still sends what is queued before it closes, so a reply just written is
    // not lost.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->disconnectFromHost();
}

void LocalHttpServer::respond(const HttpReply &reply, const HttpRequest &request, QTcpSocket *socket)
{
    int status = reply.status;
    QByteArray body = reply.body;
    QList<QPair<QByteArray, QByteArray>> headers = reply.headers;
    if (reply.ranges) {
        // Only the open form "bytes=N-" counts; any other Range gets the whole body with the
        // reply's own status.
        static const QRegularExpression range(QStringLiteral("^bytes=(\\d+)-$"));
        const auto m = range.match(QString::fromLatin1(request.header("Range")));
        if (m.hasMatch()) {
            const qint64 from = m.captured(1).toLongLong();
            const qint64 total = body.size();
            if (from >= total) {
                status = 416;
                headers.append(Header("Content-Range", "bytes */" + QByteArray::number(total)));
                body.clear();
            } else {
                status = 206;
                headers.append(Header("Content-Range", "bytes " + QByteArray::number(from) + '-' +
                                                           QByteArray::number(total - 1) + '/' +
                                                           QByteArray::number(total)));
                body = body.mid(from);
            }
        }
        headers.append(Header("Accept-Ranges", "bytes"));
    }

    // One write per reply, sent at once: a header and a body written apart
    // wait on Nagle's algorithm and the client's delayed acknowledgement.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (reply.isStreamed()) {
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
        for (const auto &h : headers)
            out += h.first + ": " + h.second + "\r\n";
        out += "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        // An empty body is skipped, since its chunk would have size 0 and end the reply before the
        // first piece.
        if (!body.isEmpty())
            out += QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n";
        socket->write(out);
        stream(reply, socket);
        return;
    }
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto &h : headers)
        out += h.first + ": " + h.second + "\r\n";
    const auto it = m_connections.find(socket);
    // Measured after the range was applied: with six bytes left of ten, a limit of 6 cuts nothing.
    const bool cut = (reply.dropAfter >= 0 && reply.dropAfter < body.size()) ||
                     (reply.holdAfter >= 0 && reply.holdAfter < body.size());
    // Nothing more is read on a connection whose reply is cut short.
    if (it != m_connections.end() && cut)
        it->closing = true;
    if (it != m_connections.end() && it->closing && !cut)
        out += "Connection: close\r\n";
    // The full length is announced even for a cut reply, which lets the client notice that bytes
    // are missing.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    // Tested before holdAfter, so it wins when both would cut.
    if (reply.dropAfter >= 0 && reply.dropAfter < body.size()) {
        socket->write(out + body.left(reply.dropAfter));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    if (reply.holdAfter >= 0 && reply.holdAfter < body.size()) {
        socket->write(out + body.left(reply.holdAfter));
        socket->flush();
        m_held.append(socket);
        return;
    }
    out += body;
    socket->write(out);
}

} // namespace kerav::http
