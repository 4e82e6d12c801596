/*
 * Converts between the server's date-time text, QDateTime and the shorter texts for display, with
 * DatePattern doing the parsing and formatting. Server texts go through parseServer() inside
 * reformat() or the text form of clockIfToday(). Those two answer an empty text with an empty one
 * and an unparsable text with a null one, which isNull() tells apart although isEmpty() is true
 * for both. The file names at the end are built from the current time by fileStamp().
 */
#include "core/CommonDate.h"

#include "core/DatePattern.h"

namespace kerav {

namespace {
const QString kServerDateTime = QStringLiteral("yyyy-MM-dd HH:mm:ss");
const QString kDate = QStringLiteral("yyyy-MM-dd");
const QString kClock = QStringLiteral("HH:mm");
const QString kShortDate = QStringLiteral("yy-MM-dd");
const QString kMonthDayClock = QStringLiteral("MM-dd HH:mm");
const QString kMinuteDateTime = QStringLiteral("yyyy-MM-dd HH:mm");
const QString kChineseDateTime = QStringLiteral("yyyy年MM月dd日 HH:mm");
// The one pattern here with lower-case hh; the others with a clock use HH.
const QString kTwelveHourDateTime = QStringLiteral("yy-MM-dd hh:mm:ss");
const QString kFileStamp = QStringLiteral("yyyyMMddHHmmss");

QDateTime parseServer(const QString &dateTime)
{
    return DatePattern::parse(dateTime, kServerDateTime);
}

// A server date-time re-written in another pattern: "" for an empty text,
// a null text when it does not parse.
QString reformat(const QString &dateTime, const QString &pattern)
{
    if (dateTime.isEmpty())
        return QStringLiteral("");
    const QDateTime date = parseServer(dateTime);
    if (!date.isValid())
        return QString();
    return DatePattern::format(date, pattern);
}

// The clock alone when the date falls on today's day (compared in dayPattern),
// else the date in otherPattern.
QString clockIfToday(const QDateTime &date, const QString &dayPattern, const QString &otherPattern)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Comparing the formatted days leaves the time of day out. The day patterns passed in this
    // file hold the year, so the same day of another year does not count as today.
    if (DatePattern::format(date, dayPattern) == DatePattern::format(now, dayPattern))
        return DatePattern::format(date, kClock);
    return DatePattern::format(date, otherPattern);
}

// The same for a server date-time text: "" for an empty text, a null text
// when it does not parse.
QString clockIfToday(const QString &dateTime, const QString &dayPattern, const QString &otherPattern)
{
    if (dateTime.isEmpty())
        return QStringLiteral("");
    const QDateTime date = parseServer(dateTime);
    if (!date.isValid())
        return QString();
    return clockIfToday(date, dayPattern, otherPattern);
}

QString fileStamp()
{
    return DatePattern::format(QDateTime::currentDateTime(), kFileStamp);
}
} // namespace

QString Common::getCurrentDateTime()
{
    return DatePattern::format(QDateTime::currentDateTime(), kServerDateTime);
}

QString Common::getDateStrFromDateTimeStr(const QString &dateTime)
{
    return reformat(dateTime, kDate);
}

QDateTime Common::getDateFromDateStr(const QString &date)
{
    if (date.isEmpty())
        return QDateTime();
    return DatePattern::parse(date, kDate);
}

QString Common::getChatTimeStr(const QString &dateTime)
{
    // One pattern serves both purposes: a time today shows as its clock, another day as the date
    // alone.
    return clockIfToday(dateTime, kDate, kDate);
}

QString Common::getChatTimeStr2(const QString &dateTime)
{
    // Another day keeps its clock here: 09:07 on 5 December shows as 12-05 09:07, and as 09:07 on
    // the day itself.
    return clockIfToday(dateTime, kShortDate, kMonthDayClock);
}

QString Common::getChatDateTime(const QDateTime &date)
{
    // The QDateTime form of clockIfToday() does not check validity, so it is done here.
    if (!date.isValid())
        return QStringLiteral("");
    return clockIfToday(date, kShortDate, kShortDate);
}

QString Common::getDateTimeStrByDate(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("");
    return DatePattern::format(date, kTwelveHourDateTime);
}

QString Common::getDateTimeAndNoSecond(const QString &dateTime)
{
    return reformat(dateTime, kMinuteDateTime);
}

QString Common::getDateTimeStrStyle1(const QString &dateTime)
{
    return reformat(dateTime, kChineseDateTime);
}

QString Common::getDateTimeStrStyle2(const QString &dateTime, const QString &format)
{
    return reformat(dateTime, format);
}

QString Common::getDateTimeStringFromString(const QString &dateTime, const QString &format)
{
    const QString text = reformat(dateTime, format);
    // Folds the null text of an unparsable date-time into an empty one, so callers need not tell
    // the two apart.
    return text.isNull() ? QStringLiteral("") : text;
}

QDateTime Common::getDateFromString(const QString &text, const QString &format)
{
    if (text.isEmpty())
        return QDateTime();
    return DatePattern::parse(text, format);
}

QString Common::getDateTimeStrFromDate(const QDateTime &date, const QString &format)
{
    if (!date.isValid())
        return QStringLiteral("");
    return DatePattern::format(date, format);
}

// The local day decides, so a UTC time can give the weekday before or after its own. Sunday is 7
// in Qt, and 7 % 7 = 0 picks 日.
QString Common::getDateWeekStrFromDate(const QDateTime &date)
{
    static const char16_t *const names[] = {u"日", u"一", u"二", u"三", u"四", u"五", u"六"};
    if (!date.isValid())
        return QString();
    // Qt counts Monday 1 to Sunday 7.
    const int weekday = date.toLocalTime().date().dayOfWeek() % 7;
    return QStringLiteral("周") + QString::fromUtf16(names[weekday]);
}

QString Common::minAndSec(qint64 seconds)
{
    // Pads to two digits: 65 seconds give 01:05. Minutes are not carried into hours, so 3600 gives
    // 60:00.
    auto part = [](qint64 v) { return v < 10 ? QStringLiteral("0%1").arg(v) : QString::number(v); };
    return QStringLiteral("%1:%2").arg(part(seconds / 60), part(seconds % 60));
}

QString Common::createImageNameByDateTime()
{
    return QStringLiteral("%1.jpg").arg(fileStamp());
}

QString Common::createVideoNameByDateTime()
{
    return QStringLiteral("%1.mov").arg(fileStamp());
}

QString Common::createImageNameByDateTimeAndPara(qint64 n)
{
    // The number keeps apart names made within the same second, the finest step of the stamp.
    return QStringLiteral("%1-%2.jpg").arg(fileStamp()).arg(n);
}

QString Common::createFileNameByDateTime(const QString &extension)
{
    // Both places are filled by one arg() call, so a %1 inside the extension is not replaced.
    return QStringLiteral("%1.%2").arg(fileStamp(), extension);
}

} // namespace kerav
