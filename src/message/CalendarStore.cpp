/*
 * Keeps calendar entries as one file each and finds them by file name, without an index or a
 * cache. Reading and writing the text is left to functions looked up in a loadable module, and
 * without them a lookup finds nothing and a save fails. Both directions go through pathOf(), which
 * decides what may be a file name.
 */
#include "message/CalendarStore.h"

#include "platform/AppFolders.h"
#include "platform/LoadableModule.h"
#include "platform/ResetRegistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

namespace kerav {

namespace {

// One flag for the whole process, put back to true by the reset entry below. save() does not
// consult it, so asking accessGranted() first is up to the caller.
bool g_accessGranted = true;
const ResetRegistry::Entry calendarAccessReset("CalendarStore", [] { g_accessGranted = true; });

// The module that reads and writes iCalendar text; null when it is missing.
KeravCalendarRead *calendarRead()
{
    return LoadableModule::function<KeravCalendarRead>(QStringLiteral("kerav_calendar"), KERAV_CALENDAR_READ);
}

KeravCalendarWrite *calendarWrite()
{
    return LoadableModule::function<KeravCalendarWrite>(QStringLiteral("kerav_calendar"),
                                                        KERAV_CALENDAR_WRITE);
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

// An empty result means the identifier was refused, and callers must test for it. Separators and
// dots do not match, so the path cannot lead out of the folder.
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
    auto *read = calendarRead();
    if (!read)
        return std::nullopt;
    CalendarEntry entry;
    // The identifier inside must agree with the file name, so a copy made under another name does
    // not count as a second entry.
    if (!read(file.readAll(), &entry) || entry.identifier != identifier)
        return std::nullopt;
    return entry;
}

// The caller's entry is changed on success only: a new identifier goes into a copy first and is
// handed back at the very end. An entry that has an identifier replaces its own file.
bool CalendarStore::save(CalendarEntry &entry)
{
    if (!entry.start.isValid() || !entry.end.isValid())
        return false;
    const QString identifier =
        entry.identifier.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : entry.identifier;
    const QString path = pathOf(identifier);
    if (path.isEmpty() || !AppFolders::makePrivatePath(folder()))
        return false;

    auto *write = calendarWrite();
    if (!write)
        return false;
    CalendarEntry saved = entry;
    saved.identifier = identifier;
    QByteArray bytes;
    write(saved, QDateTime::currentDateTime(), &bytes);

    // QSaveFile writes to a temporary file and puts it in place at commit(), so a write that fails
    // leaves the earlier entry as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    // Set after commit(), when the new file stands under its final name.
    QFile::setPermissions(path, AppFolders::kPrivateFile);
    entry.identifier = identifier;
    return true;
}

QList<CalendarEntry> CalendarStore::events()
{
    QList<CalendarEntry> list;
    const QStringList files = QDir(folder()).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    // chopped(4) takes off ".ics" to get the identifier back. Files that cannot be read as an
    // entry are passed over, and the order is that of the file names, not of the dates.
    for (const QString &name : files)
        if (auto entry = eventWithIdentifier(name.chopped(4)))
            list << *entry;
    return list;
}

} // namespace kerav
