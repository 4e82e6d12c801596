#pragma once

#include <QDateTime>
#include <QString>

namespace kerav {

// Formats and parses date-times by patterns of the kind "yyyy-MM-dd HH:mm:ss"
// in the device's time zone. Letters: y (yy two-digit year), M, d, H (0-23),
// h (1-12), m, s, S (fraction), a (AM/PM), E (weekday, format only); text in
// single quotes and every other character stand for themselves. Unlike Qt's
// own formats, "hh" is always the twelve-hour clock.
class DatePattern
{
public:
    DatePattern() = delete;

    static QString format(const QDateTime &dateTime, const QString &pattern);
    // The local time the whole text spells in the pattern, or an invalid
    // date-time when it does not (fields left out are 1970-01-01 00:00:00).
    static QDateTime parse(const QString &text, const QString &pattern);
};

} // namespace kerav
