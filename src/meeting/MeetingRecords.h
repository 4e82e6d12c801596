#pragma once

#include <QDateTime>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace kerav {

class MeetingRoomVo;

// A place where rooms are (a site of one of the group's companies).
class MeetingPlaceVo
{
public:
    QString strID;
    QString strName;
    QString strDesc;
    // Marks the place chosen in the place list; never sent or stored.
    bool bCheck = false;
};

// One device of the device chooser, known by its position in the mask.
class MeetingDeviceVo
{
public:
    QString strID;
    QString strName;
    // Chosen when the chooser was last confirmed.
    bool bChecked = false;
};

// One record in four roles: a booked slot of a room's day, the request that
// travels along the booking road, one of the user's bookings, and the
// record the spare booking views show.
class MeetingBookVo
{
public:
    // Slot: the booking id, the time id (hour x 100 + minute) and its text.
    qint64 nID = 0;
    qint64 nTimeID = 0;
    QString strTimeDesc;
    bool bEnable = false;
    QString strTitle;
    QString strUserName;
    QString strContact;
    QString strRemark;
    QString strUserID;
    // Request: the time ids to book, ascending.
    QList<qint64> aryTimeSegment;
    // Slot state: 0 disabled, 1 another's, 2 the current user's, 4 free.
    qint64 nState = 0;
    // Mine: the room.
    QString strRoomID;
    QString strRoomName;
    QString strRoomDesc;
    // "yyyy-MM-dd".
    QString strBookDate;
    QDateTime dateBook;
    // Display texts of the start and the end.
    QString strStartTime;
    QString strEndTime;
    qint64 nMinTimeId = 0;
    qint64 nMaxTimeId = 0;
    // The booking's time as the server words it.
    QString strTimeRange;
    // The booking's "bookId" exactly as the server gave it (a text or a
    // number); sent back unchanged to cancel.
    QJsonValue bookList;
    QString strPlaceID;
    QString strPlaceName;
    QString strPlaceDesc;
    // Head count "5" ... "40"; null for no limit.
    QString strPersonNum;
    // Device mask "1,0,0,1,0"; null when the chooser was never confirmed.
    QString strDevice;
    std::shared_ptr<MeetingRoomVo> roomVo;
};

// A meeting room with the booked slots of one day.
class MeetingRoomVo
{
public:
    QString strID;
    QString strName;
    QString strDesc;
    QString strPlaceID;
    QString strPlaceName;
    // The room may be booked.
    bool bEnable = false;
    // The booked slots of the day, in reply order; none when the reply had
    // no list.
    std::optional<QList<std::shared_ptr<MeetingBookVo>>> aryBookInfo;
    QString strBookDate;
};

// The state of one half-hour segment of the booking dial.
class MeetingSegmentVo
{
public:
    enum State : qint64 { Free = 0, Booked = 1, NotBookable = 2, Past = 3 };

    qint64 nIndex = 0;
    qint64 nReserveState = Free;
    QString strTitle;
    QString strUserName;
    QString strContact;
};

} // namespace kerav
