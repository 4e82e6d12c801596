/*
 * Reads and writes the rows of T_CALENDAR_EVENT that tie an invitation (SCHEDULE_ID) to its
 * calendar entry (EVENT_ID). insertEvent() and the lookup go by the invitation, while
 * updateEventId() goes by the entry's old id. All values are bound to placeholders, so quotes in
 * an id cannot change a statement.
 */
#include "message/calendar/CalendarEventDao.h"

#include "core/db/SQLiteDBOperator.h"

namespace kerav {

CalendarEventDao::CalendarEventDao() : dbOperator(SQLiteDBOperator::getDBInstance())
{}

bool CalendarEventDao::insertEvent(const CalendarEventVo &event)
{
    const QVariantList schedule{event.strSCHEDULE_ID};
    // Looking for the row first keeps a repeated save from adding a second one for the same
    // invitation.
    if (dbOperator->QueryItemsCountSQL(QStringLiteral("SELECT 1 FROM T_CALENDAR_EVENT WHERE SCHEDULE_ID = ?"),
                                       schedule) > 0)
        return dbOperator->executeSql(
            QStringLiteral("UPDATE T_CALENDAR_EVENT SET EVENT_ID = ? WHERE SCHEDULE_ID = ?"),
            {event.strEVENT_ID, event.strSCHEDULE_ID});
    return dbOperator->executeSql(
        QStringLiteral("INSERT INTO T_CALENDAR_EVENT (EVENT_ID,SCHEDULE_ID) VALUES (?,?)"),
        {event.strEVENT_ID, event.strSCHEDULE_ID});
}

bool CalendarEventDao::updateEventId(const QString &oldId, const QString &newId)
{
    // An old id that no row holds changes nothing and adds no row.
    return dbOperator->executeSql(
        QStringLiteral("UPDATE T_CALENDAR_EVENT SET EVENT_ID = ? WHERE EVENT_ID = ?"), {newId, oldId});
}

std::shared_ptr<CalendarEventVo> CalendarEventDao::getCalendarEventByBlogId(const QString &scheduleId)
{
    const SqlRows rows = dbOperator->QueryInfoFromSQL(
        QStringLiteral("SELECT EVENT_ID, SCHEDULE_ID FROM T_CALENDAR_EVENT WHERE SCHEDULE_ID = ?"),
        {scheduleId});
    // A null answer means the invitation has no link yet; joinPhoneAlert() chooses between Add and
    // Update by it.
    if (rows.isEmpty())
        return nullptr;
    auto event = std::make_shared<CalendarEventVo>();
    event->strEVENT_ID = rows.first().value(QStringLiteral("EVENT_ID"));
    event->strSCHEDULE_ID = rows.first().value(QStringLiteral("SCHEDULE_ID"));
    return event;
}

} // namespace kerav
