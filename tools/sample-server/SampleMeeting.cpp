/*
 * Answers the meeting room requests from three record lists in the store: rooms, places and
 * bookings. A request reaches its handler through the table that meetingActions() returns. A room
 * record does not say which half hours are taken; slotsOf() works that out from the bookings each
 * time, both to show a room's day and to refuse a clash. Bookings come in two forms, with a date
 * or with a day offset, so days are compared through dayOf(). A half hour is a number read as
 * HHMM, so 930 is 09:30 and the next one is 1000.
 */
#include "SampleMeeting.h"

#include "SampleKit.h"

#include <QDate>
#include <QJsonArray>

#include <algorithm>

namespace kerav::sample {

using http::HttpReply;

namespace {

const QString kRooms = QStringLiteral("meetingRooms");
const QString kPlaces = QStringLiteral("meetingPlaces");
const QString kBookings = QStringLiteral("meetingBookings");

const QString kDayFormat = QStringLiteral("yyyy-MM-dd");

// A day as the app writes it, "yyyy-MM-dd", and in no other form, so that
// one day has one text and bookings compare by it; invalid otherwise.
QDate dayFromText(const QString &text)
{
    const QDate day = QDate::fromString(text, kDayFormat);
    return day.isValid() && day.toString(kDayFormat) == text ? day : QDate();
}

// A seeded booking names its day from the day the server started
// ("dayOffset"); a booking made names its date.
QString dayOf(const ActionContext &c, const QJsonObject &booking)
{
    // The date wins when a booking has both. With a start day of 2024-05-30, a dayOffset of 3
    // gives "2024-06-02"; a booking with neither falls on the start day, as toInt() gives 0.
    if (booking.contains(QStringLiteral("bookDate")))
        return booking.value(QStringLiteral("bookDate")).toString();
    return c.store.startDay()
        .addDays(booking.value(QStringLiteral("dayOffset")).toInt())
        .toString(kDayFormat);
}

// Sorted because a booking keeps its half hours in the order they were sent, while callers take
// first() as the start and last() as the end. The list can be empty, so check before calling
// either.
QList<qint64> timeIdsOf(const QJsonObject &booking)
{
    QList<qint64> ids;
    for (const QJsonValue &id : booking.value(QStringLiteral("timeIds")).toArray())
        ids << id.toVariant().toLongLong();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Gives one entry per half hour, not per booking: a booking of 900 and 930 yields two entries with
// the same bookId. An empty date finds none of the bookings made by book(), which refuses to store
// one.
QJsonArray slotsOf(const ActionContext &c, const QString &roomId, const QString &date)
{
    QJsonArray bookedSlots;
    for (const QJsonObject &booking : c.store.records(kBookings)) {
        if (SampleStore::idText(booking.value(QStringLiteral("roomId"))) != roomId ||
            dayOf(c, booking) != date)
            continue;
        for (const qint64 id : timeIdsOf(booking))
            bookedSlots.append(
                QJsonObject{{QStringLiteral("bookId"), booking.value(QStringLiteral("id"))},
                            {QStringLiteral("timeId"), id},
                            {QStringLiteral("disabled"), 0},
                            {QStringLiteral("userId"), booking.value(QStringLiteral("userId"))},
                            {QStringLiteral("title"), booking.value(QStringLiteral("title"))},
                            {QStringLiteral("userName"), booking.value(QStringLiteral("userName"))},
                            {QStringLiteral("contact"), booking.value(QStringLiteral("contact"))},
                            {QStringLiteral("remark"), booking.value(QStringLiteral("remark"))}});
    }
    return bookedSlots;
}

QJsonObject roomDay(const ActionContext &c, const QJsonObject &room, const QString &date)
{
    QJsonObject out{{QStringLiteral("id"), room.value(QStringLiteral("id"))},
                    {QStringLiteral("room"), room.value(QStringLiteral("room"))},
                    {QStringLiteral("roomDesc"), room.value(QStringLiteral("roomDesc"))},
                    {QStringLiteral("disabled"), room.value(QStringLiteral("disabled")).toInt()},
                    {QStringLiteral("bookDate"), date}};
    out.insert(QStringLiteral("bookInfo"),
               slotsOf(c, SampleStore::idText(room.value(QStringLiteral("id"))), date));
    return out;
}

// The devices wanted ("1,0,1,0,0") that the room has.
bool hasDevices(const QJsonObject &room, const QString &wanted)
{
    // Devices are matched by position, and a "0" asks for nothing. Wanting "1,0,1" from a room
    // with "1,1" fails at the third place, where value() gives an empty text past the end of the
    // list.
    const QStringList want = wanted.split(QLatin1Char(','));
    const QStringList has = room.value(QStringLiteral("device")).toString().split(QLatin1Char(','));
    for (int i = 0; i < want.size(); ++i)
        if (want.at(i) == QLatin1String("1") && has.value(i) != QLatin1String("1"))
            return false;
    return true;
}

HttpReply search(ActionContext &c)
{
    // An empty field sets no condition. A peopleNumber that is missing or no number becomes 0 and
    // so sets no lower limit, and without a date the rooms are still listed.
    const QString place = bodyText(c, "placeId");
    const QString date = bodyText(c, "bookDate");
    if (!date.isEmpty() && !dayFromText(date).isValid())
        return badRequest(QStringLiteral("会议日期无效"));
    const int people = bodyText(c, "peopleNumber").toInt();
    const QString devices = bodyText(c, "device");
    QJsonArray rooms;
    for (const QJsonObject &room : c.store.records(kRooms)) {
        if (!place.isEmpty() && SampleStore::idText(room.value(QStringLiteral("placeId"))) != place)
            continue;
        if (people > 0 && room.value(QStringLiteral("capacity")).toInt() < people)
            continue;
        if (!devices.isEmpty() && !hasDevices(room, devices))
            continue;
        rooms.append(roomDay(c, room, date));
    }
    return HttpReply::json(rooms);
}

HttpReply day(ActionContext &c)
{
    const QJsonObject *room = c.store.find(kRooms, bodyText(c, "id"));
    // An unknown room gives an empty list, not an error, and a known one a list of one, the same
    // shape that search() returns.
    if (!room)
        return HttpReply::json(QJsonArray{});
    const QString date = bodyText(c, "bookDate");
    if (!date.isEmpty() && !dayFromText(date).isValid())
        return badRequest(QStringLiteral("会议日期无效"));
    return HttpReply::json(QJsonArray{roomDay(c, *room, date)});
}

// 366 and not 365, so that the same date next year is still in reach when a leap day lies between.
constexpr qint64 kBookingReachDays = 366;

// A half hour of the day: "HHMM" with MM 00 or 30.
bool isTimeId(const QJsonValue &id)
{
    const qint64 n = wholeNumber(id, 0, 2330, -1);
    // The remainder turns away numbers such as 945 or 1260, which leaves 48 values from 0 to 2330.
    // A half hour sent as text fails isDouble().
    return id.isDouble() && n >= 0 && n / 100 < 24 && (n % 100 == 0 || n % 100 == 30);
}

// Whether the half hours follow each other: a booking is one span of a day.
bool consecutive(const QSet<qint64> &ids)
{
    QList<qint64> sorted(ids.begin(), ids.end());
    std::sort(sorted.begin(), sorted.end());
    for (qsizetype i = 1; i < sorted.size(); ++i) {
        const qint64 before = sorted.at(i - 1);
        // The minutes roll over at 60, so the step depends on where it starts: 900 + 30 is 930,
        // and 930 + 70 is 1000. The pair 900 and 1000 fails, as 930 was expected.
        if (sorted.at(i) != (before % 100 ? before + 70 : before + 30))
            return false;
    }
    return true;
}

// All checks come before the append, so a refused request leaves the store as it was.
HttpReply book(ActionContext &c)
{
    const QString roomId = bodyText(c, "id");
    const QString date = bodyText(c, "bookDate");
    const QJsonObject *room = c.store.find(kRooms, roomId);
    if (!room)
        return missing(QStringLiteral("meeting room ") + roomId);
    if (room->value(QStringLiteral("disabled")).toInt() != 0)
        return refusal(QStringLiteral("该会议室暂不可预订"));
    const QJsonArray wanted = body(c, "timeIdList").toArray();
    if (wanted.isEmpty() || date.isEmpty())
        return refusal(QStringLiteral("请选择会议时间"));
    // A day within a year of today's, either way, in the one form a day is
    // kept and compared in.
    const QDate on = dayFromText(date);
    // Validity is tested first because daysTo() gives 0 for an invalid date, which would pass as
    // today.
    if (!on.isValid() || qAbs(clockNow().date().daysTo(on)) > kBookingReachDays)
        return badRequest(QStringLiteral("会议日期无效"));
    QSet<qint64> asked;
    for (const QJsonValue &id : wanted)
        asked.insert(id.toVariant().toLongLong());
    // A set drops repeats, so 900 sent twice leaves one id against two wanted. Each value is
    // tested as it was sent, because the conversion above turns text that is no number into 0,
    // which is midnight. A day has 48 half hours, hence the limit.
    if (!std::all_of(wanted.begin(), wanted.end(), isTimeId) || wanted.size() > 48 ||
        asked.size() != wanted.size() || !consecutive(asked))
        return badRequest(QStringLiteral("会议时间无效"));
    if (!body(c, "title").isString() || isBlank(body(c, "title").toString()))
        return badRequest(QStringLiteral("主题不能为空"));
    // One taken half hour refuses the whole request, whoever holds it: asking for 900 and 930 when
    // 930 is booked stores nothing.
    QSet<qint64> taken;
    for (const QJsonValue &slot : slotsOf(c, roomId, date))
        taken.insert(slot.toObject().value(QStringLiteral("timeId")).toVariant().toLongLong());
    for (const QJsonValue &id : wanted)
        if (taken.contains(id.toVariant().toLongLong()))
            return refusal(QStringLiteral("所选时间段已被预订"));
    // The date is stored as the text checked above, which dayOf() hands back unchanged. The user's
    // id goes in as a number, so mine() and cancel() compare it through idText().
    c.store.records(kBookings).append(
        QJsonObject{{QStringLiteral("id"), c.store.nextId(kBookings)},
                    {QStringLiteral("roomId"), room->value(QStringLiteral("id"))},
                    {QStringLiteral("bookDate"), date},
                    {QStringLiteral("timeIds"), wanted},
                    {QStringLiteral("userId"), c.user.toLongLong()},
                    {QStringLiteral("title"), bodyText(c, "title")},
                    {QStringLiteral("userName"), bodyText(c, "userName")},
                    {QStringLiteral("contact"), bodyText(c, "contact")},
                    {QStringLiteral("remark"), bodyText(c, "remark")}});
    return HttpReply::json(QJsonObject{});
}

QString clock(qint64 id)
{
    return QStringLiteral("%1:%2")
        .arg(id / 100, 2, 10, QLatin1Char('0'))
        .arg(id % 100, 2, 10, QLatin1Char('0'));
}

// The user's bookings by day and start, the next first.
HttpReply mine(ActionContext &c)
{
    QList<QJsonObject> own;
    for (const QJsonObject &booking : c.store.records(kBookings)) {
        if (SampleStore::idText(booking.value(QStringLiteral("userId"))) == c.user &&
            !timeIdsOf(booking).isEmpty())
            own.append(booking);
    }
    // Days in year-month-day form sort correctly as plain text. Calling first() is allowed here
    // because bookings without half hours were left out above.
    std::stable_sort(own.begin(), own.end(), [&c](const QJsonObject &a, const QJsonObject &b) {
        const QString dayA = dayOf(c, a), dayB = dayOf(c, b);
        return dayA != dayB ? dayA < dayB : timeIdsOf(a).first() < timeIdsOf(b).first();
    });
    QJsonArray out;
    for (const QJsonObject &booking : std::as_const(own)) {
        // A booking whose room or place is not found stays in the list, with null for the details.
        const QJsonObject *room =
            c.store.find(kRooms, SampleStore::idText(booking.value(QStringLiteral("roomId"))));
        const QJsonObject *place =
            room ? c.store.find(kPlaces, SampleStore::idText(room->value(QStringLiteral("placeId"))))
                 : nullptr;
        const QList<qint64> ids = timeIdsOf(booking);
        const qint64 last = ids.last();
        // An id marks the start of a half hour, so the end lies one step after the last: 900 and
        // 930 show as "09:00-10:00". A last id of 2330 gives 2400, shown as "24:00".
        const qint64 end = last % 100 ? last + 70 : last + 30;
        out.append(QJsonObject{
            {QStringLiteral("title"), booking.value(QStringLiteral("title"))},
            {QStringLiteral("roomId"), booking.value(QStringLiteral("roomId"))},
            {QStringLiteral("room"), room ? room->value(QStringLiteral("room")) : QJsonValue()},
            {QStringLiteral("roomDesc"), room ? room->value(QStringLiteral("roomDesc")) : QJsonValue()},
            {QStringLiteral("place"), place ? place->value(QStringLiteral("place")) : QJsonValue()},
            {QStringLiteral("placeDesc"), place ? place->value(QStringLiteral("placeDesc")) : QJsonValue()},
            {QStringLiteral("bookDate"), dayOf(c, booking)},
            {QStringLiteral("time"), clock(ids.first()) + QLatin1Char('-') + clock(end)},
            {QStringLiteral("bookId"), SampleStore::idText(booking.value(QStringLiteral("id")))},
            {QStringLiteral("minTimeId"), ids.first()},
            {QStringLiteral("maxTimeId"), last},
        });
    }
    return HttpReply::json(out);
}

HttpReply cancel(ActionContext &c)
{
    const QStringList ids = bodyText(c, "booklist").split(QLatin1Char(','), Qt::SkipEmptyParts);
    auto &bookings = c.store.records(kBookings);
    const auto before = bookings.size();
    // Both the id and the owner must match, so an id of someone else's booking is passed over. The
    // refusal below comes when nothing at all was removed; one match among several ids is enough
    // for success.
    bookings.removeIf([&](const QJsonObject &booking) {
        return ids.contains(SampleStore::idText(booking.value(QStringLiteral("id")))) &&
               SampleStore::idText(booking.value(QStringLiteral("userId"))) == c.user;
    });
    if (bookings.size() == before)
        return refusal(QStringLiteral("预订不存在"));
    return HttpReply::json(QJsonObject{});
}

} // namespace

const QHash<QString, SampleAction> &meetingActions()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The handlers are local to this file, so a new one can be reached from outside once it
    // is entered here.
    static const QHash<QString, SampleAction> actions{
        {QStringLiteral("meetingSearch"), search}, {QStringLiteral("meetingDay"), day},
        {QStringLiteral("meetingBook"), book},     {QStringLiteral("meetingMine"), mine},
        {QStringLiteral("meetingCancel"), cancel},
    };
    return actions;
}

} // namespace kerav::sample
