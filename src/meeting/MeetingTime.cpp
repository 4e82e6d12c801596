/*
 * Converts between half-hour slots, the numbers that name them and the texts shown for them, and
 * holds the device and head-count choices. Segments count half hours from 08:00; timeIdOfSegment
 * turns one into a time id, and slotText prints an id by way of slotEnd and clockText. Nothing is
 * stored, so calls may come in any order.
 */
#include "meeting/MeetingTime.h"

#include <QtMath>

namespace kerav::MeetingTime {

QString clockText(qint64 number)
{
    QString text = QString::number(number);
    if (text.size() == 3)
        text.prepend(QLatin1Char('0'));
    if (text.size() >= 4)
        text.insert(2, QLatin1Char(':'));
    return text;
}

qint64 slotEnd(qint64 timeId)
{
    const qint64 minutes = timeId % 100;
    // A nonzero minute part goes up to the next full hour: 930 + 100 - 30 = 1000. A full hour
    // gains 30: 900 gives 930.
    return minutes != 0 ? timeId + 100 - minutes : timeId + 30;
}

QString slotText(qint64 timeId)
{
    return clockText(timeId) + QLatin1Char('-') + clockText(slotEnd(timeId));
}

qint64 timeIdOfSegment(int segment)
{
    // Segment 3 gives 1 * 100 + 830 = 930.
    return (segment / 2) * 100 + (segment % 2 == 0 ? 800 : 830);
}

QString segmentClockText(int segment)
{
    if (segment < 0)
        return {};
    const int hour = 8 + segment / 2;
    const QString minutes = segment % 2 ? QStringLiteral("30") : QStringLiteral("00");
    if (hour > 12)
        return QStringLiteral("下午%1:%2").arg(hour - 12).arg(minutes);
    return QStringLiteral("上午%1:%2").arg(hour).arg(minutes);
}

QList<qint64> timeIdsOfSegments(int start, int end)
{
    QList<qint64> ids;
    // The range is clipped to the dial, and an empty or reversed one gives an empty list. Segments
    // 2 to 4 give 900 and 930.
    for (int i = qMax(0, start); i < end && i < kSegments; ++i)
        ids << timeIdOfSegment(i);
    return ids;
}

int currentTimeIndex(const QString &bookDate, const QDateTime &now)
{
    if (bookDate != now.toString(QStringLiteral("yyyy-MM-dd")))
        return 0;
    // Seconds since 08:00 over the seconds of a half hour: 09:10 is 33000, so 4200 / 1800 = 2.33,
    // which ends as segment 3.
    const double halfHours = (now.time().msecsSinceStartOfDay() / 1000.0 - 28800) / 1800;
    if (halfHours < 0)
        return 0;
    if (halfHours > kLastStartSegment)
        return kLastStartSegment;
    return int(qCeil(halfHours));
}

QStringList deviceNames()
{
    return {QStringLiteral("投影仪"), QStringLiteral("电视"), QStringLiteral("电话"),
            QStringLiteral("麦克风"), QStringLiteral("视频会议系统")};
}

QString deviceMask(const QList<bool> &chosen)
{
    QStringList digits;
    // The mask has a digit for each device even when chosen is shorter: missing flags count as 0,
    // extra ones are dropped.
    for (int i = 0; i < deviceNames().size(); ++i)
        digits << (i < chosen.size() && chosen.at(i) ? QStringLiteral("1") : QStringLiteral("0"));
    return digits.join(QLatin1Char(','));
}

QString deviceText(const QList<bool> &chosen)
{
    const QStringList names = deviceNames();
    QStringList picked;
    for (int i = 0; i < names.size() && i < chosen.size(); ++i)
        if (chosen.at(i))
            picked << names.at(i);
    return picked.isEmpty() ? QStringLiteral("不限") : picked.join(QStringLiteral("、"));
}

QStringList headCounts()
{
    return {QStringLiteral("不限"), QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("15"),
            QStringLiteral("20"),   QStringLiteral("30"), QStringLiteral("40")};
}

qint64 slotState(bool enabled, const QString &userId, const QString &currentUserId)
{
    if (!enabled)
        return 0;
    // Tested before the comparison, so a slot without a holder stays free even when the current
    // user id is empty too.
    if (userId.isEmpty())
        return 4;
    return userId == currentUserId ? 2 : 1;
}

} // namespace kerav::MeetingTime
