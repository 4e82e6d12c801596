/*
 * Checks the date texts of Common and the DatePattern formatter and parser, in both directions.
 * Most inputs are fixed moments in March 2015, but the chat times, generated names and two-digit
 * years depend on the clock, so those tests build their expectations from the current date. The
 * tests also fix how failure looks: empty input gives an empty text, unparsable input mostly a
 * null one, and a failed parse an invalid QDateTime.
 */
#include "core/CommonDate.h"
#include "core/DatePattern.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace kerav {
namespace {

// Local time with zero milliseconds, which the equality checks need, since texts in whole seconds
// parse to zero milliseconds too.
QDateTime at(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

TEST(CommonDateTest, ReformatServerDateTime)
{
    const QString t = QStringLiteral("2015-03-02 21:05:09");
    EXPECT_EQ(Common::getDateStrFromDateTimeStr(t), QStringLiteral("2015-03-02"));
    EXPECT_EQ(Common::getDateTimeAndNoSecond(t), QStringLiteral("2015-03-02 21:05"));
    EXPECT_EQ(Common::getDateTimeStrStyle1(t), QStringLiteral("2015年03月02日 21:05"));
    EXPECT_EQ(Common::getDateTimeStrStyle2(t, QStringLiteral("MM/dd")), QStringLiteral("03/02"));
    EXPECT_EQ(Common::getDateTimeStringFromString(t, QStringLiteral("HH:mm")), QStringLiteral("21:05"));
}

TEST(CommonDateTest, EmptyAndUnparsableInput)
{
    // Correctly shaped, but February has no 30th, so the parser must check the calendar and not
    // just the digits.
    const QString bad = QStringLiteral("2015-02-30 10:00:00");
    for (const QString &input : {QString(), QStringLiteral("")}) {
        EXPECT_EQ(Common::getDateStrFromDateTimeStr(input), QStringLiteral(""));
        // Comparing with "" would also accept a null QString, so the difference between empty and
        // null needs its own check.
        EXPECT_FALSE(Common::getDateStrFromDateTimeStr(input).isNull());
        EXPECT_EQ(Common::getChatTimeStr(input), QStringLiteral(""));
        EXPECT_EQ(Common::getChatTimeStr2(input), QStringLiteral(""));
        EXPECT_EQ(Common::getDateTimeStrStyle1(input), QStringLiteral(""));
        EXPECT_FALSE(Common::getDateFromDateStr(input).isValid());
        EXPECT_FALSE(Common::getDateFromString(input, QStringLiteral("yyyy")).isValid());
    }
    // Re-formatting a text that does not parse answers nothing; one operation
    // answers "" instead.
    for (const QString &input :
         {bad, QStringLiteral("2015-03-02"), QStringLiteral("2015-03-02 10:00:00.0")}) {
        // The other two inputs fail for their length: one lacks the time, the other has ".0" left
        // over after the seconds.
        EXPECT_TRUE(Common::getDateStrFromDateTimeStr(input).isNull()) << qPrintable(input);
        EXPECT_TRUE(Common::getChatTimeStr(input).isNull()) << qPrintable(input);
        EXPECT_TRUE(Common::getChatTimeStr2(input).isNull()) << qPrintable(input);
        EXPECT_TRUE(Common::getDateTimeAndNoSecond(input).isNull()) << qPrintable(input);
        // The operation that differs: the same bad input gives a text that is empty but not null.
        const QString text = Common::getDateTimeStringFromString(input, QStringLiteral("yyyy"));
        EXPECT_FALSE(text.isNull());
        EXPECT_TRUE(text.isEmpty());
    }
    EXPECT_EQ(Common::getChatDateTime(QDateTime()), QStringLiteral(""));
    EXPECT_EQ(Common::getDateTimeStrByDate(QDateTime()), QStringLiteral(""));
    EXPECT_EQ(Common::getDateTimeStrFromDate(QDateTime(), QStringLiteral("yyyy")), QStringLiteral(""));
}

TEST(CommonDateTest, ChatTimesTodayAndOtherDays)
{
    // Today's date with a fixed time, so the same-day branch is taken whenever the test runs, and
    // each of the three forms shows only the hour and minute.
    const QDateTime nine = QDateTime(QDate::currentDate(), QTime(9, 5, 0));
    const QString today = DatePattern::format(nine, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_EQ(Common::getChatTimeStr(today), QStringLiteral("09:05"));
    EXPECT_EQ(Common::getChatTimeStr2(today), QStringLiteral("09:05"));
    EXPECT_EQ(Common::getChatDateTime(nine), QStringLiteral("09:05"));

    // For another day the three forms part ways: the date alone, month and day with the time, or
    // the date with a two-digit year.
    const QString past = QStringLiteral("2015-03-02 09:05:00");
    EXPECT_EQ(Common::getChatTimeStr(past), QStringLiteral("2015-03-02"));
    EXPECT_EQ(Common::getChatTimeStr2(past), QStringLiteral("03-02 09:05"));
    EXPECT_EQ(Common::getChatDateTime(at(2015, 3, 2, 9, 5, 0)), QStringLiteral("15-03-02"));
}

TEST(CommonDateTest, TwelveHourClockHasNoMark)
{
    // 21:05 reads as 09:05, while midnight and noon both show hour 12. With no AM or PM mark,
    // morning and evening can't be told apart in the result.
    EXPECT_EQ(Common::getDateTimeStrByDate(at(2015, 3, 2, 21, 5, 9)), QStringLiteral("15-03-02 09:05:09"));
    EXPECT_EQ(Common::getDateTimeStrByDate(at(2015, 3, 2, 0, 5, 9)), QStringLiteral("15-03-02 12:05:09"));
    EXPECT_EQ(Common::getDateTimeStrByDate(at(2015, 3, 2, 12, 0, 0)), QStringLiteral("15-03-02 12:00:00"));
}

TEST(CommonDateTest, DateFromText)
{
    // A text without a time gives midnight.
    EXPECT_EQ(Common::getDateFromDateStr(QStringLiteral("2015-03-02")), at(2015, 3, 2, 0, 0, 0));
    EXPECT_EQ(
        Common::getDateFromString(QStringLiteral("2015-03-02 21:05"), QStringLiteral("yyyy-MM-dd HH:mm")),
        at(2015, 3, 2, 21, 5, 0));
    // Month 13 is refused rather than carried over into the next year, and the next check refuses
    // a text with characters left over.
    EXPECT_FALSE(
        Common::getDateFromString(QStringLiteral("2015-13-02"), QStringLiteral("yyyy-MM-dd")).isValid());
    EXPECT_FALSE(
        Common::getDateFromString(QStringLiteral("2015-03-02x"), QStringLiteral("yyyy-MM-dd")).isValid());
    EXPECT_EQ(Common::getDateTimeStrFromDate(at(2015, 3, 2, 21, 5, 9), QStringLiteral("yyyy-MM-dd HH:mm:ss")),
              QStringLiteral("2015-03-02 21:05:09"));
}

TEST(CommonDateTest, Weekday)
{
    // Index i is the day i days after that Monday, so the loop runs from 2 March to Sunday 8
    // March.
    const char16_t *const names[] = {u"周一", u"周二", u"周三", u"周四", u"周五", u"周六", u"周日"};
    // 2015-03-02 was a Monday.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Common::getDateWeekStrFromDate(at(2015, 3, 2 + i, 12, 0, 0)), QString::fromUtf16(names[i]));
}

TEST(CommonDateTest, MinutesAndSeconds)
{
    // 754 seconds are 12 x 60 + 34. There is no hours field: 6000 seconds give 100 minutes, and
    // the minutes simply grow to three digits.
    const struct
    {
        qint64 seconds;
        const char *text;
    } cases[] = {{0, "00:00"}, {5, "00:05"}, {59, "00:59"}, {60, "01:00"}, {754, "12:34"}, {6000, "100:00"}};
    for (const auto &c : cases)
        EXPECT_EQ(Common::minAndSec(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

TEST(CommonDateTest, GeneratedFileNames)
{
    const QRegularExpression stamp(QStringLiteral("^\\d{14}"));
    // Taken before the name is generated. Both stamps are 14 digits from year down to second, so
    // comparing them as text orders them by time; they may be equal within one second.
    const QString before =
        DatePattern::format(QDateTime::currentDateTime(), QStringLiteral("yyyyMMddHHmmss"));
    const QString image = Common::createImageNameByDateTime();
    EXPECT_TRUE(image.contains(QRegularExpression(QStringLiteral("^\\d{14}\\.jpg$")))) << qPrintable(image);
    EXPECT_GE(image.left(14), before);
    EXPECT_TRUE(
        Common::createVideoNameByDateTime().contains(QRegularExpression(QStringLiteral("^\\d{14}\\.mov$"))));
    // The number goes between the stamp and the extension, after a hyphen.
    EXPECT_TRUE(Common::createImageNameByDateTimeAndPara(3).contains(
        QRegularExpression(QStringLiteral("^\\d{14}-3\\.jpg$"))));
    EXPECT_TRUE(Common::createFileNameByDateTime(QStringLiteral("amr"))
                    .contains(QRegularExpression(QStringLiteral("^\\d{14}\\.amr$"))));
    EXPECT_TRUE(Common::getCurrentDateTime().contains(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))));
}

TEST(DatePatternTest, FormatFields)
{
    const QDateTime t = QDateTime(QDate(2015, 3, 2), QTime(21, 5, 9, 78));
    // "H" counts 0 to 23 and "h" 1 to 12, so 21 becomes 9. Text in single quotes is copied as it
    // stands, and two quotes in a row give one quote: that is how the sixth row ends in a lone
    // quote. "SSS" pads 78 milliseconds to "078".
    const struct
    {
        const char *pattern;
        const char *text;
    } cases[] = {
        {"yyyy-M-d H:m:s", "2015-3-2 21:5:9"},
        {"yy", "15"},
        {"h a", "9 PM"},
        {"MM/dd/yyyy hh:mm:ss:a", "03/02/2015 09:05:09:PM"},
        {"SSS", "078"},
        {"'at' HH'h' ''", "at 21h '"},
        {"yyyyMMddHHmmss", "20150302210509"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DatePattern::format(t, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.text))
            << c.pattern;
    EXPECT_EQ(DatePattern::format(QDateTime(QDate(2015, 3, 2), QTime(9, 0)), QStringLiteral("a")),
              QStringLiteral("AM"));
}

TEST(DatePatternTest, ParseFields)
{
    // With no separators the field widths split the digits: 2015, 03, 02, 21, 05, 09.
    EXPECT_EQ(DatePattern::parse(QStringLiteral("20150302210509"), QStringLiteral("yyyyMMddHHmmss")),
              at(2015, 3, 2, 21, 5, 9));
    // Single-letter fields accept one digit, so the month "3" needs no leading zero.
    EXPECT_EQ(DatePattern::parse(QStringLiteral("2015-3-2 9:05"), QStringLiteral("yyyy-M-d H:mm")),
              at(2015, 3, 2, 9, 5, 0));
    // The mark comes after the hour in the text, yet it still has to turn 9 into 21. In the next
    // check 12 AM must become hour 0, not 12.
    EXPECT_EQ(
        DatePattern::parse(QStringLiteral("15-03-02 09:05:09 PM"), QStringLiteral("yy-MM-dd hh:mm:ss a")),
        at(2015, 3, 2, 21, 5, 9));
    EXPECT_EQ(DatePattern::parse(QStringLiteral("12:00 AM"), QStringLiteral("hh:mm a")).time(), QTime(0, 0));
    EXPECT_EQ(DatePattern::parse(QStringLiteral("2015年03月02日"), QStringLiteral("yyyy年MM月dd日")).date(),
              QDate(2015, 3, 2));
    // Two-digit years fall within 80 years before and 20 after today.
    const int thisYear = QDate::currentDate().year();
    // If the current year is 2026, these are 36 and 56: the first lies within 20 years ahead and
    // reads as 2036, the second does not and reads as 1956. Taking the remainder by 100 can leave
    // one digit, so the text is padded to two.
    const int soon = (thisYear + 10) % 100;
    const int gone = (thisYear + 30) % 100;
    EXPECT_EQ(
        DatePattern::parse(QStringLiteral("%1").arg(soon, 2, 10, QLatin1Char('0')), QStringLiteral("yy"))
            .date()
            .year(),
        thisYear + 10);
    EXPECT_EQ(
        DatePattern::parse(QStringLiteral("%1").arg(gone, 2, 10, QLatin1Char('0')), QStringLiteral("yy"))
            .date()
            .year(),
        thisYear + 30 - 100);
    // In turn: hour 25, minute 60, no time at all, a trailing space, and a letter inside the year.
    const char *bad[] = {"2015-03-02 25:00", "2015-03-02 10:60", "2015-03-02", "2015-03-02 10:00 ",
                         "a015-03-02 10:00"};
    for (const char *text : bad)
        EXPECT_FALSE(
            DatePattern::parse(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm")).isValid())
            << text;
}

TEST(DatePatternTest, NoFieldReadsMoreDigitsThanItHolds)
{
    // Runs of 20 or more nines don't fit a number and must fail instead of wrapping round. Long
    // fields with small values still parse: "000002015" is 2015, with "0302" left for month and
    // day. Nine fraction digits "500000000" mean half a second, so 500 ms, and a missing date
    // becomes 1 January 1970.
    const struct
    {
        QString pattern;
        QString text;
        QDateTime expected; // invalid: the text does not parse
    } cases[] = {
        {QString(30, QLatin1Char('y')), QString(30, QLatin1Char('9')), QDateTime()},
        {QString(30, QLatin1Char('y')) + QStringLiteral("-MM"),
         QString(25, QLatin1Char('9')) + QStringLiteral("-01"), QDateTime()},
        {QString(20, QLatin1Char('S')), QString(20, QLatin1Char('9')), QDateTime()},
        {QStringLiteral("yyyyyyyyyMMdd"), QStringLiteral("000002015") + QStringLiteral("0302"),
         at(2015, 3, 2, 0, 0, 0)},
        {QStringLiteral("HH:mm:ss.SSSSSSSSS"), QStringLiteral("10:05:09.500000000"),
         QDateTime(QDate(1970, 1, 1), QTime(10, 5, 9, 500))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pattern.toStdString());
        // Invalid QDateTime values compare equal, so the rows that must fail need no separate
        // check.
        EXPECT_EQ(DatePattern::parse(c.text, c.pattern), c.expected);
    }
}

} // namespace
} // namespace kerav
