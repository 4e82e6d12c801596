#include "SampleServer.h"

#include "SampleActions.h"
#include "SampleKit.h"
#include "SamplePictures.h"
#include "SamplePoints.h"
#include "core/CommonJson.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kerav::sample {

using http::HttpReply;
using http::HttpRequest;

namespace {

// A request value against a route's: text as text, anything else as JSON.
bool sameValue(const QJsonValue &wanted, const QJsonValue &got)
{
    // A route's text matches a JSON number of the same spelling: "5" fits 5. The reverse does not
    // hold: a route's number 5 does not fit the text "5". Query values arrive as text, so a route
    // must write them as text.
    if (wanted.isString() && !got.isString())
        return got.toVariant().toString() == wanted.toString();
    return wanted == got;
}

} // namespace

SampleServer::SampleServer(quint16 port, QObject *parent) : LocalHttpServer(port, parent)
{}

// Everything is read into locals and moved to the members only at the end, so a failed load leaves
// the routes, the account and the records as they were.
bool SampleServer::load(const QString &folder, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    // routes.json holds the account and the first routes; each feature may
    // add its own routes-NAME.json beside it.
    QJsonObject main;
    QList<Route> routes;
    QStringList files{QStringLiteral("routes.json")};
    // Sorted by name after routes.json, so the order of routes is the same on every run. It
    // matters because the first fitting route wins: a route in routes.json goes before one in a
    // feature's file.
    files += QDir(folder).entryList({QStringLiteral("routes-*.json")}, QDir::Files, QDir::Name);
    for (const QString &name : std::as_const(files)) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1").arg(file.fileName()));
        QJsonParseError parseError{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            return fail(QStringLiteral("%1: %2").arg(file.fileName(), parseError.errorString()));
        // The account is taken from this first object, which is routes.json unless that holds an
        // empty object.
        if (main.isEmpty())
            main = doc.object();
        const QJsonArray entries = doc.object().value(QStringLiteral("routes")).toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QString where = QStringLiteral("%1 route %2").arg(name).arg(i);
            const QJsonObject entry = entries.at(i).toObject();
            Route route;
            route.method = entry.value(QStringLiteral("method")).toString().toUpper();
            route.path = entry.value(QStringLiteral("path")).toString();
            if (route.path.endsWith(QLatin1Char('*'))) {
                route.prefix = true;
                route.path.chop(1);
            }
            if (route.path.isEmpty())
                return fail(QStringLiteral("%1 has no path").arg(where));
            route.query = entry.value(QStringLiteral("query")).toObject();
            route.body = entry.value(QStringLiteral("body")).toObject();
            route.status = entry.value(QStringLiteral("status")).toInt(200);
            route.file = entry.value(QStringLiteral("file")).toString();
            // A key left out stays undefined, which answer() tells apart from a "json" written as
            // null.
            route.json = entry.value(QStringLiteral("json"));
            route.cookies = entry.value(QStringLiteral("cookies")).toObject();
            route.list = entry.value(QStringLiteral("list")).toString();
            route.detail = entry.value(QStringLiteral("detail")).toString();
            route.action = entry.value(QStringLiteral("action")).toString();
            // Without an "id" the detail record is the one named by the last path segment.
            route.id = entry.value(QStringLiteral("id")).toString(QStringLiteral("$path"));
            route.shape = entry.value(QStringLiteral("shape")).toString();
            route.where = entry.value(QStringLiteral("where")).toObject();
            route.search = entry.value(QStringLiteral("search")).toObject();
            route.newestBy = entry.value(QStringLiteral("newestBy")).toString();
            if (!route.file.isEmpty() && !QFile::exists(QDir(folder).filePath(route.file)))
                return fail(QStringLiteral("%1: missing reply file %2").arg(where, route.file));
            // An unknown name stops the load here, because answerFromRecords calls the handler it
            // looks up without testing it.
            if (!route.action.isEmpty() && !sampleActions().contains(route.action))
                return fail(QStringLiteral("%1: no action %2").arg(where, route.action));
            routes.append(route);
        }
    }
    SampleStore store;
    if (!store.load(folder, error))
        return false;
    // This check has to wait until the store is loaded, since only then are the collections known.
    for (const Route &route : std::as_const(routes)) {
        for (const QString &collection : {route.list, route.detail}) {
            if (!collection.isEmpty() && !store.has(collection))
                return fail(QStringLiteral("route %1: no records %2").arg(route.path, collection));
        }
    }
    // Nothing below can fail, so the members change together. The points are settled on the member
    // store, not on the local copy, and the limit is set on it as well.
    m_folder = folder;
    m_account = main.value(QStringLiteral("account")).toObject();
    m_routes = routes;
    m_store = store;
    settlePoints(m_store);
    m_store.setKeptLimit(kMaxKeptBytes);
    return true;
}

// Empty until load() has succeeded, or when the account gives no name.
QString SampleServer::loginName() const
{
    return m_account.value(QStringLiteral("loginName")).toString();
}

QString SampleServer::password() const
{
    return m_account.value(QStringLiteral("password")).toString();
}

// All the conditions a route gives must hold, and one it leaves out is not tested. Parameters that
// the request has beyond those of the route do not matter.
bool SampleServer::fits(const Route &route, const HttpRequest &request) const
{
    if (!route.method.isEmpty() && route.method != request.method)
        return false;
    const QString path = request.plainPath();
    if (route.prefix ? !path.startsWith(route.path) : path != route.path)
        return false;
    for (auto it = route.query.begin(); it != route.query.end(); ++it) {
        // The presence test keeps a missing parameter apart from an empty one: a route that asks
        // for "" does not fit a request without the key.
        if (!request.query.hasQueryItem(it.key()) ||
            !sameValue(it.value(), request.query.queryItemValue(it.key(), QUrl::FullyDecoded)))
            return false;
    }
    // A body that is not a JSON object becomes an empty one here, so it fits only routes that ask
    // for no body values.
    const QJsonObject body = request.json.toObject();
    for (auto it = route.body.begin(); it != route.body.end(); ++it) {
        if (!body.contains(it.key()) || !sameValue(it.value(), body.value(it.key())))
            return false;
    }
    return true;
}

namespace {

bool isPicturePath(const QString &path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".jpg")) || lower.endsWith(QLatin1String(".jpeg")) ||
           lower.endsWith(QLatin1String(".png"));
}

// Two seconds of an AMR-NB clip in which nothing is said: the header and
// 100 "no data" frames of 20 ms.
QByteArray sampleVoice()
{
    return QByteArray("#!AMR\n") + QByteArray(100, char(0x7c));
}

// A blank one-page document for any document the data names (no text: the
// server runs without a GUI, so it has no fonts).
QByteArray sampleDocument()
{
    return QByteArrayLiteral("%PDF-1.4\n"
                             "1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                             "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                             "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 320 240]>>endobj\n"
                             "trailer<</Root 1 0 R>>\n%%EOF\n");
}

// A record's field by its key; "list.key" names that key of each object in
// the list (the ids of a share's tags: "tagVoList.id").
QJsonValue fieldOf(const QJsonObject &record, const QString &key)
{
    // Only the first dot splits the key. For "tagVoList.id" a list [{"id": 3}, {"id": 5}] gives
    // [3, 5], and a field that is no list gives an empty array, which the "*" test then counts as
    // empty.
    const qsizetype dot = key.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return record.value(key);
    QJsonArray values;
    for (const QJsonValue &item : record.value(key.left(dot)).toArray())
        values.append(item.toObject().value(key.mid(dot + 1)));
    return values;
}

} // namespace

// The file goes before the inline JSON if a route has both, and a route with neither answers its
// status with an empty body. Actions get this same reply as their base, with the cookies already
// set.
HttpReply SampleServer::answer(const Route &route) const
{
    HttpReply reply;
    if (!route.file.isEmpty())
        reply = HttpReply::file(QDir(m_folder).filePath(route.file), route.status);
    else if (!route.json.isUndefined())
        reply = HttpReply::json(route.json, route.status);
    else
        reply = HttpReply::text(QByteArray(), route.status);
    for (auto it = route.cookies.begin(); it != route.cookies.end(); ++it)
        reply.cookie(it.key().toUtf8(), it.value().toString().toUtf8());
    return reply;
}

QString SampleServer::userOf(const HttpRequest &request) const
{
    // The login's cookies carry its token: "sample-<token>" on the REST
    // server, "sample-chat-<token>" in the chat server's ";nsid=" path
    // parameter. A token the login did not issue names nobody.
    const QString session = request.cookies.value(QStringLiteral("JSESSIONID"));
    // 7 is the length of "sample-". A cookie whose token names no user does not end the search:
    // the path parameter is tried next.
    if (session.startsWith(QLatin1String("sample-"))) {
        if (const QString user = m_store.sessionUser(session.mid(7)); !user.isEmpty())
            return user;
    }
    // Searches the raw path, as plainPath() comes without the ";" parameters. 18 is the length of
    // ";nsid=sample-chat-", and the token ends at the next ";" if there is one.
    const qsizetype nsid = request.path.indexOf(QLatin1String(";nsid=sample-chat-"));
    if (nsid >= 0)
        return m_store.sessionUser(request.path.mid(nsid + 18).section(QLatin1Char(';'), 0, 0));
    return QString();
}

// An action goes before a detail, and a detail before a list, when a route names more than one.
HttpReply SampleServer::answerFromRecords(const Route &route, const HttpRequest &request)
{
    const QString user = userOf(request);
    if (!route.action.isEmpty()) {
        // Taken before the action runs, both to see whether it changed anything and to undo it. A
        // new action therefore needs no limit check for what it writes to the records.
        const auto before = m_store.snapshot();
        ActionContext context{m_store, request, user, answer(route)};
        HttpReply reply = sampleActions().value(route.action)(context);
        // Requests that change nothing are not charged, so reading works even when the store is
        // full. With 100 bytes left after the action, a change brought by a body of 100 bytes
        // stays and one of 101 bytes is undone and refused.
        if (m_store.snapshot() != before) {
            // What it kept is charged by the body that brought it.
            if (m_store.keptBytes() + request.body.size() > m_store.keptLimit()) {
                m_store.restore(before);
                return refusal(QStringLiteral("存储空间已满"));
            }
            m_store.addPosted(request.body.size());
        }
        return reply;
    }
    if (!route.detail.isEmpty()) {
        const QString id = SampleStore::idText(requestValue(request, route.id, user));
        const QJsonObject *record = m_store.find(route.detail, id);
        if (!record)
            return missing(QStringLiteral("%1 %2").arg(route.detail, id));
        // The view is made for the user who asks and is a separate object, so the whole paths set
        // below go into the reply and not into the record.
        QJsonObject view = m_store.view(route.detail, *record, user);
        // A body's pictures are kept as paths, as a post sends them.
        if (view.value(QStringLiteral("streamContent")).isString())
            view.insert(QStringLiteral("streamContent"),
                        wholePaths(request, view.value(QStringLiteral("streamContent")).toString()));
        return HttpReply::json(view);
    }
    QList<QJsonObject> records;
    // The search text is looked up once for the whole list. When it is empty the search keeps
    // every record.
    const QString text = requestValue(request, route.search.value(QStringLiteral("text")).toString(), user)
                             .toVariant()
                             .toString();
    const QJsonArray fields = route.search.value(QStringLiteral("fields")).toArray();
    for (const QJsonObject &record : std::as_const(m_store.records(route.list))) {
        bool keep = true;
        // The conditions are joined by "and", and the loop stops at the first that fails.
        for (auto it = route.where.begin(); keep && it != route.where.end(); ++it) {
            const QJsonValue asked = requestValue(request, it.value().toString(), user);
            const QJsonValue field = fieldOf(record, it.key());
            // A list asked for keeps a record that has any of it.
            QStringList wanted;
            // A single value is treated as a list of one, and empty values are dropped. If nothing
            // remains, neither branch below runs and the record is kept.
            for (const QJsonValue &one : asked.isArray() ? asked.toArray() : QJsonArray{asked})
                if (const QString id = SampleStore::idText(one); !id.isEmpty())
                    wanted << id;
            if (wanted == QStringList{QStringLiteral("*")})
                keep = !SampleStore::idText(field).isEmpty() || !field.toArray().isEmpty();
            else if (!wanted.isEmpty())
                keep = std::any_of(wanted.cbegin(), wanted.cend(), [&field](const QString &id) {
                    // An array field must hold the id and a plain field must equal it. Asked for
                    // [2, 5], the field [3, 5] is kept, the field 5 is kept and the field 3 is
                    // not.
                    return field.isArray() ? SampleStore::contains(field, id)
                                           : SampleStore::idText(field) == id;
                });
        }
        if (keep && !text.isEmpty() && !fields.isEmpty()) {
            keep = false;
            // One matching field is enough. The stored record is searched, not its view, and a
            // field that is not text reads as empty and so cannot match.
            for (const QJsonValue &key : fields)
                keep = keep || record.value(key.toString()).toString().contains(text, Qt::CaseInsensitive);
        }
        if (keep)
            records.append(m_store.view(route.list, record, user));
    }
    if (!route.newestBy.isEmpty())
        std::stable_sort(records.begin(), records.end(),
                         [&route](const QJsonObject &a, const QJsonObject &b) {
                             // Text comparison, latest first, so the field must be written in a
                             // form that sorts by time. It is read from the view, so the view must
                             // still carry it. Records of equal date keep the order of the
                             // collection.
                             return a.value(route.newestBy).toString() > b.value(route.newestBy).toString();
                         });
    if (route.shape == QLatin1String("array")) {
        QJsonArray all;
        for (const QJsonObject &record : std::as_const(records))
            all.append(record);
        return HttpReply::json(all);
    }
    return HttpReply::json(pageOf(records, request));
}

// Chosen from the headers alone: 16 << 20 is 16,777,216 bytes for an upload and 1 << 20 is
// 1,048,576 for any other body.
qint64 SampleServer::bodyLimit(const HttpRequest &head) const
{
    return head.header("Content-Type").startsWith("multipart/") ? kMaxUploadBytes : kMaxBodyBytes;
}

// Reports the request to onRequest here, as replyTo() does for the replies it makes.
HttpReply SampleServer::tooLarge(const HttpRequest &head)
{
    if (onRequest)
        onRequest(head.method, head.path, 413);
    return HttpReply::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("请求内容过大")}}, 413);
}

// The closing slash of the first prefix matters: "/kvr/mobilelogin" does not begin with
// "/kvr/mobile/", so the login stays open and is not redirected to itself. The upload paths are
// compared whole, so a file served below "/kvr/upload/" needs no session while posting one does.
bool SampleServer::needsSession(const QString &path)
{
    // Login, registration, logout, pictures, files and pages go without one.
    return path.startsWith(QLatin1String("/kvr/mobile/")) || path.startsWith(QLatin1String("/api/")) ||
           path == QLatin1String("/kvr/upload") || path == QLatin1String("/kvr/upload-card");
}

bool SampleServer::hasSession(const HttpRequest &request) const
{
    return !userOf(request).isEmpty();
}

HttpReply SampleServer::replyTo(const HttpRequest &received)
{
    const bool multipart = received.header("Content-Type").startsWith("multipart/");
    // As the company's server: a lapsed or missing session is sent to the
    // login, which the app answers by logging in again.
    if (needsSession(received.plainPath()) && !hasSession(received)) {
        // This way out skips the end of the method, so it has to report the request itself.
        if (onRequest)
            onRequest(received.method, received.path, 302);
        return HttpReply::redirect(302, baseUrl(QStringLiteral("kvr/mobilelogin")));
    }
    // The body read as the app reads JSON: Qt's parser alone drops a U+FEFF
    // that starts a string.
    HttpRequest request = received;
    // An upload's body is no JSON and is left alone. A body that does not parse becomes a null
    // value, and routes that ask for body values then do not fit.
    if (!multipart && !request.body.isEmpty()) {
        const QJsonValue value = Common::parseJSONValue(request.body);
        request.json = value.isUndefined() ? QJsonValue() : value;
    }
    HttpReply reply =
        HttpReply::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("no sample reply")}}, 404);
    bool answered = false;
    // The order of the table decides, so a special route must stand before a general one for the
    // same path.
    for (const Route &route : std::as_const(m_routes)) {
        if (fits(route, request)) {
            const bool fromRecords =
                !route.list.isEmpty() || !route.detail.isEmpty() || !route.action.isEmpty();
            reply = fromRecords ? answerFromRecords(route, request) : answer(route);
            answered = true;
            break;
        }
    }
    // Only when no route fitted: a route that answered 404 on purpose keeps its answer.
    if (!answered && request.method == QLatin1String("GET")) {
        // Stored files come first, so an uploaded picture is sent back with its own bytes and type
        // instead of one drawn for its address.
        if (const auto *file = m_store.file(request.plainPath()))
            reply = HttpReply::text(file->second, 200, file->first);
        else if (isPicturePath(request.path)) {
            const QByteArray picture = samplePicture(request.path);
            // The type follows the bytes made, not the suffix of the address: those that begin
            // with the PNG signature are PNG, the rest are sent as JPEG.
            const bool png = picture.startsWith("\x89PNG");
            reply = HttpReply::text(picture, 200, png ? "image/png" : "image/jpeg");
        } else if (request.plainPath().endsWith(QLatin1String(".amr"), Qt::CaseInsensitive))
            reply = HttpReply::text(sampleVoice(), 200, "audio/amr");
        else if (request.plainPath().endsWith(QLatin1String(".mp4"), Qt::CaseInsensitive))
            reply =
                HttpReply::file(QDir(m_folder).filePath(QStringLiteral("files/sample.mp4")), 200, "video/mp4")
                    .acceptRanges();
        else if (request.plainPath().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            reply = HttpReply::text(sampleDocument(), 200, "application/pdf");
    }
    // Records name the server's own pages by a host of their own; the reply
    // gives this run's address.
    reply.body.replace("http://sample-server/", baseUrl().toUtf8());
    // Called last, so it sees the final status.
    if (onRequest)
        onRequest(request.method, request.path, reply.status);
    return reply;
}

QString SampleServer::printable(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        qsizetype length = 1;
        // Qt strings hold UTF-16, so a character above U+FFFF takes two units and its category is
        // known only from the pair. A surrogate without its partner is judged alone and ends up
        // escaped.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            length = 2;
        }
        const QChar::Category category = QChar::category(code);
        if (code == U'\\')
            out += QLatin1String("\\\\");
        else if (code == U'\n')
            out += QLatin1String("\\n");
        else if (code == U'\r')
            out += QLatin1String("\\r");
        else if (code == U'\t')
            out += QLatin1String("\\t");
        else if (category == QChar::Other_Control || category == QChar::Other_Format ||
                 category == QChar::Other_Surrogate || category == QChar::Separator_Line ||
                 category == QChar::Separator_Paragraph)
            out += code < 0x100 ? QStringLiteral("\\x%1").arg(uint(code), 2, 16, QLatin1Char('0'))
                                : QStringLiteral("\\u{%1}").arg(uint(code), 4, 16, QLatin1Char('0'));
        else
            out += text.mid(i, length);
        // The loop itself steps over one unit, so this adds one more after a pair and nothing
        // otherwise.
        i += length - 1;
    }
    return out;
}

} // namespace kerav::sample
