/*
 * Drives a three-page swipe container inside a real, shown 320 by 568 window and checks what a
 * user would see: title frames, selection bar, page on show and reported page changes. The fixture
 * builds the container afresh for each test, and a recording delegate keeps the reported indexes
 * in order, starting with the one that building the view reports. Taps go in as mouse clicks and
 * swipes as direct calls on the page scroll view. Since page turns are animated, the tests wait
 * for the index or the scrolling flag to settle before they compare positions.
 */
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/screens/SwipePageContainer.h"
#include "ui/screens/SwipePageContainerDelegate.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Keeps each reported index in order, so a test can tell a step through a middle page from a
// direct jump, and a repeated report from a single one.
class Heard : public SwipePageContainerDelegate
{
public:
    void pageIndexChanged(int index) override { indexes << index; }
    QList<int> indexes;
};

class SwipePageTest : public test::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The duration is static and outlives the test, so TearDown sets it to -1 again. A short
        // but real animation keeps the waits brief while still passing through the animated path.
        PageViewController::setAnimationDurationMs(30);
        host.resize(320, 568);
        // The share home's frame: below its own bar, above the tab bar.
        container = new SwipePageContainer(QRect(0, 64, 320, 568 - 64 - 49), &host);
        container->setButtonText({QStringLiteral("全部"), QStringLiteral("关注"), QStringLiteral("收藏")});
        container->setFItemWidth(80);
        container->setFSelectionWidth(34);
        // The delegate, titles, widths and pages are all set before initView, which lays out the
        // titles and already reports page 0; a delegate set later would miss that report.
        container->setNavDelegate(&heard);
        for (int i = 0; i < 3; ++i)
            container->viewControllerArray().append(new ViewController);
        container->initView();
        host.show();
    }
    void TearDown() override
    {
        PageViewController::setAnimationDurationMs(-1);
        ScreenTest::TearDown();
    }

    ViewController *shownPage() const
    {
        const auto shown = container->pageController()->viewControllers();
        return shown.isEmpty() ? nullptr : shown.first();
    }
    QList<bool> selectedButtons() const
    {
        QList<bool> out;
        for (int i = 0; i < 3; ++i)
            out << container->buttonAt(i)->isSelected();
        return out;
    }
    // The centre is compared rather than the left edge because the bar is narrower than its title:
    // 34 wide at x 63 gives 63 + 17 = 80, the middle of the first title.
    double selectionCentre() const { return Views::frame(container->selectionBar()).center().x(); }

    QWidget host;
    Heard heard;
    SwipePageContainer *container = nullptr;
};

} // namespace

TEST_F(SwipePageTest, BuildsCentredTitlesAndSelectsTheFirst)
{
    for (int i = 0; i < 3; ++i) {
        Button *b = container->buttonAt(i);
        ASSERT_NE(b, nullptr);
        // Three titles of 80 take 240 of the 320 width, which leaves 40 on either side; the frames
        // therefore start at 40, 120 and 200.
        EXPECT_EQ(Views::frame(b), QRectF(40 + 80 * i, 0, 80, 42));
        EXPECT_EQ(Views::tag(b), 1000 + i);
    }
    EXPECT_EQ(container->buttonAt(2)->currentTitle(), QStringLiteral("收藏"));
    EXPECT_DOUBLE_EQ(selectionCentre(), 80);
    EXPECT_EQ(Views::frame(container->selectionBar()).size(), QSizeF(34, 2));
    EXPECT_EQ(selectedButtons(), QList<bool>({true, false, false}));
    EXPECT_EQ(heard.indexes, QList<int>({0}));
    EXPECT_EQ(container->currentPageIndex(), 0);
    EXPECT_EQ(shownPage(), container->viewControllerArray()[0]);
    EXPECT_TRUE(container->hasAppearedFlag());
    EXPECT_EQ(container->pageScrollView()->parentWidget(), container->pageController());
}

TEST_F(SwipePageTest, PageAreaIsTheContainerLessTheTitleBar)
{
    // The container is 568 - 64 - 49 = 455 high, and the 42 of the title bar leaves 413 for the
    // pages.
    EXPECT_EQ(container->pageController()->geometry(), QRect(0, 42, 320, 568 - 64 - 49 - 42));
    EXPECT_EQ(container->viewControllerArray()[0]->height(), 568 - 64 - 49 - 42);
    // The hairline under the titles lies inside the 42-point bar, where it shows.
    EXPECT_EQ(Views::frame(container->viewLine()), QRectF(0, 41.5, 320, 0.5));
    EXPECT_TRUE(container->navigationView()->rect().contains(container->viewLine()->geometry()));
    const QImage bar = container->navigationView()->grab().toImage();
    // The line covers just the lower half point of the bar, so the bottom row of the grabbed image
    // is where its colour must show.
    EXPECT_EQ(bar.pixelColor(10, bar.height() - 1),
              SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
}

TEST_F(SwipePageTest, TapFromTheFirstToTheThirdTitleStepsThroughTheSecond)
{
    QTest::mouseClick(container->buttonAt(2), Qt::LeftButton);
    // The index reaches 2 only after the step over page 1, so both reports are in by then.
    WAIT_FOR(container->currentPageIndex() == 2);
    EXPECT_EQ(heard.indexes, QList<int>({0, 1, 2}));
    EXPECT_EQ(selectedButtons(), QList<bool>({false, false, true}));
    EXPECT_EQ(shownPage(), container->viewControllerArray()[2]);
    EXPECT_DOUBLE_EQ(selectionCentre(), 240);
    EXPECT_EQ(container->pageScrollView()->contentOffset().x(), 320) << "at rest in the middle slot";

    QTest::mouseClick(container->buttonAt(2), Qt::LeftButton);
    // Pending events are run first, since a wrongly started page turn might otherwise report only
    // after the check.
    test::drainEvents();
    EXPECT_EQ(heard.indexes.size(), 3) << "a tap on the current title does nothing";

    QTest::mouseClick(container->buttonAt(0), Qt::LeftButton);
    // The list held three entries, and going back over page 1 adds two. Waiting for five as well
    // as for the index makes sure both steps are recorded before they are compared.
    WAIT_FOR(container->currentPageIndex() == 0 && heard.indexes.size() == 5);
    EXPECT_EQ(heard.indexes.mid(3), QList<int>({1, 0}));
    EXPECT_DOUBLE_EQ(selectionCentre(), 80);
}

TEST_F(SwipePageTest, SwipesMoveTheSelectionBarAndSettle)
{
    ScrollView *scroll = container->pageScrollView();
    scroll->beginDrag(QPointF(250, 100));
    scroll->dragTo(QPointF(200, 100));
    EXPECT_TRUE(container->isPageScrollingFlag());
    // The finger moved 50 of the 320 page width, so the bar moves the same share of one title
    // width: 50 / 320 * 80 = 12.5, from 80 to 92.5.
    EXPECT_DOUBLE_EQ(selectionCentre(), 80 + 50.0 / 320 * 80) << "the bar follows the finger";

    // A tap while dragging is ignored.
    QTest::mouseClick(container->buttonAt(2), Qt::LeftButton);
    test::drainEvents();
    EXPECT_EQ(heard.indexes, QList<int>({0}));

    // Let go before the page changed.
    scroll->endDrag();
    WAIT_FOR(!container->isPageScrollingFlag());
    EXPECT_EQ(container->currentPageIndex(), 0);
    EXPECT_EQ(heard.indexes, QList<int>({0}));
    EXPECT_DOUBLE_EQ(selectionCentre(), 80);

    // A swipe of more than a third of the width turns the page.
    scroll->beginDrag(QPointF(300, 100));
    // This drag covers 150 of 320, beyond the third at about 107, whereas the 50 of the earlier
    // drag fell short and sprang back.
    scroll->dragTo(QPointF(150, 100));
    scroll->endDrag();
    WAIT_FOR(!container->isPageScrollingFlag());
    EXPECT_EQ(container->currentPageIndex(), 1);
    EXPECT_EQ(heard.indexes, QList<int>({0, 1}));
    EXPECT_EQ(selectedButtons(), QList<bool>({false, true, false}));
    EXPECT_DOUBLE_EQ(selectionCentre(), 160);

    // Nothing lies before the first page.
    container->updateCurrentPageIndex(0);
    // The index and the page on show are set separately, so both must go back to the first page
    // for the drag to start from a consistent state.
    container->pageController()->setViewControllers({container->viewControllerArray()[0]},
                                                    PageViewController::Reverse, false);
    // Cleared after the reset, so that only reports caused by the coming drag count.
    heard.indexes.clear();
    scroll->beginDrag(QPointF(50, 100));
    // At 250 points this drag is well past the turning distance, so only the lack of an earlier
    // page can hold it back.
    scroll->dragTo(QPointF(300, 100));
    scroll->endDrag();
    WAIT_FOR(!container->isPageScrollingFlag());
    EXPECT_EQ(container->currentPageIndex(), 0);
    EXPECT_TRUE(heard.indexes.isEmpty());
    EXPECT_EQ(scroll->contentOffset().x(), 320);
}

TEST_F(SwipePageTest, RefreshSkinFollowsTheSkinButTheSelectionBarStays)
{
    SkinManage::setCurrentSkin(1);
    // The colours are looked up when refreshSkin runs, so the skin has to be changed before the
    // call.
    container->refreshSkin();
    EXPECT_EQ(Views::backgroundColor(container->navigationView()),
              SkinManage::colorNamed("Function_BK_Color"));
    EXPECT_EQ(Views::backgroundColor(container->viewLine()), SkinManage::colorNamed("Wire_Frame_Color"));
    EXPECT_EQ(Views::backgroundColor(container->pageController()), SkinManage::colorNamed("Page_BK_Color"));
    EXPECT_EQ(container->buttonAt(1)->titleColor(Button::Normal),
              SkinManage::colorNamed("Share_Swipe_Title"));
    EXPECT_EQ(container->buttonAt(0)->titleColor(Button::Selected),
              SkinManage::colorNamed("Share_Swipe_Title_H"));
    // A fixed colour, not one looked up by name, which is why a change of skin leaves it alone.
    EXPECT_EQ(Views::backgroundColor(container->selectionBar()), QColor(239, 111, 88));
}
