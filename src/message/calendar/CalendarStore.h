#pragma once

#include "message/calendar/CalendarFile.h"

#include <QString>

#include <optional>

namespace kerav {

// The calendar the invitations go into: there is no phone calendar here, so
// each entry is an iCalendar file of its own in the "Calendar" folder under
// the app root, named by its identifier. A file the user deletes is an entry
// the user deleted.
class CalendarStore
{
public:
    static QString folder();

    // Whether the user lets the app write the calendar (always, unless a
    // test says otherwise).
    static bool accessGranted();
    static void setAccessGranted(bool granted);

    // The entry of the identifier, or nothing (also for an identifier that
    // could not be a file name of ours).
    static std::optional<CalendarEntry> eventWithIdentifier(const QString &identifier);
    // Writes the entry; a new entry gets its identifier and its texts as
    // the file holds them. Answers whether it was saved: not when a date
    // cannot be written in the file.
    static bool save(CalendarEntry &entry);
    static QList<CalendarEntry> events();
    // The file an entry is written to ("" for an identifier not of ours).
    static QString pathOf(const QString &identifier);

    // Text as an entry's file holds it: a line break for CR LF and a lone
    // CR, no other control character but the tab, U+FFFD for a lone
    // surrogate (as the database writes it), and no space or tab at its
    // start or end (the file's reader drops them there; inside they stay).
    static QString fileText(const QString &text);
};

} // namespace kerav
