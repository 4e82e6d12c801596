// The calendar of invitations: its files, the link table and the bridge
// that writes an accepted invitation.
#include "core/db/SQLiteDBOperator.h"
#include "core/model/MessageVo.h"
#include "message/MessageNotices.h"
#include "message/calendar/CalendarEventDao.h"
#include "message/calendar/CalendarEventOperation.h"
#include "message/calendar/CalendarStore.h"
#include "platform/NotificationCenter.h"
#include "support/Wait.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

// Accepts invitations into the calendar and checks the traces this leaves: a file in the calendar
// store, a row in T_CALENDAR_EVENT and a save notification. The row leads from the schedule's id
// to the entry's identifier, and that identifier plus ".ics" is the file's name. join() hands over
// the invitation and waits for the notification, after which store and table can be read. Other
// tests call the link table or the store directly, with ids and texts that would break a
// statement, a path or a file.
qint64 rowsOf(const QString &scheduleId)
{
    return SQLiteDBOperator::getDBInstance()->QueryItemsCountSQL(
        QStringLiteral("SELECT * FROM T_CALENDAR_EVENT WHERE SCHEDULE_ID = ?"), {scheduleId});
}

// The start stays raw text, so a test can pass one that cannot be read as a time.
MessageVo invitation(const QString &scheduleId, const QString &start)
{
    MessageVo message;
    message.strTitle = QStringLiteral("季度会议");
    message.strTextContent = QStringLiteral("三楼会议室");
    message.scheduleVo = std::make_shared<ScheduleVo>();
    message.scheduleVo->strId = scheduleId;
    message.scheduleVo->strStartTime = start;
    return message;
}

class CalendarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        saved = 0;
        observer = NotificationCenter::defaultCenter().addObserver(
            MessageNotices::kSaveCalendarEvent, &context, [this](const Notification &) { ++saved; });
    }
    // The notification centre is shared and the callback holds this test object; left registered,
    // it would count into a destroyed one.
    void TearDown() override { NotificationCenter::defaultCenter().removeObserver(observer); }

    // Accepts the invitation into the calendar and waits for the save.
    void join(const MessageVo &message, bool expectSaved = true)
    {
        // Taken before the call, since the notification may arrive while joinPhoneAlert is still
        // running.
        const int before = saved;
        CalendarEventOperation::joinPhoneAlert(message);
        // When no save is expected there is nothing to wait for: pending events are run, and the
        // caller then checks that the count has not moved.
        if (expectSaved)
            WAIT_FOR(saved == before + 1);
        else
            drainEvents();
    }

    QObject context;
    int saved = 0;
    int observer = 0;
};

} // namespace

TEST_F(CalendarTest, LinksKeepHostileIdsAndOneRowPerSchedule)
{
    CalendarEventDao dao;
    // Pasted into a statement, the quote would end the text and the rest would drop the table. It
    // has to come back unchanged as plain data.
    const QString hostile = QStringLiteral("7'); DROP TABLE T_CALENDAR_EVENT; --");
    CalendarEventVo event;
    event.strEVENT_ID = QStringLiteral("e'1\"");
    event.strSCHEDULE_ID = hostile;
    EXPECT_TRUE(dao.insertEvent(event));
    auto found = dao.getCalendarEventByBlogId(hostile);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->strEVENT_ID, event.strEVENT_ID);
    EXPECT_EQ(found->strSCHEDULE_ID, hostile);

    event.strEVENT_ID = QStringLiteral("e2");
    EXPECT_TRUE(dao.insertEvent(event));
    EXPECT_EQ(rowsOf(hostile), 1) << "a second link of the schedule replaces the first";
    EXPECT_EQ(dao.getCalendarEventByBlogId(hostile)->strEVENT_ID, "e2");

    // Takes the old and the new event id; the schedule is not named and keeps its row.
    EXPECT_TRUE(dao.updateEventId("e2", "e3"));
    EXPECT_EQ(dao.getCalendarEventByBlogId(hostile)->strEVENT_ID, "e3");
    EXPECT_FALSE(dao.getCalendarEventByBlogId("other"));
}

// An invitation has a start but no end, so the entry ends at the same time on the next day. The
// reminder is an offset from the start in seconds: -300 is five minutes before.
TEST_F(CalendarTest, AcceptingWritesOneEntryADayLongThatRemindsFiveMinutesBefore)
{
    join(invitation("s1", "2026-03-02 09:30:00"));
    const auto events = CalendarStore::events();
    ASSERT_EQ(events.size(), 1);
    const CalendarEntry &entry = events.first();
    EXPECT_EQ(entry.title, "季度会议");
    EXPECT_EQ(entry.notes, "三楼会议室");
    EXPECT_EQ(entry.start, QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
    EXPECT_EQ(entry.end, QDateTime(QDate(2026, 3, 3), QTime(9, 30)));
    EXPECT_EQ(entry.alarmOffsets, QList<int>{-300});
    EXPECT_EQ(CalendarEventDao().getCalendarEventByBlogId("s1")->strEVENT_ID, entry.identifier);

    // Accepted again with a new time: the same entry, still one reminder.
    join(invitation("s1", "2026-03-04 14:00:00"));
    // A fresh snapshot: entry still refers to the first one, so the identifiers before and after
    // can be compared.
    const auto again = CalendarStore::events();
    ASSERT_EQ(again.size(), 1);
    EXPECT_EQ(again.first().identifier, entry.identifier);
    EXPECT_EQ(again.first().start, QDateTime(QDate(2026, 3, 4), QTime(14, 0)));
    EXPECT_EQ(again.first().alarmOffsets, QList<int>{-300});
    EXPECT_EQ(rowsOf("s1"), 1);
}

// Only the file is removed, and the row still names it. The second acceptance has to notice that
// the link leads nowhere, make a new entry and point the same row to it.
TEST_F(CalendarTest, AnEntryTheUserDeletedIsMadeAgainAndRelinked)
{
    join(invitation("s2", "2026-03-02 09:30:00"));
    // On an empty list value(0) gives a default entry, so a failed save ends at the assertion
    // below and not in a crash.
    const QString first = CalendarStore::events().value(0).identifier;
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(QFile::remove(QDir(CalendarStore::folder()).filePath(first + ".ics")));

    join(invitation("s2", "2026-03-02 09:30:00"));
    const auto events = CalendarStore::events();
    ASSERT_EQ(events.size(), 1);
    EXPECT_NE(events.first().identifier, first);
    EXPECT_EQ(CalendarEventDao().getCalendarEventByBlogId("s2")->strEVENT_ID, events.first().identifier);
    EXPECT_EQ(rowsOf("s2"), 1);
}

TEST_F(CalendarTest, NothingIsSavedWithoutAccessOrAReadableStart)
{
    CalendarStore::setAccessGranted(false);
    join(invitation("s3", "2026-03-02 09:30:00"), false);
    // Access is given back before the next two, which would otherwise be refused for the wrong
    // reason.
    CalendarStore::setAccessGranted(true);
    join(invitation("s4", "明天上午"), false);
    // A date without a time of day is not enough.
    join(invitation("s5", "2026-03-02"), false);
    EXPECT_TRUE(CalendarStore::events().isEmpty());
    EXPECT_EQ(saved, 0);
    for (const char *id : {"s3", "s4", "s5"})
        EXPECT_EQ(rowsOf(id), 0) << id;
}

// An identifier becomes part of a file name, so "../kerav" would lead out of the folder. A space
// or a dot is enough to be refused, as is an empty one.
TEST_F(CalendarTest, IdentifiersThatAreNoFileOfOursFindNothing)
{
    for (const char *id : {"../kerav", "a/b", "", "x.ics", "..", "a b"})
        EXPECT_FALSE(CalendarStore::eventWithIdentifier(id)) << id;
}

TEST_F(CalendarTest, TextsAreWrittenWithoutControlCharactersAndComeBackWhole)
{
    // Both CR LF and a lone CR become one line feed. Control characters are dropped one by one, so
    // of an escape sequence the printable rest "[2J" stays, and half a surrogate pair becomes
    // U+FFFD.
    const struct
    {
        QString given;
        QString kept;
    } cases[] = {
        {QStringLiteral("三楼\r\n会议室"), QStringLiteral("三楼\n会议室")},
        {QStringLiteral("a\rb\nc\td"), QStringLiteral("a\nb\nc\td")},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b\x01\x1b[2J\x7f"), QStringLiteral("ab[2J")},
        {QStringLiteral("x") + QChar(0xd800) + QStringLiteral("y"), QStringLiteral("x\uFFFDy")},
        {QStringLiteral("a;b,c\\d"), QStringLiteral("a;b,c\\d")},
        // Tabs are text; the file keeps none at the very start or end.
        {QStringLiteral("\t议程\t一"), QStringLiteral("议程\t一")},
        {QStringLiteral("议程 \t"), QStringLiteral("议程")},
        {QStringLiteral("\t"), QString()},
        {QStringLiteral("a\n\tb\t\nc"), QStringLiteral("a\n\tb\t\nc")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        CalendarEntry entry;
        entry.title = c.given;
        entry.notes = c.given;
        entry.start = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
        entry.end = entry.start.addDays(1);
        // save() fills in the identifier and also puts the kept texts into the entry it was given,
        // which the next check relies on.
        ASSERT_TRUE(CalendarStore::save(entry));
        EXPECT_EQ(entry.title, c.kept);
        const auto back = CalendarStore::eventWithIdentifier(entry.identifier);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->title, c.kept);
        EXPECT_EQ(back->notes, c.kept);
        QFile file(QDir(CalendarStore::folder()).filePath(entry.identifier + ".ics"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            // Unsigned, since the UTF-8 bytes of Chinese text are above 0x7f and would compare as
            // negative where char is signed.
            const uchar b = uchar(bytes.at(i));
            const bool lineEnd =
                (b == '\r' && bytes.mid(i, 2) == "\r\n") || (b == '\n' && i > 0 && bytes.at(i - 1) == '\r');
            EXPECT_TRUE(lineEnd || b == '\t' || (b >= 0x20 && b != 0x7f)) << "byte " << int(b) << " at " << i;
        }
    }
}

// With its end a day later, an entry of 9999-12-31 would reach a year of five digits. The one of
// June is refused too, although its end still lies in 9999.
TEST_F(CalendarTest, AStartTheFileCannotCarryIsRefused)
{
    join(invitation("s6", "9999-12-31 09:30:00"), false);
    join(invitation("s7", "9999-06-01 09:30:00"), false);
    EXPECT_TRUE(CalendarStore::events().isEmpty());
    EXPECT_EQ(saved, 0);
    // An identifier with a line feed names no file either.
    CalendarEntry entry;
    // The rest of the entry is complete, so the identifier alone can be the cause of the refusal.
    entry.identifier = QStringLiteral("abc\n");
    entry.start = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
    entry.end = entry.start.addDays(1);
    EXPECT_FALSE(CalendarStore::save(entry));
    // Looks at the folder itself, so a file left behind under any name would show.
    EXPECT_TRUE(QDir(CalendarStore::folder()).entryList(QDir::Files).isEmpty());
}
