#include "http/HttpRequest.h"

#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace kerav::http {

namespace {

QString methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put:
        return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete:
        return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post:
        return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head:
        return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options:
        return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch:
        return QStringLiteral("PATCH");
    default:
        return QStringLiteral("UNKNOWN");
    }
}

// Reads name="..." style parameters of a header value.
QString headerParam(const QByteArray &value, const QByteArray &name)
{
    const QRegularExpression re(QStringLiteral("(?:^|;)\\s*%1=(\"([^\"]*)\"|[^;]*)")
                                    .arg(QRegularExpression::escape(QString::fromLatin1(name))),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromUtf8(value));
    if (!m.hasMatch())
        return QString();
    return m.captured(2).isNull() ? m.captured(1).trimmed() : m.captured(2);
}

} // namespace

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool HttpRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString HttpRequest::plainPath() const
{
    return withoutParameters(path);
}

QString HttpRequest::withoutParameters(const QString &path)
{
    const qsizetype semicolon = path.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? path : path.left(semicolon);
}

HttpRequest HttpRequest::from(const QHttpServerRequest &request)
{
    HttpRequest rec;
    rec.method = methodName(request.method());
    const QUrl url = request.url();
    rec.path = url.path(QUrl::FullyDecoded);
    rec.rawPath = url.path(QUrl::FullyEncoded);
    rec.rawQuery = url.query(QUrl::FullyEncoded);
    rec.query = QUrlQuery(url);
    rec.headers = request.headers();
    rec.body = request.body();
    for (const QByteArray &pair : rec.header("Cookie").split(';')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0)
            rec.cookies.insert(QString::fromUtf8(pair.left(eq).trimmed()),
                               QString::fromUtf8(pair.mid(eq + 1)));
    }
    const QByteArray contentType = rec.header("Content-Type");
    if (contentType.startsWith("multipart/")) {
        rec.parts = parseMultipart(contentType, rec.body);
    } else if (!rec.body.isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(rec.body, &error);
        if (error.error == QJsonParseError::NoError)
            rec.json = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    }
    return rec;
}

QList<HttpRequest::Part> HttpRequest::parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    QList<Part> parts;
    const QString boundary = headerParam(contentType, "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary.toUtf8();
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        const qsizetype next = body.indexOf("\r\n" + delimiter, headerEnd + 4);
        if (next < 0)
            break;
        Part part;
        for (const QByteArray &line : body.mid(pos, headerEnd - pos).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype colon = trimmed.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = headerParam(value, "name");
                part.fileName = headerParam(value, "filename");
            } else if (name == "content-type") {
                part.contentType = QString::fromUtf8(value);
            }
        }
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(part);
        pos = next + 2;
    }
    return parts;
}

} // namespace kerav::http
