#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kerav {

// Time ids, slot texts, the dial's segments, the device mask and the head
// count of the booking road. A time id is hour x 100 + minute of the half
// hour it starts (800 is 08:00-08:30).
namespace MeetingTime {

// The dial's day: 24 half hours from 08:00; from segment 20 (18:00) on none
// can start a booking.
constexpr int kSegments = 24;
constexpr int kLastStartSegment = 20;
// The largest time id a reply's may be (23:59); the readers take none past it.
constexpr qint64 kMaxTimeId = 2359;

// "0830" style clock text of a number: 830 -> "08:30", 1930 -> "19:30";
// one or two digits stay as they are.
QString clockText(qint64 number);
// The end of the half hour a time id starts: 830 -> 900, 945 -> 1000.
qint64 slotEnd(qint64 timeId);
// The slot text of a time id: 945 -> "09:45-10:00", 2330 -> "23:30-24:00".
QString slotText(qint64 timeId);
// The time id of segment i: 800, 830, ... 1930.
qint64 timeIdOfSegment(int segment);
// The dial's clock text of segment i: "上午8:00" ... "下午7:30"; noon and
// 12:30 read 上午. A negative index gives "".
QString segmentClockText(int segment);
// The time ids of segments start ... end - 1.
QList<qint64> timeIdsOfSegments(int start, int end);
// The half hour under way at `now` on `bookDate` ("yyyy-MM-dd"), counted
// from 08:00 and rounded up, within 0 ... 20; 0 on another day.
int currentTimeIndex(const QString &bookDate, const QDateTime &now);

// The five devices in mask order.
QStringList deviceNames();
// "1,0,0,1,0" from the chosen flags, in mask order.
QString deviceMask(const QList<bool> &chosen);
// The names of the chosen devices joined by "、", or "不限".
QString deviceText(const QList<bool> &chosen);
// The head-count choices; the first is no limit.
QStringList headCounts();

// Slot state from the slot's flag and holder: 0 disabled, 4 free, 2 the
// current user's, 1 another's.
qint64 slotState(bool enabled, const QString &userId, const QString &currentUserId);

} // namespace MeetingTime

} // namespace kerav
