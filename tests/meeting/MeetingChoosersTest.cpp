#include "meeting/search/MeetingChoosers.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QCalendarWidget>
#include <QDate>

#include <gtest/gtest.h>

using namespace kerav;

// The calendar names its month in its own header and turns only between
// today's month and the next, the days a booking may take.
TEST(MeetingCalendarHeader, NamesTheMonthAndTurnsWithinTheBookableMonths)
{
    MeetingCalendarView view;
    view.resize(320, 568);
    auto *month = view.findChild<Label *>(QStringLiteral("MeetingCalendarMonth"));
    auto *previous = view.findChild<Button *>(QStringLiteral("MeetingCalendarPrevious"));
    auto *next = view.findChild<Button *>(QStringLiteral("MeetingCalendarNext"));
    ASSERT_TRUE(month && previous && next);
    EXPECT_FALSE(view.calendar()->isNavigationBarVisible()) << "the platform's own bar stays hidden";

    const QDate today = QDate::currentDate();
    const QDate following = today.addMonths(1);
    struct Step
    {
        const char *name;
        QDate shown;
        bool previousEnabled;
        bool nextEnabled;
    };
    const Step steps[] = {
        {"today's month", today, false, true},
        {"the next month", following, true, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        if (step.shown != today)
            next->click();
        EXPECT_EQ(month->text(), QStringLiteral("%1年%2月").arg(step.shown.year()).arg(step.shown.month()));
        EXPECT_EQ(previous->isEnabled(), step.previousEnabled);
        EXPECT_EQ(next->isEnabled(), step.nextEnabled);
    }
    previous->click();
    EXPECT_EQ(view.calendar()->monthShown(), today.month());
}

// Whatever month's page shows a day, it reads as bookable only from today
// to a month ahead.
TEST(MeetingCalendarHeader, GreysTheDaysThatCannotBeBooked)
{
    const QDate today(2026, 12, 15);
    const QColor open = skin("date_text"), off = skin("date_title");
    const struct
    {
        QDate day;
        QColor colour;
    } cases[] = {
        {QDate(2026, 11, 29), off}, // the month before, past
        {QDate(2026, 12, 14), off}, // yesterday
        {today, QColor(239, 111, 88)}, {QDate(2026, 12, 16), open},
        {QDate(2027, 1, 2), open},  // the next month, shown on this page
        {QDate(2027, 1, 15), open}, // a month ahead
        {QDate(2027, 1, 16), off},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MeetingCalendarView::dayColor(c.day, today), c.colour) << c.day.toString().toStdString();
}
