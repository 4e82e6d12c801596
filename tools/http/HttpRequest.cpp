/*
 * Turns the raw bytes of an HTTP request into plain values in two steps. fromHead() reads the
 * request line, headers and cookies; setBody() then stores the body and derives JSON or multipart
 * parts from it, going by the Content-Type header, so the head has to be read first. Between the
 * two, contentLength() tells the caller how many body bytes to gather.
 */
#include "http/HttpRequest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>

namespace kerav::http {

namespace {

// Reads name="..." style parameters of a header value.
QString headerParam(const QByteArray &value, const QByteArray &name)
{
    // The name must follow the start or a semicolon, so "name" is not found inside "filename".
    // Group 1 is the whole value and group 2 the text between quotes: in form-data; name="a";
    // filename="b;c" the file name is b;c.
    const QRegularExpression re(QStringLiteral("(?:^|;)\\s*%1=(\"([^\"]*)\"|[^;]*)")
                                    .arg(QRegularExpression::escape(QString::fromLatin1(name))),
                                QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(QString::fromUtf8(value));
    if (!m.hasMatch())
        return QString();
    // Group 2 is null for an unquoted value; that one is trimmed, while quoted text keeps its
    // spaces.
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
    // Everything from the first semicolon on goes, later path segments included: "/a;x=1/b" gives
    // "/a".
    return semicolon < 0 ? path : path.left(semicolon);
}

bool HttpRequest::fromHead(const QByteArray &head, HttpRequest *request)
{
    // Filled locally and copied out at the end, so a rejected head leaves *request untouched.
    HttpRequest rec;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    // Exactly three parts with single spaces: "GET /a HTTP/1.1" passes, while a doubled space adds
    // an empty part and fails. The target must be a path, so a full URL is refused.
    if (start.size() != 3 || start.at(0).isEmpty() || !start.at(1).startsWith('/') ||
        !start.at(2).startsWith("HTTP/1."))
        return false;
    rec.method = QString::fromLatin1(start.at(0)).toUpper();
    // The fixed scheme and host only make the target a complete URL that QUrl can split into path
    // and query.
    const QUrl url = QUrl::fromEncoded("http://127.0.0.1" + start.at(1), QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    // "/a%20b" gives "/a b" here and "/a%20b" in rawPath.
    rec.path = url.path(QUrl::FullyDecoded);
    rec.rawPath = url.path(QUrl::FullyEncoded);
    rec.rawQuery = url.query(QUrl::FullyEncoded);
    rec.query = QUrlQuery(url);
    rec.http10 = start.at(2).trimmed() == "HTTP/1.0";
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        // The first colon splits the line, so a value may contain more of them. A line with no
        // colon, or no name before it, rejects the whole head.
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return false;
        rec.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // Only the first Cookie header is read. The first '=' splits each pair, so "a=1; b=x=y" gives
    // b the value "x=y"; of a repeated name the last value stays.
    for (const QByteArray &pair : rec.header("Cookie").split(';')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq > 0)
            rec.cookies.insert(QString::fromUtf8(pair.left(eq).trimmed()),
                               QString::fromUtf8(pair.mid(eq + 1)));
    }
    *request = rec;
    return true;
}

qint64 HttpRequest::contentLength() const
{
    // Every Content-Length, each a list of lengths: all the same, or none
    // counts (two differing lengths would frame the body two ways).
    qint64 length = -1;
    // Tells the first length from a repeated one: "5, 5" gives 5, "5, 6" gives -1.
    bool any = false;
    for (const auto &h : headers) {
        if (h.first.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        for (const QByteArray &member : h.second.split(',')) {
            const QByteArray text = member.trimmed();
            // Digits only: no sign, no spaces inside.
            const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(),
                                                               [](char c) { return c >= '0' && c <= '9'; });
            bool ok = false;
            // ok catches what the digit test cannot: a number too large for qint64 also returns
            // -1.
            const qint64 value = text.toLongLong(&ok);
            if (!digits || !ok || (any && value != length))
                return -1;
            length = value;
            any = true;
        }
    }
    return any ? length : 0;
}

void HttpRequest::setBody(const QByteArray &bytes)
{
    body = bytes;
    // Everything derived from an earlier body is reset, so a second call leaves no old JSON or
    // parts behind.
    json = QJsonValue();
    parts.clear();
    tooManyParts = false;
    const QByteArray contentType = header("Content-Type");
    if (contentType.startsWith("multipart/")) {
        parts = parseMultipart(contentType, body, &tooManyParts);
    } else if (!body.isEmpty()) {
        QJsonParseError error{};
        // Any other non-empty body is tried as JSON whatever its Content-Type; when parsing fails,
        // json keeps the null value set above.
        const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
        if (error.error == QJsonParseError::NoError)
            json = doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
    }
}

QList<HttpRequest::Part> HttpRequest::parseMultipart(const QByteArray &contentType, const QByteArray &body,
                                                     bool *tooMany)
{
    QList<Part> parts;
    if (tooMany)
        *tooMany = false;
    const QString boundary = headerParam(contentType, "boundary");
    if (boundary.isEmpty())
        return parts;
    const QByteArray delimiter = "--" + boundary.toUtf8();
    // Text before the first delimiter is skipped.
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break; // closing delimiter
        // Tested after the closing delimiter, so exactly 64 parts pass and only a further one sets
        // *tooMany.
        if (parts.size() == kMaxParts) {
            if (tooMany)
                *tooMany = true;
            break;
        }
        if (body.mid(pos, 2) == "\r\n")
            pos += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", pos);
        if (headerEnd < 0)
            break;
        // The line break before a delimiter belongs to the delimiter, not to the data. Without a
        // next delimiter the part is incomplete: it is left out, and the earlier ones are kept.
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
        // With headerEnd at 50 and next at 60, the data is the 6 bytes from 54 on.
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        parts.append(part);
        // Skips the line break so that pos stands on the delimiter's dashes, as after the first
        // search.
        pos = next + 2;
    }
    return parts;
}

} // namespace kerav::http
