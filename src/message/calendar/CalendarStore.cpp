/*
 * Keeps calendar entries as one iCalendar file each, with the text format left to a loadable
 * module. save() cleans the texts, writes them to bytes, reads those back and stores them only if
 * they give the same entry. Both saving and loading get their path from pathOf(), which refuses
 * identifiers that do not fit its pattern. Without the module, nothing can be loaded or saved, and
 * the calls answer nothing or false.
 */
#include "message/calendar/CalendarStore.h"

#include "core/CommonValidate.h"
#include "core/db/SQLiteDBOperator.h"
#include "platform/AppFolders.h"
#include "platform/LoadableModule.h"
#include "platform/ResetRegistry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace kerav {

namespace {

bool g_accessGranted = true;
// The flag is shared by the whole process, so the registered reset sets it back to true and a
// refusal does not outlast it.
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

// Times are compared by whole epoch seconds, so lost milliseconds or another way of stating the
// time zone do not count as a difference.
bool sameEntry(const CalendarEntry &a, const CalendarEntry &b)
{
    return a.identifier == b.identifier && a.title == b.title && a.notes == b.notes &&
           a.start.toSecsSinceEpoch() == b.start.toSecsSinceEpoch() &&
           a.end.toSecsSinceEpoch() == b.end.toSecsSinceEpoch() && a.alarmOffsets == b.alarmOffsets;
}

} // namespace

// Works in three steps: make the text valid Unicode, normalise line breaks while dropping control
// characters, then trim the ends. For example, a space, "a", CR LF, "b" and a tab become "a", LF,
// "b".
QString CalendarStore::fileText(const QString &text)
{
    // The database's UTF-8 first: a lone surrogate becomes U+FFFD there too.
    const QString whole = QString::fromUtf8(SQLiteDBOperator::textToUtf8(text));
    QString out;
    out.reserve(whole.size());
    for (qsizetype i = 0; i < whole.size(); ++i) {
        const char16_t c = whole.at(i).unicode();
        if (c == u'\r') {
            // CR LF and a lone CR are both one line break.
            out.append(u'\n');
            if (i + 1 < whole.size() && whole.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n' || c == u'\t' || (c >= 0x20 && c != 0x7f)) {
            out.append(QChar(c));
        }
    }
    // Only spaces and tabs are trimmed, so line breaks at the ends stay. Text made of blanks alone
    // ends with from equal to to and gives an empty string.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = out.size();
    while (from < to && blank(out.at(from)))
        ++from;
    while (to > from && blank(out.at(to - 1)))
        --to;
    return out.sliced(from, to - from);
}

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
    static const WholeMatch plain("[A-Za-z0-9-]{1,64}");
    // The pattern lets no slash or dot through, so an identifier cannot lead out of the folder. A
    // UUID without braces has 36 characters and fits.
    if (!plain(identifier))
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
    // The identifier inside the file must match its name; a file copied or renamed by hand is
    // therefore not taken for another entry.
    if (!read(file.readAll(), &entry) || entry.identifier != identifier)
        return std::nullopt;
    return entry;
}

bool CalendarStore::save(CalendarEntry &entry)
{
    if (!entry.start.isValid() || !entry.end.isValid())
        return false;
    // The braces are left out because pathOf() would refuse them. An entry that already has an
    // identifier keeps it and so overwrites its own file.
    const QString identifier =
        entry.identifier.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : entry.identifier;
    const QString path = pathOf(identifier);
    if (path.isEmpty() || !AppFolders::makePrivatePath(folder()))
        return false;

    auto *write = calendarWrite();
    if (!write)
        return false;
    // The work is done on a copy, so the caller's entry stays as it was when any later step fails.
    CalendarEntry saved = entry;
    saved.identifier = identifier;
    // The texts are cleaned before writing; otherwise what the reader drops would make the
    // comparison below fail for an entry that is fine.
    saved.title = fileText(entry.title);
    saved.notes = fileText(entry.notes);
    QByteArray bytes;
    write(saved, QDateTime::currentDateTime(), &bytes);
    // A date the file cannot carry (a year past 9999) comes back as another:
    // such an entry is refused rather than saved wrong.
    auto *read = calendarRead();
    CalendarEntry back;
    if (!read || !read(bytes, &back) || !sameEntry(back, saved))
        return false;

    // QSaveFile replaces the target only on commit(), so a failed write leaves the earlier file
    // whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return false;
    QFile::setPermissions(path, AppFolders::kPrivateFile);
    // Only now does the caller see the new identifier and the cleaned texts.
    entry = saved;
    return true;
}

QList<CalendarEntry> CalendarStore::events()
{
    QList<CalendarEntry> list;
    const QStringList files = QDir(folder()).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    // Cutting the four characters of ".ics" gives the identifier back. Files that cannot be read
    // as entries are skipped, and the order is by file name, not by start.
    for (const QString &name : files)
        if (auto entry = eventWithIdentifier(name.chopped(4)))
            list << *entry;
    return list;
}

} // namespace kerav
