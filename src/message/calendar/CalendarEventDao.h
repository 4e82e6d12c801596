#pragma once

#include "message/calendar/CalendarEventVo.h"

#include <QString>

#include <memory>

namespace kerav {

class SQLiteDBOperator;

// The links between invitations and calendar entries (T_CALENDAR_EVENT),
// one row per invitation, on the shared connection.
class CalendarEventDao
{
public:
    CalendarEventDao();

    // Links the entry to its invitation: the invitation's row takes the
    // entry's id, or a row is added when it has none.
    bool insertEvent(const CalendarEventVo &event);
    bool updateEventId(const QString &oldId, const QString &newId);
    // The first row of the invitation, or nothing.
    std::shared_ptr<CalendarEventVo> getCalendarEventByBlogId(const QString &scheduleId);

private:
    SQLiteDBOperator *dbOperator = nullptr;
};

} // namespace kerav
