/*
 * Pins the lookup tables and text builders of BusinessCommon: avatar frames, badges, weekdays,
 * counts, receiver lines, roles and picture links. The functions under test are called statically
 * and the tests share no state, so they can run in any order. Most of the cases sit on the edge of
 * a range or just outside a table, where a changed comparison or fallback shows first.
 */
#include "core/BusinessCommon.h"

#include "core/model/AttachmentVo.h"
#include "core/model/ReceiverVo.h"
#include "core/model/ScheduleJoinStateVo.h"

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Sets only the name, the one field these receiver lines are checked for.
std::shared_ptr<ReceiverVo> receiver(const QString &name)
{
    auto vo = std::make_shared<ReceiverVo>();
    vo->strName = name;
    return vo;
}

// The reply number is what getScheduleMemberByType() selects by; the name is what it joins.
std::shared_ptr<ScheduleJoinStateVo> joinState(const QString &name, int reply)
{
    auto vo = std::make_shared<ScheduleJoinStateVo>();
    vo->strUserName = name;
    vo->nReply = reply;
    return vo;
}

} // namespace

TEST(BusinessCommonTest, AvatarFramesStepApartFromTheLevels)
{
    // Each threshold belongs to the higher frame: 299 points give frame 1 and 300 give frame 2.
    // Negative points stay on frame 1, and from 150000 upward the frame stays 9, however large the
    // number.
    const struct
    {
        double points;
        int frame;
    } cases[] = {{-1, 1},    {0, 1},     {299, 1},    {300, 2},    {1499, 2},
                 {1500, 3},  {3000, 4},  {7999, 4},   {8000, 5},   {20000, 6},
                 {40000, 7}, {80000, 8}, {149999, 8}, {150000, 9}, {1e12, 9}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(BusinessCommon::getHeaderBKImageName(c.points), QStringLiteral("header_bk%1").arg(c.frame));
    }
    // 300 is still level 1 but already the second frame.
    EXPECT_EQ(BusinessCommon::getIntegralInfo(300)->strLevelImage, QStringLiteral("inte_1"));
    // By 500 points the level picture has moved on to the second, while the frame already changed
    // at 300, so the two tables can't share thresholds.
    EXPECT_EQ(BusinessCommon::getIntegralInfo(500)->strLevelImage, QStringLiteral("inte_2"));
}

TEST(BusinessCommonTest, BadgesOneToNineHavePicturesOthersAreTransparent)
{
    for (qint64 code = 1; code <= 9; ++code) {
        SCOPED_TRACE(code);
        EXPECT_TRUE(BusinessCommon::getBadgeImageName(code).startsWith(QLatin1String("badge_")));
        EXPECT_FALSE(BusinessCommon::getBadgeImage(code).isNull());
    }
    EXPECT_EQ(BusinessCommon::getBadgeImageName(9), QStringLiteral("badge_yesterday_king"));
    // Codes on both sides of the range give a real 1 x 1 picture whose alpha is 0, not a null one.
    // The size is asserted first because reading pixel (0, 0) needs it.
    for (qint64 code : {qint64(0), qint64(10), qint64(-1)}) {
        SCOPED_TRACE(code);
        const QImage image = BusinessCommon::getBadgeImage(code).toImage();
        ASSERT_EQ(image.size(), QSize(1, 1));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    }
}

TEST(BusinessCommonTest, SmallTablesAnswerTheirTextsAndNothingOutside)
{
    EXPECT_EQ(BusinessCommon::getImageNameByMessageState(2), QStringLiteral("email_unread_afterEdited"));
    // QString treats null and empty as equal here, so this accepts either for a number outside the
    // table.
    EXPECT_EQ(BusinessCommon::getImageNameByMessageState(4), QString());
    EXPECT_EQ(BusinessCommon::getLeagueTypeName(7), QStringLiteral("欧洲杯"));
    EXPECT_EQ(BusinessCommon::getLeagueTypeName(8), QString());
    // Counts from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek(), where Monday is 1 and
    // Sunday 7. A number outside the range comes back as its own digits.
    EXPECT_EQ(BusinessCommon::getWeekStringByInteger(1), QStringLiteral("日"));
    EXPECT_EQ(BusinessCommon::getWeekStringByInteger(7), QStringLiteral("六"));
    EXPECT_EQ(BusinessCommon::getWeekStringByInteger(8), QStringLiteral("8"));
    // 2026-12-12 is a Saturday, 2026-12-13 a Sunday.
    EXPECT_EQ(BusinessCommon::getMonthDayWeekStringByDate(QDateTime(QDate(2026, 12, 12), QTime(23, 0))),
              QStringLiteral("12月12日 周六"));
    EXPECT_EQ(BusinessCommon::getMonthDayWeekStringByDate(QDateTime(QDate(2026, 12, 13), QTime(0, 0))),
              QStringLiteral("12月13日 周日"));
}

TEST(BusinessCommonTest, CountsPastNineThousandNineHundredNinetyNineAreInTenThousands)
{
    // 9999 is the last count written in full. From 10000 it is divided by 10000 and shown with one
    // decimal: 12345 gives 1.2, and a round 1000000 keeps its zero as 100.0.
    EXPECT_EQ(BusinessCommon::getCollectionNumByInt(0), QStringLiteral("0"));
    EXPECT_EQ(BusinessCommon::getCollectionNumByInt(9999), QStringLiteral("9999"));
    EXPECT_EQ(BusinessCommon::getCollectionNumByInt(10000), QStringLiteral("1.0万"));
    EXPECT_EQ(BusinessCommon::getCollectionNumByInt(12345), QStringLiteral("1.2万"));
    EXPECT_EQ(BusinessCommon::getCollectionNumByInt(1000000), QStringLiteral("100.0万"));
}

TEST(BusinessCommonTest, ReceiverAndAttachmentLinesStandUnderOneAnother)
{
    // A line break and four full-width spaces, as many as the characters of each label with its
    // colon, so later names start below the first.
    const QString indent = QStringLiteral("\r\n\u3000\u3000\u3000\u3000");
    EXPECT_EQ(BusinessCommon::getReceiverListString({receiver("A"), receiver("B")}, "C"),
              QStringLiteral("抄\u3000送：A") + indent + "B");
    EXPECT_EQ(BusinessCommon::getReceiverListString({receiver("A")}, "T"), QStringLiteral("收件人：A"));
    EXPECT_EQ(BusinessCommon::getReceiverListString({receiver("A")}, "B"), QStringLiteral("密\u3000送：A"));
    // An unknown type still lists the names, only without a label, whereas an empty list gives no
    // label either.
    EXPECT_EQ(BusinessCommon::getReceiverListString({receiver("A")}, "X"), QStringLiteral("A"));
    EXPECT_EQ(BusinessCommon::getReceiverListString({}, "T"), QString());

    auto file = std::make_shared<AttachmentVo>();
    file->strAttachmentName = "a.pdf";
    // The same attachment twice gives two lines; entries are not merged.
    EXPECT_EQ(BusinessCommon::getAttachmentListString({file, file}),
              QStringLiteral("附\u3000件：a.pdf") + indent + "a.pdf");
    EXPECT_EQ(BusinessCommon::getAttachmentListString({}), QString());
}

TEST(BusinessCommonTest, ScheduleMembersOfOneReplyJoinWithACommaInListOrder)
{
    // The null entry must be skipped. For reply 1 the first and third names are joined, and the
    // second, with reply 2, is left out.
    const QList<std::shared_ptr<ScheduleJoinStateVo>> replies = {joinState("甲", 1), joinState("乙", 2),
                                                                 joinState("丙", 1), nullptr};
    EXPECT_EQ(BusinessCommon::getScheduleMemberByType(1, replies), QStringLiteral("甲,丙"));
    EXPECT_EQ(BusinessCommon::getScheduleMemberByType(3, replies), QString());
}

TEST(BusinessCommonTest, RolesAndChatPictureAddresses)
{
    // "admin" is found anywhere in the text and is tested before "leader", so "leader,admin" gives
    // 0. Case matters: "Admin" falls through to 4, as does an empty role.
    const struct
    {
        const char *role;
        int real;
    } roles[] = {{"ROLE_admin", 0}, {"leader,admin", 0}, {"leader", 1}, {"assistant", 2},
                 {"agency", 3},     {"Admin", 4},        {"", 4}};
    for (const auto &c : roles)
        EXPECT_EQ(BusinessCommon::getUserRealRole(QString::fromLatin1(c.role)), c.real) << c.role;

    // The attribute name matches in either case, but the address counts only when its closing
    // quote is there, as the next check shows.
    EXPECT_EQ(BusinessCommon::getChatImgURLString("<a HREF='http://x/a.png'>p</a>"),
              QStringLiteral("http://x/a.png"));
    EXPECT_EQ(BusinessCommon::getChatImgURLString("<a href='http://x/a.png>"), QString());
    EXPECT_EQ(BusinessCommon::getChatImgURLString("no link"), QString());
}
