// libical's side of the calendar store, loaded on first use.
#include "message/calendar/CalendarFile.h"

#include <libical/ical.h>

namespace {

// Handed over as UTC, so the file needs no time zone of its own. Parts of a second are dropped:
// 10:00:00.900 goes out as 10:00:00.
icaltimetype toIcal(const QDateTime &time)
{
    const QDateTime utc = time.toUTC();
    return icaltime_from_timet_with_zone(utc.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

QDateTime fromIcal(icaltimetype time)
{
    // A date the event lacks comes as libical's null time; it becomes an invalid QDateTime, not a
    // moment in 1970.
    if (icaltime_is_null_time(time))
        return {};
    return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(time, icaltimezone_get_utc_timezone()),
                                         Qt::UTC)
        .toLocalTime();
}

QString text(const char *value)
{
    // libical answers null for a property that is not there. The QString is a copy, so it outlives
    // the component that owns the pointer.
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

// Only the first event is read. When the text does not parse or holds no event, the answer is
// false and entry stays as it was.
extern "C" Q_DECL_EXPORT bool kerav_calendar_read_v1(const QByteArray &ics, kerav::CalendarEntry *entry)
{
    icalcomponent *calendar = icalparser_parse_string(ics.constData());
    if (!calendar)
        return false;
    icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    // The text may be a bare VEVENT with no VCALENDAR around it: the parsed root is then the event
    // itself.
    if (!event && icalcomponent_isa(calendar) == ICAL_VEVENT_COMPONENT)
        event = calendar;
    if (event) {
        *entry = kerav::CalendarEntry{};
        entry->identifier = text(icalcomponent_get_uid(event));
        entry->title = text(icalcomponent_get_summary(event));
        entry->notes = text(icalcomponent_get_description(event));
        entry->start = fromIcal(icalcomponent_get_dtstart(event));
        // With no DTEND, libical works the end out from DTSTART and DURATION.
        entry->end = fromIcal(icalcomponent_get_dtend(event));
        for (icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
             alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
            icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
            // Offsets are in seconds, negative for earlier: -PT15M gives -900. An alarm with no
            // trigger adds nothing.
            if (trigger)
                entry->alarmOffsets << icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration);
        }
    }
    icalcomponent_free(calendar);
    return event != nullptr;
}

extern "C" Q_DECL_EXPORT void kerav_calendar_write_v1(const kerav::CalendarEntry &entry,
                                                      const QDateTime &stamp, QByteArray *ics)
{
    icalcomponent *event = icalcomponent_new_vevent();
    icalcomponent_set_uid(event, entry.identifier.toUtf8().constData());
    icalcomponent_set_summary(event, entry.title.toUtf8().constData());
    icalcomponent_set_description(event, entry.notes.toUtf8().constData());
    icalcomponent_set_dtstamp(event, toIcal(stamp));
    icalcomponent_set_dtstart(event, toIcal(entry.start));
    icalcomponent_set_dtend(event, toIcal(entry.end));
    // The entry is written whole each time: its reminders are these and no
    // others.
    for (int offset : entry.alarmOffsets) {
        icalcomponent *alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // A DISPLAY alarm must carry a description, so it repeats the title.
        icalcomponent_add_property(alarm, icalproperty_new_description(entry.title.toUtf8().constData()));
        icaltriggertype trigger = icaltriggertype_from_int(offset);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(event, alarm);
    }
    icalcomponent *calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Kerav//Messages//ZH"));
    // Each add hands ownership up, alarm to event and event to calendar, so freeing the calendar
    // below ends them all.
    icalcomponent_add_component(calendar, event);
    char *text = icalcomponent_as_ical_string_r(calendar);
    *ics = QByteArray(text);
    // The _r call gives its buffer to the caller; ics already holds a copy.
    icalmemory_free_buffer(text);
    icalcomponent_free(calendar);
}

// A C name carries no parameter types, so a signature that drifts from the declared one is caught
// only here.
static_assert(std::is_same_v<decltype(kerav_calendar_read_v1), KeravCalendarRead>);
static_assert(std::is_same_v<decltype(kerav_calendar_write_v1), KeravCalendarWrite>);
