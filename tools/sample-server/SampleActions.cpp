/*
 * Gives the action handlers their common tools: readers of the request, small reply makers,
 * paging, and the table that leads from an action's name to its handler. A handler takes its input
 * from the ActionContext through helpers such as bodyText and lastSegment, works on the store's
 * records and returns a reply built here. Lists are first turned into the signed-in user's views
 * and then cut by pageOf. The state kept here is the held clock, which holdClock sets and now
 * reads through clockNow. sampleActions joins the features' own tables into one on its first call.
 */
#include "SampleKit.h"

#include "SampleAlbum.h"
#include "SampleBrand.h"
#include "SampleComposers.h"
#include "SampleMeeting.h"
#include "SampleMessages.h"
#include "SamplePoints.h"
#include "SamplePublish.h"
#include "SampleSuggestion.h"

#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>

namespace kerav::sample {

using http::HttpReply;
using http::HttpRequest;

QString str(const char *text)
{
    return QString::fromUtf8(text);
}

QJsonValue body(const ActionContext &c, const char *key)
{
    return c.request.json.toObject().value(QLatin1String(key));
}

QString bodyText(const ActionContext &c, const char *key)
{
    return SampleStore::idText(body(c, key));
}

QString field(const QJsonObject &record, const char *key)
{
    return SampleStore::idText(record.value(QLatin1String(key)));
}

// A path that ends in a slash has an empty last segment, so the result is then empty.
QString lastSegment(const HttpRequest &request)
{
    return request.plainPath().section(QLatin1Char('/'), -1);
}

// Puts scheme, host and "/kvr/" in front of src and img-max values that begin with "upload/". The
// quote must stand right before "upload/", so addresses that are already whole stay as they are
// and a second run changes nothing.
QString wholePaths(const HttpRequest &request, QString html)
{
    const QString base = QStringLiteral("http://%1/kvr/").arg(QString::fromUtf8(request.header("Host")));
    static const QRegularExpression relative(QStringLiteral(R"re((src|img-max)="(upload/[^"]*)")re"));
    return html.replace(relative, QStringLiteral("\\1=\"%1\\2\"").arg(base));
}

// The store's key has the path's first segment in front, the result has not: for a request under
// "/kvr/", id 7 is looked up as "/kvr/upload/sample/7.jpg" and returned as "upload/sample/7.jpg".
// Suffixes are tried in order and the first file found wins; the empty one finds a file kept
// without a suffix. No file gives an empty string.
QString uploadedFile(const ActionContext &c, const QString &id)
{
    const QString base = c.request.plainPath().section(QLatin1Char('/'), 0, 1) + QLatin1Char('/');
    for (const char *suffix : {".jpg", ".jpeg", ".png", ".gif", ""}) {
        const QString path = QStringLiteral("upload/sample/%1%2").arg(id, QLatin1String(suffix));
        if (c.store.file(base + path))
            return path;
    }
    return {};
}

// The user is checked first, because an empty user would otherwise equal an empty owner.
bool isOwnUpload(const ActionContext &c, const QString &path)
{
    const QString base = c.request.plainPath().section(QLatin1Char('/'), 0, 1) + QLatin1Char('/');
    return !c.user.isEmpty() && c.store.file(base + path) && c.store.fileOwner(base + path) == c.user;
}

namespace {
QDateTime g_heldAt;
} // namespace

QDateTime clockNow()
{
    return g_heldAt.isValid() ? g_heldAt : QDateTime::currentDateTime();
}

// An invalid time, such as QDateTime(), lets the clock run again, since clockNow uses the held
// time only while it is valid.
void holdClock(const QDateTime &at)
{
    g_heldAt = at;
}

QString now()
{
    // The parts run from year to second at fixed width, so comparing two of these texts as strings
    // also orders them by time.
    return clockNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// "12" becomes the number 12, while "a1" or an empty id stays text.
QJsonValue number(const QString &id)
{
    bool ok = false;
    const qint64 n = id.toLongLong(&ok);
    return ok ? QJsonValue(n) : QJsonValue(id);
}

HttpReply ok()
{
    return HttpReply::json(QJsonObject());
}

HttpReply pageReply(const ActionContext &c, const QString &collection, const QList<QJsonObject> &records)
{
    QList<QJsonObject> views;
    for (const QJsonObject &record : records)
        views.append(c.store.view(collection, record, c.user));
    return HttpReply::json(pageOf(views, c.request));
}

// Empty text counts as blank too, as all_of holds for an empty range. The text is walked by whole
// code points because the selectors from 0xe0100 up take two UTF-16 units, which would not match
// one by one.
bool isBlank(const QString &text)
{
    const QList<uint> points = text.toUcs4();
    return std::all_of(points.begin(), points.end(), [](uint u) {
        return QChar::isSpace(u) || QChar::category(u) == QChar::Other_Format || u == 0x115f || u == 0x1160 ||
               u == 0x3164 || u == 0xffa0 || u == 0x2800 ||
               // Marks that draw nothing of their own: the grapheme joiner,
               // the variation selectors, Khmer's inherent vowels and
               // Mongolian's selectors.
               u == 0x034f || (u >= 0xfe00 && u <= 0xfe0f) || (u >= 0xe0100 && u <= 0xe01ef) || u == 0x17b4 ||
               u == 0x17b5 || (u >= 0x180b && u <= 0x180f);
    });
}

// Takes 5 as well as "5". A value out of range is not moved to the nearest bound but replaced: 0
// with bounds 1 to 100 and otherwise 10 gives 10. Null, booleans, arrays and objects give
// otherwise as well.
qint64 wholeNumber(const QJsonValue &value, qint64 low, qint64 high, qint64 otherwise)
{
    if (!value.isDouble() && !value.isString())
        return otherwise;
    bool ok = false;
    const qint64 n = SampleStore::idText(value).toLongLong(&ok);
    return ok && n >= low && n <= high ? n : otherwise;
}

// A counter never falls below zero: 0 with by -1 stays 0. A missing key counts as 0, so by 1 makes
// it 1.
void adjust(QJsonObject &record, const QString &key, int by)
{
    record.insert(key, qMax<qint64>(0, record.value(key).toVariant().toLongLong() + by));
}

HttpReply refusal(const QString &message)
{
    return HttpReply::json(QJsonObject{{QStringLiteral("msg"), message}}, 201);
}

HttpReply badRequest(const QString &message)
{
    return HttpReply::json(QJsonObject{{QStringLiteral("msg"), message}}, 400);
}

HttpReply notAllowed(const QString &message)
{
    return HttpReply::json(QJsonObject{{QStringLiteral("msg"), message}}, 401);
}

HttpReply missing(const QString &what)
{
    return HttpReply::json(QJsonObject{{QStringLiteral("msg"), QStringLiteral("no sample record: ") + what}},
                           404);
}

QJsonValue requestValue(const HttpRequest &request, const QString &source, const QString &user)
{
    if (source == QLatin1String("$path"))
        return lastSegment(request);
    if (source == QLatin1String("$user"))
        return user;
    if (source.startsWith(QLatin1String("$query.")))
        return request.query.queryItemValue(source.mid(7), QUrl::FullyDecoded);
    // mid(6) skips "$body." and the rest is followed key by key; plain "$body" leaves no keys and
    // gives the whole body. A step into something that is not an object ends in an undefined
    // value.
    if (source.startsWith(QLatin1String("$body"))) {
        QJsonValue value = request.json;
        for (const QString &key : source.mid(6).split(QLatin1Char('.'), Qt::SkipEmptyParts))
            value = value.toObject().value(key);
        return value;
    }
    return source;
}

// The paging fields may stand in "pageInfo" or directly in the body. With 25 records, page 3 and
// size 10, first is 20 and end is 25, so five records come back with lastPage true and totalPages
// 3. A page past the end is empty and also the last.
QJsonObject pageOf(const QList<QJsonObject> &records, const HttpRequest &request)
{
    constexpr qint64 kMaxPage = 1'000'000'000;
    constexpr qint64 kMaxPageSize = 1'000'000;
    const QJsonObject in = request.json.toObject();
    const QJsonObject info = in.value(QStringLiteral("pageInfo")).isObject()
                                 ? in.value(QStringLiteral("pageInfo")).toObject()
                                 : in;
    QJsonValue number = info.value(QStringLiteral("pageNumber"));
    if (number.isUndefined())
        number = info.value(QStringLiteral("pageNum"));
    const qint64 total = records.size();
    qint64 page = 1;
    // At least 1 even for an empty list, because totalPages divides by it.
    qint64 size = qMax<qint64>(1, total);
    if (!number.isUndefined()) {
        // Within bounds, so that the first record's place stays a number.
        page = wholeNumber(number, 1, kMaxPage, 1);
        size = wholeNumber(info.value(QStringLiteral("pageSize")), 1, kMaxPageSize, 10);
    }
    QJsonArray content;
    // With both limits the product stays below 10^15, well within qint64. qMin then keeps first
    // from passing the end of the list.
    const qint64 first = qMin(total, (page - 1) * size);
    const qint64 end = qMin(total, first + size);
    for (qint64 i = first; i < end; ++i)
        content.append(records.at(i));
    return QJsonObject{{QStringLiteral("content"), content},
                       {QStringLiteral("lastPage"), end >= total},
                       {QStringLiteral("totalElements"), total},
                       {QStringLiteral("totalPages"), (total + size - 1) / size},
                       {QStringLiteral("number"), page}};
}

const QHash<QString, SampleAction> &sampleActions()
{
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("publishShare"), publishShare},
        {QStringLiteral("saveQuestion"), saveQuestion},
        {QStringLiteral("saveAnswer"), saveAnswer},
        {QStringLiteral("messageBox"), messageBox},
        {QStringLiteral("messageThread"), messageThread},
        {QStringLiteral("messageDetail"), messageDetail},
        {QStringLiteral("deleteMessage"), deleteMessage},
        {QStringLiteral("starMessage"), [](ActionContext &c) { return starMessage(c, true); }},
        {QStringLiteral("unstarMessage"), [](ActionContext &c) { return starMessage(c, false); }},
        {QStringLiteral("scheduleReply"), scheduleReply},
        {QStringLiteral("drawLottery"), drawLottery},
        {QStringLiteral("activityHome"), activityHome},
        {QStringLiteral("activityList"), activityList},
        {QStringLiteral("signupProject"), signupProject},
        {QStringLiteral("activitySignupUsers"), activitySignupUsers},
    };
    // Inserting a table replaces handlers already there under the same name, so for a name used
    // twice the later line wins. The lambda runs once, and the returned reference stays valid
    // while the program runs.
    static const QHash<QString, SampleAction> all = [] {
        QHash<QString, SampleAction> merged = actions;
        // Each feature's own handlers, one line each.
        merged.insert(accountActions());
        merged.insert(shareActions());
        merged.insert(chatActions());
        merged.insert(meetingActions());
        merged.insert(albumActions());
        merged.insert(brandActions());
        merged.insert(pointsActions());
        merged.insert(suggestionActions());
        merged.insert(composersActions());
        merged.insert(remindActions());
        return merged;
    }();
    return all;
}

} // namespace kerav::sample
