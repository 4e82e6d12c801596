#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace kerav {

// One entry of the calendar.
struct CalendarEntry
{
    // Empty until the entry is saved.
    QString identifier;
    QString title;
    QString notes;
    QDateTime start;
    QDateTime end;
    // Reminders, in seconds relative to the start.
    QList<int> alarmOffsets;
};

} // namespace kerav

// The entries of the calendar module (libical), loaded on first use.
// Reads the first event of an iCalendar text into `entry`; false when the
// text holds none.
#define KERAV_CALENDAR_READ "kerav_calendar_read_v1"
using KeravCalendarRead = bool(const QByteArray &ics, kerav::CalendarEntry *entry);
// Writes the iCalendar text of the entry to `ics`, with its identifier as the
// event's UID and `stamp` as its time stamp.
#define KERAV_CALENDAR_WRITE "kerav_calendar_write_v1"
using KeravCalendarWrite = void(const kerav::CalendarEntry &entry, const QDateTime &stamp, QByteArray *ics);
