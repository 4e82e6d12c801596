/*
 * Talks to the server about places, rooms and bookings. Each request builds its JSON body or URL
 * from plain values or a MeetingBookVo and hands it to the shared get or post helper together with
 * the caller's block. Requests that read also pass a function that turns the reply into records
 * and puts them into the result's data; reserving and cancelling pass none. The body builders and
 * readers send nothing themselves, so the wire format can be followed in them alone.
 */
#include "meeting/MeetingRoomService.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingTime.h"
#include "net/ReplyFields.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kerav {

using ServerProvider::getFromServer;
using ServerProvider::postToServer;

namespace {

// Rooms and slots may be booked only when "disabled" is there and 0.
bool enabled(const ReplyFields &fields)
{
    return fields.has("disabled") && fields.integer("disabled") == 0;
}

// Leaves the key out for a null as well as an empty value, so the server never sees a blank
// optional field.
void insertIfFilled(QJsonObject &body, const char *key, const QString &value)
{
    if (!value.isEmpty())
        body.insert(QLatin1String(key), value);
}

// Shared by the requests that answer with rooms. A reply that is not an array leaves data unset,
// and reading it as MeetingRooms then gives an empty list.
ServerProvider::ReplyFill roomsFill()
{
    return [](ServerReturnInfo &info, const QJsonValue &reply) {
        if (const auto rooms = MeetingRoomService::getMeetingRoomListByJSONArray(reply))
            info.data = QVariant::fromValue(*rooms);
    };
}

} // namespace

void MeetingRoomService::getMeetingPlaceList(ServerResultBlock result)
{
    getFromServer(ServerURL::getMeetingPlaceListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(readPlaces(reply));
                  });
}

// The body is made from book before the request goes out, so later changes to book do not reach
// it.
void MeetingRoomService::getMeetingRoomListByParameter(const MeetingBookVo &book, ServerResultBlock result)
{
    postToServer(ServerURL::getMeetingRoomListByParameterURL(), quickSearchBody(book), reading(result),
                 roomsFill());
}

void MeetingRoomService::getMeetingRoomDetail(const QString &placeId, const QString &roomId,
                                              const QString &date, ServerResultBlock result)
{
    postToServer(ServerURL::getMeetingRoomDetailURL(), dayBody(placeId, roomId, date), reading(result),
                 roomsFill());
}

// The room's id comes from roomVo, not from strRoomID, and the day from strBookDate, not from
// dateBook; both have to be filled before this is called.
void MeetingRoomService::reserveMeetingRoomByBookVo(const MeetingBookVo &book, WriteBlock result)
{
    const QString roomId = book.roomVo ? book.roomVo->strID : QString();
    reserveMeetingRoom(roomId, book.aryTimeSegment, book.strBookDate, book.strTitle, book.strUserName,
                       book.strContact, book.strRemark, std::move(result));
}

void MeetingRoomService::reserveMeetingRoom(const QString &roomId, const QList<qint64> &timeIds,
                                            const QString &date, const QString &title, const QString &name,
                                            const QString &contact, const QString &remark, WriteBlock result)
{
    postToServer(ServerURL::getReserveMeetingRoomURL(),
                 bookingBody(roomId, timeIds, date, title, name, contact, remark), writing(result));
}

void MeetingRoomService::getMyReserveMeetingList(ServerResultBlock result)
{
    getFromServer(ServerURL::getMyReserveMeetingListURL(), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(readMyBookings(reply));
                  });
}

void MeetingRoomService::cancelReserveMeetingRoomParasms(const QJsonValue &bookList, WriteBlock result)
{
    postToServer(ServerURL::getCancelReserveMeetingRoomURL(),
                 QJsonObject{{QStringLiteral("booklist"), bookList}}, writing(result));
}

void MeetingRoomService::getMeetingRoomListByPlace(const QString &placeId, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getMeetingRoomListByPlaceURL(), placeId), reading(result),
                  roomsFill());
}

// The place and the day are left out only when null, while an empty text is still sent. The head
// count and the device mask are left out when empty too, which is how no limit is expressed.
QJsonObject MeetingRoomService::quickSearchBody(const MeetingBookVo &book)
{
    QJsonObject body;
    if (!book.strPlaceID.isNull())
        body.insert(QStringLiteral("placeId"), book.strPlaceID);
    if (!book.strBookDate.isNull())
        body.insert(QStringLiteral("bookDate"), book.strBookDate);
    insertIfFilled(body, "peopleNumber", book.strPersonNum);
    insertIfFilled(body, "device", book.strDevice);
    return body;
}

// The id is sent even when there is no room. Room "12" on 2026-05-12 gives id "12" and bookDate;
// no room but place "3" gives an empty id and placeId "3", and the date is dropped.
QJsonObject MeetingRoomService::dayBody(const QString &placeId, const QString &roomId, const QString &date)
{
    QJsonObject body{{QStringLiteral("id"), roomId.isNull() ? QString(QLatin1String("")) : roomId}};
    if (!roomId.isEmpty())
        body.insert(QStringLiteral("bookDate"), date);
    else if (!placeId.isEmpty())
        body.insert(QStringLiteral("placeId"), placeId);
    return body;
}

// The room, the day and the time ids are always in the body, the four texts only when filled. The
// ids go out as numbers in the order given, one for each half hour: a meeting from 08:30 to 09:30
// is [830, 900].
QJsonObject MeetingRoomService::bookingBody(const QString &roomId, const QList<qint64> &timeIds,
                                            const QString &date, const QString &title, const QString &name,
                                            const QString &contact, const QString &remark)
{
    QJsonArray ids;
    for (const qint64 id : timeIds)
        ids.append(id);
    QJsonObject body{{QStringLiteral("id"), roomId},
                     {QStringLiteral("bookDate"), date},
                     {QStringLiteral("timeIdList"), ids}};
    insertIfFilled(body, "title", title);
    insertIfFilled(body, "userName", name);
    insertIfFilled(body, "contact", contact);
    insertIfFilled(body, "remark", remark);
    return body;
}

// A reply that is not an array reads as an empty list, so it looks the same as having no places.
QList<std::shared_ptr<MeetingPlaceVo>> MeetingRoomService::readPlaces(const QJsonValue &reply)
{
    QList<std::shared_ptr<MeetingPlaceVo>> places;
    for (const QJsonValue &element : reply.toArray()) {
        const ReplyFields fields(element.toObject());
        auto place = std::make_shared<MeetingPlaceVo>();
        place->strID = fields.id("id");
        place->strName = fields.text("place");
        place->strDesc = fields.text("placeDesc");
        places << place;
    }
    return places;
}

// None means the reply was not an array; an empty array gives an empty list. Each element yields
// one room in reply order, and the current user is looked up once, before the loop, to mark that
// user's own slots.
std::optional<MeetingRooms> MeetingRoomService::getMeetingRoomListByJSONArray(const QJsonValue &reply)
{
    if (!reply.isArray())
        return std::nullopt;
    const auto user = Common::getCurrentUserVo();
    const QString currentUserId = user ? user->strUserID : QString();
    MeetingRooms rooms;
    for (const QJsonValue &element : reply.toArray()) {
        const ReplyFields fields(element.toObject());
        auto room = std::make_shared<MeetingRoomVo>();
        room->strID = fields.id("id");
        room->strName = fields.text("room");
        room->strDesc = fields.text("roomDesc");
        room->bEnable = enabled(fields);
        room->strBookDate = fields.text("bookDate");
        const QJsonValue bookInfo = fields.value("bookInfo");
        // Without a list aryBookInfo stays unset, which differs from an empty list, a day with no
        // bookings.
        if (bookInfo.isArray()) {
            QList<std::shared_ptr<MeetingBookVo>> bookedSlots;
            for (const QJsonValue &entry : bookInfo.toArray()) {
                const ReplyFields slotFields(entry.toObject());
                // An entry without a booking id is not a booked slot and is skipped.
                if (!slotFields.has("bookId"))
                    continue;
                auto slot = std::make_shared<MeetingBookVo>();
                slot->nID = slotFields.numberId("bookId");
                // A slot whose time id is missing or beyond the limit is kept, with time id 0 and
                // an empty time text.
                if (const auto timeId = slotFields.inRange("timeId", 0, MeetingTime::kMaxTimeId)) {
                    slot->nTimeID = *timeId;
                    slot->strTimeDesc = getTimeStringByTimeID(slot->nTimeID);
                } else {
                    slot->strTimeDesc = QLatin1String("");
                }
                slot->bEnable = enabled(slotFields);
                slot->strUserID = slotFields.id("userId");
                slot->strTitle = slotFields.text("title");
                slot->strUserName = slotFields.text("userName");
                slot->strContact = slotFields.text("contact");
                slot->strRemark = slotFields.text("remark");
                // Worked out from the slot's enabled flag and user id, so both have to be read
                // before this.
                slot->nState = MeetingTime::slotState(slot->bEnable, slot->strUserID, currentUserId);
                bookedSlots << slot;
            }
            room->aryBookInfo = bookedSlots;
        }
        rooms << room;
    }
    return rooms;
}

// Each element of the reply becomes one booking, in the same order, even if fields are missing.
QList<std::shared_ptr<MeetingBookVo>> MeetingRoomService::readMyBookings(const QJsonValue &reply)
{
    QList<std::shared_ptr<MeetingBookVo>> bookings;
    for (const QJsonValue &element : reply.toArray()) {
        const ReplyFields fields(element.toObject());
        auto book = std::make_shared<MeetingBookVo>();
        book->strTitle = fields.text("title");
        book->strRoomID = fields.id("roomId");
        book->strRoomName = fields.text("room");
        book->strRoomDesc = fields.text("roomDesc");
        book->strBookDate = fields.text("bookDate");
        book->strPlaceName = fields.text("place");
        book->strPlaceDesc = fields.text("placeDesc");
        book->strTimeRange = fields.text("time");
        const QJsonValue bookId = fields.value("bookId");
        // Kept as a JSON value so that a number is not turned into text on its way back to cancel.
        // An unset id becomes an empty text instead of JSON null.
        book->bookList = ReplyFields::isSet(bookId) ? bookId : QJsonValue(QString());
        // Without a usable id the start text stays null and nMinTimeId stays 0, so the text tells
        // a missing start from midnight.
        if (const auto minTimeId = fields.inRange("minTimeId", 0, MeetingTime::kMaxTimeId)) {
            book->nMinTimeId = *minTimeId;
            book->strStartTime = MeetingTime::clockText(book->nMinTimeId);
        }
        // The id names the start of the last half hour, not the end of the meeting: for 08:30 to
        // 09:30 it is 900, and the end text is made from 930.
        if (const auto maxTimeId = fields.inRange("maxTimeId", 0, MeetingTime::kMaxTimeId)) {
            book->nMaxTimeId = *maxTimeId;
            // The last slot's end, the meeting's end.
            book->strEndTime = MeetingTime::clockText(MeetingTime::slotEnd(book->nMaxTimeId));
        }
        bookings << book;
    }
    return bookings;
}

QString MeetingRoomService::getTimeStringByTimeID(qint64 timeId)
{
    return MeetingTime::slotText(timeId);
}

} // namespace kerav
