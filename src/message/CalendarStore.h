#pragma once

#include "message/CalendarFile.h"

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
    // Writes the entry; a new entry gets its identifier. Answers whether it
    // was saved.
    static bool save(CalendarEntry &entry);
    static QList<CalendarEntry> events();

private:
    static QString pathOf(const QString &identifier);
};

} // namespace kerav
