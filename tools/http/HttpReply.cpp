/*
 * Builds replies as plain values: static makers fill in status, headers and body, and chainable
 * setters change the same object and return a reference to it. No socket is touched here. Delay,
 * cut, range and stream settings are merely stored, and LocalHttpServer acts on them when it
 * serves the reply. The server also writes the framing headers, such as Content-Length, while
 * sending.
 */
#include "http/HttpReply.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kerav::http {

namespace {
using Header = QPair<QByteArray, QByteArray>;
constexpr const char *kJsonType = "application/json;charset=UTF-8";
} // namespace

HttpReply HttpReply::json(const QJsonValue &value, int status)
{
    HttpReply r;
    r.status = status;
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        // QJsonDocument takes only an object or an array at the top, so a bare value goes into a
        // one-element array and loses the brackets again: true becomes [true], and mid(1, 4)
        // leaves true.
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        r.body = wrapped.mid(1, wrapped.size() - 2);
    }
    r.headers.append(Header("Content-Type", kJsonType));
    return r;
}

HttpReply HttpReply::text(const QByteArray &body, int status, const QByteArray &contentType)
{
    HttpReply r;
    r.status = status;
    r.body = body;
    r.headers.append(Header("Content-Type", contentType));
    return r;
}

HttpReply HttpReply::file(const QString &path, int status, const QByteArray &contentType)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // The status and content type passed in are dropped here; a file that cannot be opened
        // gives a JSON 404.
        qWarning("HttpReply: missing file %s", qPrintable(path));
        return json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("missing file")}}, 404);
    }
    return text(f.readAll(), status, contentType.isEmpty() ? contentTypeFor(path) : contentType);
}

HttpReply HttpReply::redirect(int status, const QString &location)
{
    HttpReply r;
    r.status = status;
    r.headers.append(Header("Location", location.toUtf8()));
    return r;
}

HttpReply &HttpReply::header(const QByteArray &name, const QByteArray &value)
{
    // Appends without looking for the name, so a second Content-Type joins the one set by json()
    // or text() instead of replacing it.
    headers.append(Header(name, value));
    return *this;
}

HttpReply &HttpReply::cookie(const QByteArray &name, const QByteArray &value, const QByteArray &path)
{
    headers.append(Header("Set-Cookie", name + '=' + value + "; Path=" + path));
    return *this;
}

HttpReply &HttpReply::delay(int ms)
{
    delayMs = ms;
    return *this;
}

HttpReply &HttpReply::acceptRanges()
{
    ranges = true;
    return *this;
}

HttpReply &HttpReply::dropAfterBytes(qint64 bytes)
{
    // Cuts only when smaller than the body: of 10 bytes, 4 sends four, 0 the headers alone, and 10
    // the whole reply.
    dropAfter = bytes;
    return *this;
}

HttpReply &HttpReply::holdAfterBytes(qint64 bytes)
{
    holdAfter = bytes;
    return *this;
}

HttpReply &HttpReply::untilReleased()
{
    waitRelease = true;
    return *this;
}

HttpReply &HttpReply::streamed(const QByteArray &piece, qint64 pieces, int everyMs)
{
    streamPiece = piece;
    // With 0 pieces isStreamed() is false, and the reply goes out as an ordinary one with a
    // length.
    streamPieces = pieces;
    streamEveryMs = everyMs;
    return *this;
}

QByteArray HttpReply::contentTypeFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("json"))
        return kJsonType;
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=utf-8";
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    return "application/octet-stream";
}

} // namespace kerav::http
