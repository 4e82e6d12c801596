/*
 * Drives the two-group filter panel on its own, with no list screen around it, and checks its
 * numbering, selection, reporting and layout. The fixture hands the panel fourteen status entries
 * and four department entries but keeps the same shared pointers, so a test can read the numbers
 * the panel wrote into them. Choices go in as those numbers, and a listener set as the delegate
 * records what comes out on confirm or cancel. Group animations are jumped to their end or to a
 * chosen moment instead of being waited for; only the panel's slide into place is awaited.
 */
#include "support/ScreenTest.h"

#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "suggestion/list/SuggestionFilterView.h"
#include "support/RunningAnimation.h"
#include "support/Wait.h"

#include <QLabel>

using namespace kerav;
using namespace kerav::test;

namespace {

// Entry 0 bears the bare text and serves as "all"; the others get their index appended, so
// fourteen entries of "全部" end in "全部13". nIndex is left alone here, because numbering is the
// panel's job and a test checks it.
QList<std::shared_ptr<DropDownDataVo>> entries(const QString &all, int count)
{
    QList<std::shared_ptr<DropDownDataVo>> list;
    for (int i = 0; i < count; ++i) {
        auto entry = std::make_shared<DropDownDataVo>();
        entry->strID = QString::number(i);
        entry->strName = i == 0 ? all : QStringLiteral("%1%2").arg(all).arg(i);
        list << entry;
    }
    return list;
}

struct Listener : SuggestionFilterViewDelegate
{
    void completedChooseState(const std::shared_ptr<DropDownDataVo> &state,
                              const std::shared_ptr<DropDownDataVo> &department) override
    {
        // Keeps the numbers and not the pointers, so a later change to a shared entry cannot alter
        // what was recorded.
        reported << qMakePair(state->nIndex, department->nIndex);
    }
    void cancelChooseFilter() override { ++cancelled; }
    QList<QPair<qint64, qint64>> reported;
    int cancelled = 0;
};

class SuggestionFilterViewTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        state = entries("全部", 14);
        department = entries("部门", 4);
        // The height of 460 matters to ButtonsStayInSightUnderLongGroups: the collapsed groups and
        // the opened departments fit in it, the fourteen opened statuses do not.
        panel = std::make_unique<SuggestionFilterView>(QRectF(0, 108, 320, 460), state, department);
        panel->setDelegate(&listener);
    }
    QList<std::shared_ptr<DropDownDataVo>> state;
    QList<std::shared_ptr<DropDownDataVo>> department;
    std::unique_ptr<SuggestionFilterView> panel;
    Listener listener;

    // Ends the opening or closing of the grid of that name.
    void finishGroup(const char *grid)
    {
        auto *container = panel->findChild<QWidget *>(QString::fromLatin1(grid));
        ASSERT_NE(container, nullptr);
        // Moving an animation to its full duration ends it, so the final layout is there without
        // waiting. With none running, the grid is left as it is.
        if (QVariantAnimation *animation = runningAnimation(container))
            animation->setCurrentTime(animation->duration());
    }
};

} // namespace

TEST_F(SuggestionFilterViewTest, NumbersTheListsEntries)
{
    // Statuses count from 1000 and departments from 2000, so one number names both the group and
    // the entry, and serves as the button's tag too.
    for (int i = 0; i < state.size(); ++i)
        EXPECT_EQ(state.at(i)->nIndex, 1000 + i);
    for (int i = 0; i < department.size(); ++i)
        EXPECT_EQ(department.at(i)->nIndex, 2000 + i);
    EXPECT_EQ(panel->buttonWithTag(1000), nullptr) << "the all entry has no button";
    ASSERT_NE(panel->buttonWithTag(1013), nullptr);
    EXPECT_EQ(panel->buttonWithTag(1013)->title(), "全部13");
    EXPECT_NE(panel->buttonWithTag(2003), nullptr);
    EXPECT_EQ(panel->buttonWithTag(2004), nullptr);

    // With only the "all" entries there is nothing to tap, yet the panel still starts with 1000 as
    // its chosen status.
    SuggestionFilterView alone(QRectF(0, 0, 320, 400), entries("全部", 1), entries("部门", 1));
    EXPECT_EQ(alone.buttonWithTag(1001), nullptr);
    EXPECT_EQ(alone.dataState->nIndex, 1000);
}

TEST_F(SuggestionFilterViewTest, TogglesWithinAGroup)
{
    panel->chooseCondition(1004);
    EXPECT_EQ(panel->dataState->nIndex, 1004);
    EXPECT_TRUE(panel->buttonWithTag(1004)->isSelected());
    EXPECT_EQ(panel->lblChoosedState->text(), "全部4");
    panel->chooseCondition(1002);
    EXPECT_FALSE(panel->buttonWithTag(1004)->isSelected());
    EXPECT_TRUE(panel->buttonWithTag(1002)->isSelected());
    panel->chooseCondition(2001);
    EXPECT_EQ(panel->dataState->nIndex, 1002) << "the groups are independent";
    EXPECT_EQ(panel->dataDepartment->nIndex, 2001);
    // Tapping the chosen 1002 again clears it: the choice falls back to entry 1000, which has no
    // button, so no status button stays selected.
    panel->chooseCondition(1002);
    EXPECT_EQ(panel->dataState->nIndex, 1000) << "a second tap goes back to all";
    EXPECT_FALSE(panel->buttonWithTag(1002)->isSelected());
    EXPECT_EQ(panel->lblChoosedState->text(), "全部");
}

TEST_F(SuggestionFilterViewTest, ResetThenConfirmReportsBothAllEntries)
{
    panel->chooseCondition(1005);
    panel->chooseCondition(2002);
    // Reset clears the choices but reports nothing; the report comes from completeFilter, and
    // carries the two "all" entries rather than nulls.
    panel->resetChooseAction();
    EXPECT_FALSE(panel->buttonWithTag(1005)->isSelected());
    EXPECT_FALSE(panel->buttonWithTag(2002)->isSelected());
    panel->showWithAnimation();
    panel->completeFilter();
    ASSERT_EQ(listener.reported.size(), 1);
    EXPECT_EQ(listener.reported.first(), qMakePair(qint64(1000), qint64(2000)));
    // Closing by confirm must not count as a cancel as well.
    EXPECT_EQ(listener.cancelled, 0);
}

TEST_F(SuggestionFilterViewTest, ReopeningShowsTheConfirmedChoices)
{
    panel->chooseCondition(1003);
    panel->showWithAnimation();
    panel->completeFilter();
    // Taps that were not confirmed.
    panel->chooseCondition(1007);
    panel->chooseCondition(2001);
    // Cancelled without animation, as bShow is read straight afterwards with no wait.
    panel->cancelChooseAnimated(false);
    EXPECT_EQ(listener.cancelled, 1);
    EXPECT_FALSE(panel->bShow);
    // The owner passes in the choices it holds as confirmed: state.at(3) is 1003 and
    // department.at(0) is 2000. Both unconfirmed taps, 1007 and 2001, have to give way to them.
    panel->refreshViewState(state.at(3), department.at(0));
    EXPECT_EQ(panel->dataState->nIndex, 1003);
    EXPECT_TRUE(panel->buttonWithTag(1003)->isSelected());
    EXPECT_FALSE(panel->buttonWithTag(1007)->isSelected());
    EXPECT_EQ(panel->dataDepartment->nIndex, 2000);
    EXPECT_FALSE(panel->buttonWithTag(2001)->isSelected());
    EXPECT_EQ(panel->lblChoosedDepartment->text(), "部门");
}

TEST_F(SuggestionFilterViewTest, GroupHeights)
{
    // The heights fit 54 a row at three entries to a row, with the "all" entry counted: 14 entries
    // make five rows, 5 * 54 = 270, and 4 make two, 108. Collapsed, a group is one row whatever
    // its count.
    struct Case
    {
        qsizetype entries;
        bool expanded;
        double height;
    } cases[] = {{14, true, 270}, {4, true, 108}, {14, false, 54}, {3, true, 54}, {1, true, 54}};
    for (const Case &c : cases)
        EXPECT_EQ(SuggestionFilterView::groupHeight(c.entries, c.expanded), c.height) << c.entries;
    // The argument picks the group, true for statuses and false for departments; the call itself
    // toggles, so the same call further down closes the group again.
    panel->expandViewAction(true);
    EXPECT_TRUE(panel->bExpandState);
    EXPECT_FALSE(panel->bExpandDepartment);
    finishGroup("SuggestionStateGrid");
    EXPECT_TRUE(panel->buttonWithTag(1013)->isVisibleTo(panel.get()));
    panel->expandViewAction(true);
    finishGroup("SuggestionStateGrid");
    // The one row left holds 1001 to 1003, so 1004 is the first button to go.
    EXPECT_FALSE(panel->buttonWithTag(1004)->isVisibleTo(panel.get())) << "collapsed to one row";
    EXPECT_TRUE(panel->buttonWithTag(1003)->isVisibleTo(panel.get()));
}

// A group opens and closes over 0.35 s, its grid growing and shrinking
// through the heights between, the rows below moving with it.
TEST_F(SuggestionFilterViewTest, GroupsOpenAndCloseOverTheirTime)
{
    QWidget *grid = panel->findChild<QWidget *>(QStringLiteral("SuggestionStateGrid"));
    QWidget *departments = panel->findChild<QWidget *>(QStringLiteral("SuggestionDepartmentGrid"));
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(departments, nullptr);
    struct Step
    {
        int ms;
        int height;
    };
    // The runs depend on their order, as closing starts from the group that opening left open.
    // Halfway, at 175 of 350 ms, both stand at (54 + 270) / 2 = 162.
    const struct
    {
        const char *name;
        Step steps[3];
    } runs[] = {
        {"opening", {{0, 54}, {175, 162}, {350, 270}}},
        {"closing", {{0, 270}, {175, 162}, {350, 54}}},
    };
    for (const auto &run : runs) {
        SCOPED_TRACE(run.name);
        panel->expandViewAction(true);
        QVariantAnimation *animation = runningAnimation(grid);
        ASSERT_NE(animation, nullptr) << "the group changes at once";
        EXPECT_EQ(animation->duration(), 350);
        for (const Step &step : run.steps) {
            // Looked up anew for each step, since an animation that has ended is no longer found.
            // That is allowed only at 350 ms; earlier it means the group finished too soon.
            animation = runningAnimation(grid);
            if (step.ms < 350)
                ASSERT_NE(animation, nullptr) << step.ms;
            if (animation)
                animation->setCurrentTime(step.ms);
            EXPECT_NEAR(grid->height(), step.height, 1) << step.ms << " ms";
            // The department grid starts 44 below the status grid's bottom at each moment, so it
            // travels along instead of jumping at the end.
            EXPECT_NEAR(departments->y(), grid->y() + grid->height() + 44, 1) << step.ms << " ms";
        }
        EXPECT_EQ(runningAnimation(grid), nullptr) << "ended at its time";
    }
}

// However many rows the groups show, the reset and confirm buttons stay in
// the panel right under the groups; groups taller than the room left scroll,
// and their last row can be scrolled above the buttons.
TEST_F(SuggestionFilterViewTest, ButtonsStayInSightUnderLongGroups)
{
    struct Case
    {
        const char *name;
        bool expandState;
        bool expandDepartment;
        bool scrolls;
    } cases[] = {
        {"collapsed", false, false, false},
        {"departments expanded", false, true, false},
        {"statuses expanded", true, false, true},
        {"both expanded", true, true, true},
    };
    panel->showWithAnimation();
    auto *scroll = panel->findChild<ScrollView *>();
    ASSERT_NE(scroll, nullptr);
    // Brings views with different parents into the panel's coordinates, so that their rectangles
    // can be compared.
    const auto inPanel = [this](QWidget *view) {
        return QRectF(view->mapTo(panel.get(), QPoint()), view->size());
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The groups keep their state from the case before and the action toggles, so it is called
        // only where the state differs from the one wanted.
        if (panel->bExpandState != c.expandState)
            panel->expandViewAction(true);
        if (panel->bExpandDepartment != c.expandDepartment)
            panel->expandViewAction(false);
        finishGroup("SuggestionStateGrid");
        finishGroup("SuggestionDepartmentGrid");
        // The case before ended scrolled to the bottom; each one starts from the top again.
        scroll->setContentOffset(QPointF());
        const QRectF whole(panel->rect());
        // Once slid in.
        ASSERT_TRUE(waitUntil([&] {
            return inPanel(scroll).top() == 0 && whole.contains(inPanel(panel->btnConfirm)) &&
                   whole.contains(inPanel(panel->btnReset));
        })) << "confirm at "
            << inPanel(panel->btnConfirm).y() << " in a panel " << whole.height() << " high";
        // This is the scroll view's own frame, the part that can be seen, not the taller content
        // inside it.
        const QRectF groups = inPanel(scroll);
        EXPECT_GE(inPanel(panel->btnConfirm).top(), groups.bottom()) << "under the groups";
        EXPECT_LE(inPanel(panel->btnConfirm).top(), groups.bottom() + 10) << "right under them";
        EXPECT_EQ(scroll->maximumOffset().y() > 0, c.scrolls);
        scroll->setContentOffset(scroll->maximumOffset());
        // Departments lie below the statuses, so their last button, 2003, is the lowest when they
        // are open; otherwise it is status 1013.
        const int last = c.expandDepartment ? 2003 : 1013;
        if (c.expandDepartment || c.expandState) {
            const QRectF row = inPanel(panel->buttonWithTag(last));
            EXPECT_TRUE(groups.contains(row)) << "the last row shows at " << row.y();
        }
    }
}
