#pragma once

#include "net/ServerReturnInfo.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kerav {

class MeetingBookVo;
class MeetingPlaceVo;
class MeetingRoomVo;

using MeetingRooms = QList<std::shared_ptr<MeetingRoomVo>>;

// The meeting rooms' server calls and the readers of their replies. Each
// call answers its block once, on the main thread; no state.
class MeetingRoomService
{
public:
    MeetingRoomService() = delete;

    // data: QList<std::shared_ptr<MeetingPlaceVo>>.
    static void getMeetingPlaceList(ServerResultBlock result);
    // The quick search of a booking request (place, day, head count,
    // devices). data: MeetingRooms, unset when the reply is no list.
    static void getMeetingRoomListByParameter(const MeetingBookVo &book, ServerResultBlock result);
    // One room's day; with no room id the place's rooms. data: MeetingRooms.
    static void getMeetingRoomDetail(const QString &placeId, const QString &roomId, const QString &date,
                                     ServerResultBlock result);
    // Books the request's room, day and time ids.
    static void reserveMeetingRoomByBookVo(const MeetingBookVo &book, WriteBlock result);
    // The same from plain values.
    static void reserveMeetingRoom(const QString &roomId, const QList<qint64> &timeIds, const QString &date,
                                   const QString &title, const QString &name, const QString &contact,
                                   const QString &remark, WriteBlock result);
    // data: QList<std::shared_ptr<MeetingBookVo>>, the user's bookings.
    static void getMyReserveMeetingList(ServerResultBlock result);
    // Cancels a booking by its "bookId" as the bookings list gave it.
    static void cancelReserveMeetingRoomParasms(const QJsonValue &bookList, WriteBlock result);
    // The rooms of a place. data: MeetingRooms.
    static void getMeetingRoomListByPlace(const QString &placeId, ServerResultBlock result);

    // The request bodies.
    static QJsonObject quickSearchBody(const MeetingBookVo &book);
    static QJsonObject dayBody(const QString &placeId, const QString &roomId, const QString &date);
    static QJsonObject bookingBody(const QString &roomId, const QList<qint64> &timeIds, const QString &date,
                                   const QString &title, const QString &name, const QString &contact,
                                   const QString &remark);

    // The readers. A slot's state compares its holder with the current user.
    static QList<std::shared_ptr<MeetingPlaceVo>> readPlaces(const QJsonValue &reply);
    static std::optional<MeetingRooms> getMeetingRoomListByJSONArray(const QJsonValue &reply);
    static QList<std::shared_ptr<MeetingBookVo>> readMyBookings(const QJsonValue &reply);
    static QString getTimeStringByTimeID(qint64 timeId);
};

} // namespace kerav
