// A paged list shown in a waterfall grid: pull-down, scrolling to the end,
// the overlay and the tip.
#include "ui/lists/PagedCollectionAdapter.h"

#include "PagedPages.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/layouts/HMWaterflowLayout.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kerav;
using Reply = test::FakeServer::Reply;
using namespace kerav::test::pages;

namespace {

struct Heights : HMWaterflowLayoutDelegate
{
    // Heights go round in threes, 90, 130, 170, so the columns fill unevenly; item 4 gives 90 + (4
    // % 3) * 40 = 130.
    double waterflowLayout(HMWaterflowLayout *, double, int item) override { return 90 + (item % 3) * 40; }
};

// Sets a grid on the screen and counts the answers that come in. A test scripts the server's
// replies first, then calls makeGrid() and starts loading.
class PagedCollectionTest : public PagedScreenTest
{
protected:
    void SetUp() override
    {
        PagedScreenTest::SetUp();
        auto flow = std::make_unique<HMWaterflowLayout>();
        // The layout gets just the address; the delegate is a member of the fixture, so it is
        // there for as long as a test runs.
        flow->setDelegate(&heights);
        grid = new CollectionView(std::move(flow), screen);
        grid->setGeometry(0, 0, 320, 568);
        screen->show();
    }

    PagedCollectionAdapter *makeGrid(PagedList::LastPageRule rule)
    {
        // The old adapter goes before the new one comes, so that two never serve the same grid. On
        // the first call the pointer is null and delete does nothing.
        delete adapter;
        adapter = new PagedCollectionAdapter(grid, screen, rule);
        // The fetch is made for the same rule as the adapter, so both agree on what marks the last
        // page. It also counts the answers in `answered`.
        adapter->list()->setFetch(test::pages::fetch(rule, &answered));
        adapter->setCell<Row>([](CollectionView *view, const std::shared_ptr<Row> &row, int) {
            CollectionViewCell *cell = view->dequeueReusableCell(QStringLiteral("card"));
            // Null means there is no used cell to take, so one is built with its label. A reused
            // cell already has the label and just gets the new row's text.
            if (!cell) {
                cell = new CollectionViewCell(QStringLiteral("card"));
                new QLabel(cell->contentView());
            }
            cell->contentView()->findChild<QLabel *>()->setText(row->title);
            return cell;
        });
        return adapter;
    }
    QStringList titles() const { return test::pages::titles(*adapter->list()); }
    // Passes with more answers than asked for as well, so the tests check the number of requests
    // separately.
    bool waitAnswered(int count)
    {
        return test::waitUntil([&] { return answered >= count; });
    }
    // The furthest offset at which the grid is still filled: content 1000 high in a grid of 568
    // gives 432.
    void scrollToEnd() { grid->setContentOffset(QPointF(0, grid->contentSize().height() - grid->height())); }
    // A finger's pull from the top: the offset is set to 0 first, then the finger moves down by
    // the distance and lets go.
    void pullDown(double by)
    {
        grid->setContentOffset(QPointF(0, 0));
        grid->beginDrag(QPointF(160, 100));
        grid->dragTo(QPointF(160, 100 + by));
        grid->endDrag();
    }

    Heights heights;
    CollectionView *grid = nullptr;
    QPointer<PagedCollectionAdapter> adapter;
    int answered = 0;
};

} // namespace

TEST_F(PagedCollectionTest, ScrollingToTheEndAndPullingDownPage)
{
    // Replies are handed out in the order of the requests: two pages of the first list, then a
    // fresh first page for the refresh.
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)), Reply::json(page("a", 11, 4, true)),
                            Reply::json(page("b", 1, 6, false))});
    makeGrid(PagedList::LastPageFlag);
    adapter->load();
    EXPECT_NE(ProgressHUD::HUDForView(screen), nullptr);
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
    EXPECT_EQ(grid->numberOfItems(), 10);
    ASSERT_NE(grid->cellForItem(0), nullptr);
    EXPECT_EQ(grid->cellForItem(0)->contentView()->findChild<QLabel *>()->text(), "a1");

    // Scrolling that stops short of the end asks nothing.
    grid->setContentOffset(QPointF(0, 40));
    test::drainEvents();
    EXPECT_EQ(server->countOf(kPath), 1);
    scrollToEnd();
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(titles(), expected("a", 1, 14));
    EXPECT_EQ(grid->numberOfItems(), 14);
    // Page 2 carried the last-page flag, so reaching the end again must not ask for a third.
    scrollToEnd();
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(kPath), 2) << "the last page has come";

    // A short pull is not a refresh; a long one is.
    pullDown(30);
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(kPath), 2);
    pullDown(400);
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(), expected("b", 1, 6));
    EXPECT_EQ(grid->numberOfItems(), 6);
    // The refresh starts again at page 1 instead of going on to 3.
    EXPECT_EQ(askedPages(*server), QList<int>({1, 2, 1}));
}

TEST_F(PagedCollectionTest, APullDuringALoadMoreDropsTheStalePage)
{
    // Page 2 is held back until the test releases it, so the pull is sure to happen while it is
    // still awaited.
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)),
                            Reply::json(page("a", 11, 10, false)).untilReleased(),
                            Reply::json(page("b", 1, 10, false))});
    makeGrid(PagedList::LastPageFlag);
    adapter->refresh();
    ASSERT_TRUE(waitAnswered(1));
    scrollToEnd();
    // The request for page 2 has to be on its way before the pull, or there would be no stale page
    // to drop.
    WAIT_FOR(server->countOf(kPath) == 2);
    pullDown(400);
    ASSERT_TRUE(server->releaseWhenWaiting());
    // The dropped page counts as an answer too, hence three. Had it been used, its rows a11 to a20
    // would show among the titles.
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(), expected("b", 1, 10)) << "the late page 2 is dropped";
    EXPECT_EQ(grid->numberOfItems(), 10);
    EXPECT_FALSE(adapter->list()->isLoading());
}

TEST_F(PagedCollectionTest, EachRuleEndsTheScrollingPages)
{
    struct Case
    {
        const char *name;
        PagedList::LastPageRule rule;
        QJsonObject second;
    };
    // Each second page ends the list by its own rule: the flag is set, the page has no rows, or 10
    // + 10 rows reach the total of 20.
    const Case cases[] = {
        {"flag", PagedList::LastPageFlag, page("r", 11, 10, true)},
        {"empty page", PagedList::EmptyPage, page("r", 11, 0)},
        {"count", PagedList::TotalCount, page("r", 11, 10, {}, 20)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Requests and scripts of the case before would otherwise count towards this one.
        server->clearRequests();
        server->clearScripts();
        server->on("POST", kPath,
                   QList<Reply>{Reply::json(page("r", 1, 10, false, 20)), Reply::json(c.second)});
        // Still 2 from the case before, which would let the first wait pass at once.
        answered = 0;
        makeGrid(c.rule);
        grid->setContentOffset(QPointF(0, 0));
        adapter->refresh();
        ASSERT_TRUE(waitAnswered(1));
        scrollToEnd();
        ASSERT_TRUE(waitAnswered(2));
        EXPECT_TRUE(adapter->list()->isLastPage());
        // Leaves the end and comes back, since setting the offset it already has may not count as
        // scrolling.
        scrollToEnd();
        grid->setContentOffset(QPointF(0, 0));
        scrollToEnd();
        test::drainEvents();
        EXPECT_EQ(server->countOf(kPath), 2);
    }
}

TEST_F(PagedCollectionTest, AFailureIsTippedAndTheItemsStay)
{
    server->on(
        "POST", kPath,
        QList<Reply>{Reply::json(page("a", 1, 10, false)), Reply::json(QJsonObject{{"msg", "down"}}, 500)});
    makeGrid(PagedList::LastPageFlag);
    QSignalSpy failed(adapter.data(), &PagedCollectionAdapter::pageFailed);
    adapter->refresh();
    ASSERT_TRUE(waitAnswered(1));
    scrollToEnd();
    // The failed reply counts as answered as well, so this wait ends in spite of the error.
    ASSERT_TRUE(waitAnswered(2));
    ASSERT_EQ(failed.count(), 1);
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    // The tip shows the same text that the signal carries as its second argument.
    EXPECT_EQ(alerts.at(0)->message(), failed.at(0).at(1).toString());
    EXPECT_EQ(grid->numberOfItems(), 10);
}
