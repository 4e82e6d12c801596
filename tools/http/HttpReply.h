#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

namespace kerav::http {

// One reply of a LocalHttpServer: status, headers and body, and how to send
// them (after a delay, honouring byte ranges, or cut short).
struct HttpReply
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
    // Like dropAfter, but the connection stays open until the server's
    // dropHeldConnections(): a test that first sees the client hold these
    // bytes knows the break comes mid-transfer.
    qint64 holdAfter = -1;
    // Sent only when the server's releaseWaiting() is called: a slow answer
    // that a test lets go once it has done what must happen meanwhile.
    bool waitRelease = false;
    // Sent with no length, chunked: the body, then streamPiece again and
    // again, streamPieces times (-1: until the client goes), every
    // streamEveryMs (0: as fast as the client reads). The connection closes
    // after it.
    QByteArray streamPiece;
    qint64 streamPieces = 0;
    int streamEveryMs = 0;

    static HttpReply json(const QJsonValue &value, int status = 200);
    static HttpReply text(const QByteArray &body, int status = 200,
                          const QByteArray &contentType = "text/plain; charset=utf-8");
    // The bytes of a file; the content type follows the file's suffix when
    // none is given. A missing file answers 404.
    static HttpReply file(const QString &path, int status = 200,
                          const QByteArray &contentType = QByteArray());
    // A redirect to location (absolute, or a path on this server).
    static HttpReply redirect(int status, const QString &location);

    HttpReply &header(const QByteArray &name, const QByteArray &value);
    HttpReply &cookie(const QByteArray &name, const QByteArray &value, const QByteArray &path = "/");
    HttpReply &delay(int ms);
    HttpReply &acceptRanges();
    HttpReply &dropAfterBytes(qint64 bytes);
    HttpReply &holdAfterBytes(qint64 bytes);
    HttpReply &untilReleased();
    HttpReply &streamed(const QByteArray &piece, qint64 pieces = -1, int everyMs = 0);
    bool isStreamed() const { return streamPieces != 0; }

    // The content type that goes with a file's suffix.
    static QByteArray contentTypeFor(const QString &path);
};

} // namespace kerav::http
