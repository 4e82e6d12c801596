#include "message/CalendarStore.h"

#include "platform/AppFolders.h"
#include "platform/ResetRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>
#include <QUuid>

#include <libical/ical.h>

namespace kerav {

namespace {

bool g_accessGranted = true;
const ResetRegistry::Entry calendarAccessReset("CalendarStore", [] { g_accessGranted = true; });

icaltimetype toIcal(const QDateTime &time)
{
    const QDateTime utc = time.toUTC();
    return icaltime_from_timet_with_zone(utc.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

QDateTime fromIcal(icaltimetype time)
{
    if (icaltime_is_null_time(time))
        return {};
    return QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(time, icaltimezone_get_utc_timezone()),
                                         Qt::UTC)
        .toLocalTime();
}

QString text(const char *value)
{
    return value ? QString::fromUtf8(value) : QString();
}

} // namespace

QString CalendarStore::folder()
{
    return QDir(AppFolders::root()).filePath(QStringLiteral("Calendar"));
}

bool CalendarStore::accessGranted()
{
    return g_accessGranted;
}

void CalendarStore::setAccessGranted(bool granted)
{
    g_accessGranted = granted;
}

QString CalendarStore::pathOf(const QString &identifier)
{
    // Identifiers are ours (UUIDs): anything else names no file.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    if (!plain.match(identifier).hasMatch())
        return {};
    return QDir(folder()).filePath(identifier + QStringLiteral(".ics"));
}

std::optional<CalendarEntry> CalendarStore::eventWithIdentifier(const QString &identifier)
{
    const QString path = pathOf(identifier);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    icalcomponent *calendar = icalparser_parse_string(data.constData());
    if (!calendar)
        return std::nullopt;
    icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    if (!event && icalcomponent_isa(calendar) == ICAL_VEVENT_COMPONENT)
        event = calendar;
    std::optional<CalendarEntry> entry;
    if (event) {
        entry = CalendarEntry{};
        entry->identifier = text(icalcomponent_get_uid(event));
        entry->title = text(icalcomponent_get_summary(event));
        entry->notes = text(icalcomponent_get_description(event));
        entry->start = fromIcal(icalcomponent_get_dtstart(event));
        entry->end = fromIcal(icalcomponent_get_dtend(event));
        for (icalcomponent *alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
             alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
            icalproperty *trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
            if (trigger)
                entry->alarmOffsets << icaldurationtype_as_int(icalproperty_get_trigger(trigger).duration);
        }
        if (entry->identifier != identifier)
            entry.reset();
    }
    icalcomponent_free(calendar);
    return entry;
}

bool CalendarStore::save(CalendarEntry &entry)
{
    if (!entry.start.isValid() || !entry.end.isValid())
        return false;
    const QString identifier =
        entry.identifier.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : entry.identifier;
    const QString path = pathOf(identifier);
    if (path.isEmpty() || !AppFolders::makePrivatePath(folder()))
        return false;

    icalcomponent *event = icalcomponent_new_vevent();
    icalcomponent_set_uid(event, identifier.toUtf8().constData());
    icalcomponent_set_summary(event, entry.title.toUtf8().constData());
    icalcomponent_set_description(event, entry.notes.toUtf8().constData());
    icalcomponent_set_dtstamp(event, toIcal(QDateTime::currentDateTime()));
    icalcomponent_set_dtstart(event, toIcal(entry.start));
    icalcomponent_set_dtend(event, toIcal(entry.end));
    // The entry is written whole each time: its reminders are these and no
    // others.
    for (int offset : entry.alarmOffsets) {
        icalcomponent *alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icalcomponent_add_property(alarm, icalproperty_new_description(entry.title.toUtf8().constData()));
        icaltriggertype trigger = icaltriggertype_from_int(offset);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(event, alarm);
    }
    icalcomponent *calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Kerav//Messages//ZH"));
    icalcomponent_add_component(calendar, event);
    char *ics = icalcomponent_as_ical_string_r(calendar);
    const QByteArray bytes(ics);
    icalmemory_free_buffer(ics);
    icalcomponent_free(calendar);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    QFile::setPermissions(path, AppFolders::kPrivateFile);
    entry.identifier = identifier;
    return true;
}

QList<CalendarEntry> CalendarStore::events()
{
    QList<CalendarEntry> list;
    const QStringList files = QDir(folder()).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    for (const QString &name : files)
        if (auto entry = eventWithIdentifier(name.chopped(4)))
            list << *entry;
    return list;
}

} // namespace kerav
