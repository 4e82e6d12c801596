#pragma once

#include "message/calendar/CalendarEventVo.h"

namespace kerav {

class MessageVo;

// Writes an invitation into the calendar and keeps its link.
class CalendarEventOperation
{
public:
    enum Operation { Add = 1, Update = 2 };

    // Saves the entry after the caller's turn (the caller does not wait):
    // Add makes a new entry; Update rewrites the entry of strEVENT_ID, or
    // makes it again when the user deleted it. The entry starts at
    // strStartTime, ends a day later and reminds five minutes before; a
    // start that does not read as "yyyy-MM-dd HH:mm:ss" saves nothing. The
    // link is stored and "SaveCalendarEventSuccess" posted after a save,
    // with the path of the entry's file as its object;
    // failures are tipped only when showAlert.
    static void saveCalendarEvent(const CalendarEventVo &event, int operation, bool showAlert);

    // The invitation of the message into the calendar: its entry is updated
    // when it has one, else added.
    static void joinPhoneAlert(const MessageVo &message);
};

} // namespace kerav
