#include "support/FakeServer.h"

#include "net/NetworkAccess.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace kerav::test {

namespace {

using Header = QPair<QByteArray, QByteArray>;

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

QString scriptPath(const QString &path)
{
    const qsizetype semicolon = path.indexOf(QLatin1Char(';'));
    return semicolon < 0 ? path : path.left(semicolon);
}

QString key(const QString &method, const QString &path)
{
    return method.toUpper() + QLatin1Char(' ') + scriptPath(path);
}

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
    case 500:
        return "Internal Server Error";
    default:
        return "Status";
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

FakeServer::Reply FakeServer::Reply::json(const QJsonValue &value, int status)
{
    Reply r;
    r.status = status;
    if (value.isObject())
        r.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        r.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else {
        const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        r.body = wrapped.mid(1, wrapped.size() - 2);
    }
    r.headers.append(Header("Content-Type", "application/json;charset=UTF-8"));
    return r;
}

FakeServer::Reply FakeServer::Reply::text(const QByteArray &body, int status, const QByteArray &contentType)
{
    Reply r;
    r.status = status;
    r.body = body;
    r.headers.append(Header("Content-Type", contentType));
    return r;
}

FakeServer::Reply FakeServer::Reply::dataFile(const QString &name, int status)
{
    return text(readDataFile(name), status, "application/json;charset=UTF-8");
}

FakeServer::Reply FakeServer::Reply::redirect(int status, const QString &location)
{
    Reply r;
    r.status = status;
    r.headers.append(Header("Location", location.toUtf8()));
    return r;
}

FakeServer::Reply &FakeServer::Reply::header(const QByteArray &name, const QByteArray &value)
{
    headers.append(Header(name, value));
    return *this;
}

FakeServer::Reply &FakeServer::Reply::cookie(const QByteArray &name, const QByteArray &value,
                                             const QByteArray &path)
{
    headers.append(Header("Set-Cookie", name + '=' + value + "; Path=" + path));
    return *this;
}

FakeServer::Reply &FakeServer::Reply::delay(int ms)
{
    delayMs = ms;
    return *this;
}

FakeServer::Reply &FakeServer::Reply::acceptRanges()
{
    ranges = true;
    return *this;
}

FakeServer::Reply &FakeServer::Reply::dropAfterBytes(qint64 bytes)
{
    dropAfter = bytes;
    return *this;
}

QByteArray FakeServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool FakeServer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

FakeServer::FakeServer(QObject *parent) : QAbstractHttpServer(parent)
{
    m_port = listen(QHostAddress::LocalHost, 0);
}

FakeServer::~FakeServer() = default;

void FakeServer::settleClient()
{
    QNetworkReply *reply =
        NetworkAccess::manager()->get(QNetworkRequest(QUrl(baseUrl(QStringLiteral("__settle")))));
    waitForSignal(reply, &QNetworkReply::finished, 10000);
    delete reply;
    m_requests.removeIf([](const Request &r) { return r.path == QLatin1String("/__settle"); });
}

QString FakeServer::baseUrl(const QString &contextPath) const
{
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(m_port).arg(contextPath);
}

void FakeServer::on(const QString &method, const QString &path, const Reply &reply)
{
    on(method, path, QList<Reply>{reply});
}

void FakeServer::on(const QString &method, const QString &path, const QList<Reply> &sequence)
{
    m_scripts.insert(key(method, path), Script{sequence, 0});
}

void FakeServer::clearScripts()
{
    m_scripts.clear();
}

QList<FakeServer::Request> FakeServer::requestsTo(const QString &path, const QString &method) const
{
    QList<Request> out;
    for (const Request &r : m_requests) {
        if (scriptPath(r.path) == scriptPath(path) && (method == QLatin1String("*") || r.method == method))
            out.append(r);
    }
    return out;
}

int FakeServer::countOf(const QString &path, const QString &method) const
{
    return int(requestsTo(path, method).size());
}

void FakeServer::clearRequests()
{
    m_requests.clear();
}

QString FakeServer::dataPath(const QString &name)
{
    // The build names the folder: __FILE__ may be relative to the build
    // folder (a compiler cache rewrites paths), and tests run elsewhere.
    static const QString dir = QStringLiteral(KERAV_TEST_DATA_DIR);
    return QDir::cleanPath(QDir(dir).filePath(name));
}

QByteArray FakeServer::readDataFile(const QString &name)
{
    QFile f(dataPath(name));
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning("FakeServer: missing data file %s", qPrintable(name));
        return QByteArray();
    }
    return f.readAll();
}

QList<FakeServer::Part> FakeServer::parseMultipart(const QByteArray &contentType, const QByteArray &body)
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

FakeServer::Reply FakeServer::takeReply(const QString &method, const QString &path)
{
    auto it = m_scripts.find(key(method, path));
    if (it == m_scripts.end())
        it = m_scripts.find(key(QStringLiteral("*"), path));
    if (it == m_scripts.end() || it->replies.isEmpty())
        return Reply::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("no script")}}, 404);
    const int index = qMin(it->next, int(it->replies.size()) - 1);
    ++it->next;
    return it->replies.at(index);
}

bool FakeServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Request rec;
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
    m_requests.append(rec);
    const Reply reply = takeReply(rec.method, rec.path);
    emit requestReceived(rec.method, rec.path);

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

void FakeServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Q_UNUSED(request);
    Q_UNUSED(socket);
}

void FakeServer::respond(const Reply &reply, const Request &request, QTcpSocket *socket)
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

    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto &h : headers)
        head += h.first + ": " + h.second + "\r\n";
    head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n";
    socket->write(head);
    if (reply.dropAfter >= 0 && reply.dropAfter < body.size()) {
        socket->write(body.left(reply.dropAfter));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    socket->write(body);
}

} // namespace kerav::test
