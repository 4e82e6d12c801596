// Time ids, slot texts, the current half hour, the device mask and the
// remembered place.
#include "meeting/MeetingTime.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "meeting/MeetingPlaceDao.h"
#include "meeting/MeetingRecords.h"
#include "platform/UserDefaults.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace kerav;

// Compares the meeting time helpers with tables of inputs and expected results, then stores a
// default place and reads it back as different users. A time id is a clock reading written as a
// number, 930 for 9:30, while a segment counts half hours from 8:00. The helpers work on their
// arguments alone. The place depends on the session's current user and on the user defaults, so
// its test sets a user first and clears both at the end.
TEST(MeetingTimeTest, SlotTextsRunToTheNextHalfHourOrHour)
{
    const struct
    {
        qint64 id;
        const char *text;
    } cases[] = {
        {800, "08:00-08:30"}, {830, "08:30-09:00"},  {1130, "11:30-12:00"}, {1200, "12:00-12:30"},
        {945, "09:45-10:00"}, {1930, "19:30-20:00"}, {2330, "23:30-24:00"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MeetingTime::slotText(c.id), QString::fromLatin1(c.text)) << c.id;
    EXPECT_EQ(MeetingTime::clockText(5), "5") << "one or two digits stay";
}

// Segment 7 is three and a half hours after 8:00, hence 1130. The afternoon word starts at 13:00:
// segments 8 and 9 still read 上午12:00 and 上午12:30.
TEST(MeetingTimeTest, SegmentsNameTheirHalfHours)
{
    const struct
    {
        int segment;
        qint64 id;
        const char *text;
    } cases[] = {
        {0, 800, "上午8:00"},   {7, 1130, "上午11:30"}, {8, 1200, "上午12:00"}, {9, 1230, "上午12:30"},
        {10, 1300, "下午1:00"}, {20, 1800, "下午6:00"}, {23, 1930, "下午7:30"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(MeetingTime::timeIdOfSegment(c.segment), c.id);
        EXPECT_EQ(MeetingTime::segmentClockText(c.segment), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(MeetingTime::segmentClockText(-1), "");
    // The end segment is left out: 2 to 5 gives segments 2, 3 and 4, and equal ends give nothing.
    EXPECT_EQ(MeetingTime::timeIdsOfSegments(2, 5), (QList<qint64>{900, 930, 1000}));
    EXPECT_TRUE(MeetingTime::timeIdsOfSegments(5, 5).isEmpty());
}

// A begun half hour counts as gone: 12:10 is 250 minutes after 8:00, 8.3 half hours, so 9, while
// 17:30:00 is exactly 19 and one second more makes 20. Before 8:00 it is 0, and 19:00 would be 22
// but stops at 20.
TEST(MeetingTimeTest, CurrentHalfHourCountsFromEightAndOnlyToday)
{
    const QDate day(2026, 5, 12);
    const QString today = QStringLiteral("2026-05-12");
    const struct
    {
        QTime time;
        const char *date;
        int index;
    } cases[] = {
        {QTime(8, 0, 0), "2026-05-12", 0},    {QTime(8, 0, 1), "2026-05-12", 1},
        {QTime(12, 10), "2026-05-12", 9},     {QTime(9, 10), "2026-05-12", 3},
        {QTime(7, 50), "2026-05-12", 0},      {QTime(17, 30, 0), "2026-05-12", 19},
        {QTime(17, 30, 1), "2026-05-12", 20}, {QTime(19, 0), "2026-05-12", 20},
        {QTime(12, 10), "2026-05-13", 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MeetingTime::currentTimeIndex(QString::fromLatin1(c.date), QDateTime(day, c.time)), c.index)
            << c.time.toString().toStdString() << " " << c.date;
}

TEST(MeetingTimeTest, DeviceMaskHasFiveDigitsInOrder)
{
    EXPECT_EQ(MeetingTime::deviceMask({}), "0,0,0,0,0");
    EXPECT_EQ(MeetingTime::deviceText({}), "不限");
    // Positions 0 and 3 are set, and the text joins the names of just these two.
    const QList<bool> chosen{true, false, false, true, false};
    EXPECT_EQ(MeetingTime::deviceMask(chosen), "1,0,0,1,0");
    EXPECT_EQ(MeetingTime::deviceText(chosen), "投影仪、麦克风");
    EXPECT_EQ(MeetingTime::headCounts().first(), "不限");
    EXPECT_EQ(MeetingTime::headCounts().size(), 7);
}

// The flag is looked at first: when it is false the state is 0 even if the holder is the user.
// Otherwise an empty holder gives 4, the user 2 and someone else 1.
TEST(MeetingTimeTest, SlotStateComesFromTheHolder)
{
    EXPECT_EQ(MeetingTime::slotState(false, "7", "7"), 0);
    EXPECT_EQ(MeetingTime::slotState(true, "", "7"), 4);
    EXPECT_EQ(MeetingTime::slotState(true, "7", "7"), 2);
    EXPECT_EQ(MeetingTime::slotState(true, "8", "7"), 1);
}

TEST(MeetingPlaceDaoTest, ThePlaceBelongsToTheUserWhoChoseIt)
{
    const auto asUser = [](const char *id) {
        auto user = std::make_shared<UserVo>();
        user->strUserID = QString::fromLatin1(id);
        Common::setCurrentUserVo(user);
    };
    asUser("7");
    // Storing null removes the place, so one left by an earlier run cannot be read here.
    MeetingPlaceDao::setMeetingPlaceVo(nullptr);
    EXPECT_EQ(MeetingPlaceDao::getMeetingPlaceVo(), nullptr);

    auto place = std::make_shared<MeetingPlaceVo>();
    place->strID = "3";
    place->strName = "总部";
    place->strDesc = "一号楼";
    MeetingPlaceDao::setMeetingPlaceVo(place);
    const auto back = MeetingPlaceDao::getMeetingPlaceVo();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->strID, "3");
    EXPECT_EQ(back->strName, "总部");
    EXPECT_EQ(back->strDesc, "一号楼");
    EXPECT_FALSE(back->bCheck);

    asUser("8");
    EXPECT_EQ(MeetingPlaceDao::getMeetingPlaceVo(), nullptr) << "another user starts without it";

    // Stored without a description, it comes back with an empty one.
    UserDefaults::setObject(QVariantMap{{"strID", "4"}, {"strName", "分部"}, {"strUserID", "8"}},
                            "MeetingDefaultPlace");
    // The map carries the current user's id 8, so the place is accepted; only strDesc is absent.
    const auto partial = MeetingPlaceDao::getMeetingPlaceVo();
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->strDesc, "");
    // The stored place and the session outlive this test and would reach those that run after it.
    MeetingPlaceDao::setMeetingPlaceVo(nullptr);
    Common::resetSession();
}
