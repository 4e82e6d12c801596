/*
 * Puts a message's invitation into the calendar and remembers which entry belongs to it.
 * joinPhoneAlert() looks up the stored link, chooses Add or Update and passes the event to
 * saveCalendarEvent(), which queues save() through Dispatch::main. save() writes the entry's file
 * first, then the link in the database, and posts the notice last, so a failed write leaves link
 * and listeners untouched.
 */
#include "message/calendar/CalendarEventOperation.h"

#include "core/model/MessageVo.h"
#include "message/MessageNotices.h"
#include "message/calendar/CalendarEventDao.h"
#include "message/calendar/CalendarStore.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "ui/alerts/CommonAlerts.h"

namespace kerav {

namespace {

constexpr int kDaySeconds = 86400;
// Negative because reminders count from the start: 300 seconds before it, so a start at 09:00:00
// reminds at 08:55:00.
constexpr int kAlarmOffset = -300;

void fail(bool showAlert, const QString &text)
{
    if (showAlert)
        Common::tipAlert(text);
}

// The event is taken by value because an Add writes the new entry's id into it before storing the
// link.
void save(CalendarEventVo event, int operation, bool showAlert)
{
    if (!CalendarStore::accessGranted()) {
        fail(showAlert, QStringLiteral("User has not granted permission!"));
        return;
    }
    CalendarEntry entry;
    if (operation != CalendarEventOperation::Add) {
        // Starting from the existing entry keeps its identifier, so the save replaces the same
        // file. When the entry is gone, the identifier stays empty and the store makes a new one.
        if (auto existing = CalendarStore::eventWithIdentifier(event.strEVENT_ID))
            entry = *existing;
    }
    entry.title = event.strTopic;
    entry.notes = event.strStreamContent;
    entry.start = QDateTime::fromString(event.strStartTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    entry.end = entry.start.isValid() ? entry.start.addSecs(kDaySeconds) : QDateTime();
    // An update rewrites the reminder rather than adding another.
    entry.alarmOffsets = {kAlarmOffset};
    // The start is tested first, so an unreadable one never reaches the store. On success the
    // store has filled in entry.identifier, which the link below needs.
    if (!entry.start.isValid() || !CalendarStore::save(entry)) {
        fail(showAlert, QStringLiteral("保存手机提醒失败"));
        return;
    }
    CalendarEventDao dao;
    if (operation == CalendarEventOperation::Add) {
        event.strEVENT_ID = entry.identifier;
        dao.insertEvent(event);
    } else if (entry.identifier != event.strEVENT_ID) {
        // The ids differ only when the entry had to be made again; the link is then moved from the
        // old id to the new one.
        dao.updateEventId(event.strEVENT_ID, entry.identifier);
    }
    NotificationCenter::defaultCenter().postNotification(MessageNotices::kSaveCalendarEvent,
                                                         CalendarStore::pathOf(entry.identifier));
}

} // namespace

void CalendarEventOperation::saveCalendarEvent(const CalendarEventVo &event, int operation, bool showAlert)
{
    // The lambda captures copies, since the caller's event may be gone by the time it runs.
    Dispatch::main([event, operation, showAlert] { save(event, operation, showAlert); });
}

void CalendarEventOperation::joinPhoneAlert(const MessageVo &message)
{
    if (!message.scheduleVo)
        return;
    const ScheduleVo &schedule = *message.scheduleVo;
    CalendarEventDao dao;
    std::shared_ptr<CalendarEventVo> event = dao.getCalendarEventByBlogId(schedule.strId);
    // A stored link brings its strEVENT_ID along, which an Update needs to find the entry; a new
    // event carries only the invitation's id.
    const int operation = event ? Update : Add;
    if (!event) {
        event = std::make_shared<CalendarEventVo>();
        event->strSCHEDULE_ID = schedule.strId;
    }
    event->strTopic = message.strTitle;
    event->strStreamContent = message.strTextContent;
    event->strStartTime = schedule.strStartTime;
    saveCalendarEvent(*event, operation, false);
}

} // namespace kerav
