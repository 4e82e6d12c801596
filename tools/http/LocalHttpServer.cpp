#include "http/LocalHttpServer.h"

#include <QHostAddress>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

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
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer(quint16 port, QObject *parent) : QAbstractHttpServer(parent)
{
    m_port = listen(QHostAddress::LocalHost, port);
}

LocalHttpServer::~LocalHttpServer() = default;

QString LocalHttpServer::baseUrl(const QString &contextPath) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(contextPath);
}

bool LocalHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const HttpRequest rec = HttpRequest::from(request);
    const HttpReply reply = replyTo(rec);
    if (reply.delayMs <= 0) {
        respond(reply, rec, socket);
    } else {
        QPointer<QTcpSocket> guard(socket);
        QTimer::singleShot(reply.delayMs, this, [this, reply, rec, guard] {
            if (guard)
                respond(reply, rec, guard);
        });
    }
    return true;
}

void LocalHttpServer::dropHeldConnections()
{
    const auto held = std::exchange(m_held, {});
    for (const QPointer<QTcpSocket> &socket : held) {
        if (socket)
            socket->disconnectFromHost();
    }
}

void LocalHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Q_UNUSED(request);
    Q_UNUSED(socket);
}

void LocalHttpServer::respond(const HttpReply &reply, const HttpRequest &request, QTcpSocket *socket)
{
    int status = reply.status;
    QByteArray body = reply.body;
    QList<QPair<QByteArray, QByteArray>> headers = reply.headers;
    if (reply.ranges) {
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
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto &h : headers)
        out += h.first + ": " + h.second + "\r\n";
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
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
