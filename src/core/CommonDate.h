#pragma once

#include <QDateTime>
#include <QString>

namespace kerav {

// Dates in the device time zone, and file names made from the clock.
// Patterns are date-format patterns of the kind "yyyy-MM-dd HH:mm:ss"
// (y M d H h m s S a E and quoted literals).
namespace Common {

QString getCurrentDateTime();
QString getDateStrFromDateTimeStr(const QString &dateTime);
QDateTime getDateFromDateStr(const QString &date);
QString getChatTimeStr(const QString &dateTime);
QString getChatTimeStr2(const QString &dateTime);
QString getChatDateTime(const QDateTime &date);
QString getDateTimeStrByDate(const QDateTime &date);
QString getDateTimeAndNoSecond(const QString &dateTime);
QString getDateTimeStrStyle1(const QString &dateTime);
QString getDateTimeStrStyle2(const QString &dateTime, const QString &format);
QString getDateTimeStringFromString(const QString &dateTime, const QString &format);
QDateTime getDateFromString(const QString &text, const QString &format);
QString getDateTimeStrFromDate(const QDateTime &date, const QString &format);
QString getDateWeekStrFromDate(const QDateTime &date);
QString minAndSec(qint64 seconds);

// ---- Generated file names ---------------------------------------------------
QString createImageNameByDateTime();
QString createVideoNameByDateTime();
QString createImageNameByDateTimeAndPara(qint64 n);
QString createFileNameByDateTime(const QString &extension);

} // namespace Common

} // namespace kerav
