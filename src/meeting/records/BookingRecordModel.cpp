/*
 * Fetches the user's bookings, sends cancels and words a booking's time. A cancel that succeeds
 * does not edit the rows; it calls load(true), and the fresh list then replaces them.
 */
#include "meeting/records/BookingRecordModel.h"

#include "meeting/MeetingRecords.h"
#include "meeting/MeetingRoomService.h"

namespace kerav {

BookingRecordModel::BookingRecordModel(QObject *parent) : ServerModel(parent)
{}

void BookingRecordModel::load(bool afterCancel)
{
    MeetingRoomService::getMyReserveMeetingList(
        serverCall(Wait::overlay(), [this, afterCancel](const std::shared_ptr<ServerReturnInfo> &info) {
            m_records = listOf<MeetingBookVo>(info->data);
            m_loadedOnce = true;
            // Listeners read both the records and loadedOnce(), so both are set before the signal.
            // The success tip follows, once the new rows are in place.
            emit rowsChanged();
            if (afterCancel)
                tip(QStringLiteral("取消成功!"));
        }));
}

void BookingRecordModel::cancel(const std::shared_ptr<MeetingBookVo> &record)
{
    if (!record || isBusy())
        return;
    MeetingRoomService::cancelReserveMeetingRoomParasms(
        record->bookList, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &) {
                              load(true);
                          }).whenLeft(QStringLiteral("取消预订"), QStringLiteral("取消成功!")));
}

QString BookingRecordModel::timeText(const MeetingBookVo &record, const QDate &today)
{
    // Compared as text, so the day is marked as today just when strBookDate is in this same
    // format.
    const bool isToday = today.toString(QStringLiteral("yyyy-MM-dd")) == record.strBookDate;
    const QString day = isToday ? record.strBookDate + QStringLiteral(" 今天") : record.strBookDate;
    // The start decides the period: 830 stays 上午, 1230 becomes 中午 and 1300 or later 下午.
    QString period = QStringLiteral("上午");
    if (record.nMinTimeId >= 1300)
        period = QStringLiteral("下午");
    else if (record.nMinTimeId >= 1200)
        period = QStringLiteral("中午");
    return day + QChar(0x3000) + period + QLatin1Char(' ') + record.strTimeRange;
}

} // namespace kerav
