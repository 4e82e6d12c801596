// Two paged lists under tabs over one table: each keeps its rows, its
// paging and where it was scrolled to.
#include "ui/lists/PagedTabs.h"

#include "PagedPages.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kerav;
using Reply = test::FakeServer::Reply;
using namespace kerav::test::pages;

namespace {

// A path of its own for the second tab lets the fake server answer and count the requests of the
// two tabs apart.
const QString kOtherPath = QStringLiteral("/kvr/mobile/blog/blogs/other");

class PagedTabsTest : public PagedScreenTest
{
protected:
    // The base fixture must run first, since the table and the tabs are built on its screen. The
    // loop's order fixes the indexes used below: tab 0 asks kPath, tab 1 asks kOtherPath.
    void SetUp() override
    {
        PagedScreenTest::SetUp();
        table = new TableView(screen);
        table->setGeometry(0, 0, 320, 568);
        table->setRowHeight(60);
        tabs = new PagedTabs(table, screen);
        for (const QString &path : {kPath, kOtherPath}) {
            PagedListController *tab = tabs->addTab(PagedList::LastPageFlag);
            // Both fetches get the same counter, so answered runs on across the tabs.
            tab->setFetch(test::pages::fetch(PagedList::LastPageFlag, &answered, path));
            tab->setCell<Row>([](TableView *tableView, const std::shared_ptr<Row> &row, const IndexPath &) {
                TableViewCell *cell = tableView->dequeueReusableCell(QStringLiteral("row"));
                if (!cell)
                    cell = new TableViewCell(QStringLiteral("row"));
                // The text is set on a reused cell as well as on a new one, because a dequeued
                // cell may still carry the title of the row it showed before.
                cell->textLabel()->setText(row->title);
                return cell;
            });
        }
        screen->show();
    }
    // The count is the total since SetUp, not one tab's share: after tab 0 has had one answer, the
    // first answer of tab 1 is waited for with 2.
    bool waitAnswered(int count)
    {
        return test::waitUntil([&] { return answered >= count; });
    }
    // Gives an empty string when no row is visible or the row has no cell, so a comparison with a
    // title fails instead of crashing.
    QString firstShownRow() const
    {
        const QList<IndexPath> rows = table->indexPathsForVisibleRows();
        TableViewCell *cell = rows.isEmpty() ? nullptr : table->cellForRow(rows.first());
        return cell ? cell->textLabel()->text() : QString();
    }

    TableView *table = nullptr;
    PagedTabs *tabs = nullptr;
    int answered = 0;
};

} // namespace

TEST_F(PagedTabsTest, EachTabLoadsOnceAndKeepsItsOffset)
{
    server->on("POST", kPath, Reply::json(page("a", 1, 20, false)));
    server->on("POST", kOtherPath, Reply::json(page("b", 1, 20, false)));
    QSignalSpy changed(tabs, &PagedTabs::currentChanged);
    EXPECT_EQ(tabs->currentIndex(), 0);
    tabs->loadCurrent();
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_EQ(table->numberOfRows(0), 20);
    table->setContentOffset(300);

    tabs->setCurrentIndex(1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(table->contentOffset(), 0) << "a tab shown for the first time starts at the top";
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(table->numberOfRows(0), 20);
    EXPECT_EQ(firstShownRow(), "b1");
    table->setContentOffset(150);

    tabs->setCurrentIndex(0);
    EXPECT_EQ(table->contentOffset(), 300);
    // Rows are 60 high, so an offset of 300 has passed five of them, a1 to a5, and a6 is at the
    // top.
    EXPECT_EQ(firstShownRow(), "a6");
    // The offset of the tab just left is read while the other tab owns the table, so it must have
    // been stored at the switch.
    EXPECT_EQ(tabs->offsetOf(1), 150);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(table->contentOffset(), 150);
    EXPECT_EQ(tabs->offsetOf(0), 300);
    // Pending events run first, so that a request wrongly sent by the last switches has its chance
    // before the counts are read.
    test::drainEvents();
    EXPECT_EQ(server->countOf(kPath), 1) << "a tab shown again is not asked again";
    EXPECT_EQ(server->countOf(kOtherPath), 1);
}

TEST_F(PagedTabsTest, APageOfATabNotShownLandsWithoutTouchingTheTable)
{
    server->on("POST", kPath, Reply::json(page("a", 1, 20, false)));
    // The delay keeps this answer on its way while the test goes back to tab 0. The true marks the
    // page as the last one.
    server->on("POST", kOtherPath, Reply::json(page("b", 1, 5, true)).delay(200));
    tabs->loadCurrent();
    ASSERT_TRUE(waitAnswered(1));
    tabs->setCurrentIndex(1);
    // Waiting for the request to reach the server makes sure that it is in flight when tab 1 is
    // left.
    WAIT_FOR(server->countOf(kOtherPath) == 1);
    tabs->setCurrentIndex(0);
    table->setContentOffset(200);

    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(table->numberOfRows(0), 20);
    EXPECT_EQ(table->contentOffset(), 200);
    EXPECT_FALSE(table->hasNoMoreData());
    // The five rows have gone into the controller of tab 1, while the table above still shows the
    // 20 rows of tab 0 and no end of data.
    EXPECT_EQ(tabs->tab(1)->count(), 5);

    tabs->setCurrentIndex(1);
    // Showing the tab brings out both things that landed out of sight: its rows and the fact that
    // its last page has come.
    EXPECT_EQ(table->numberOfRows(0), 5);
    EXPECT_TRUE(table->hasNoMoreData());
    test::drainEvents();
    EXPECT_EQ(server->countOf(kOtherPath), 1);
}

TEST_F(PagedTabsTest, TheTablesPullAndFooterGoToTheTabShown)
{
    server->on("POST", kPath, Reply::json(page("a", 1, 20, false)));
    // The replies are used in turn: the first page of 20 rows, a last page of 3 for the footer,
    // and 2 fresh rows for the refresh.
    server->on("POST", kOtherPath,
               QList<Reply>{Reply::json(page("b", 1, 20, false)), Reply::json(page("b", 21, 3, true)),
                            Reply::json(page("c", 1, 2, true))});
    tabs->loadCurrent();
    ASSERT_TRUE(waitAnswered(1));
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(waitAnswered(2));

    // From the very bottom the finger goes up by 100, which pulls past the end and makes the
    // footer ask for the next page.
    table->setContentOffset(table->maximumOffset());
    table->beginDrag(QPointF(100, 300));
    table->dragTo(QPointF(100, 200));
    table->endDrag();
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(table->numberOfRows(0), 23);
    table->beginRefreshing();
    ASSERT_TRUE(waitAnswered(4));
    EXPECT_FALSE(table->isRefreshing());
    // A refresh replaces the rows: 2 are left, not 23 + 2 = 25. The list of asked pages below
    // shows that it began again at page 1.
    EXPECT_EQ(table->numberOfRows(0), 2);
    EXPECT_EQ(askedPages(*server, kOtherPath), QList<int>({1, 2, 1}));
    EXPECT_EQ(askedPages(*server, kPath), QList<int>({1}));
    EXPECT_EQ(tabs->tab(0)->count(), 20);
}

TEST_F(PagedTabsTest, UnderAPinnedHeaderATabOpensWithTheBandPinned)
{
    // Tab 0 long, tab 1 slow to come; the band is pinned at 200.
    server->on("POST", kPath, Reply::json(page("a", 1, 30, false)));
    // The late answer leaves tab 1 without rows for a while after the switch, which is the case
    // tried first.
    server->on("POST", kOtherPath, Reply::json(page("b", 1, 30, false)).delay(150));
    tabs->setPinnedOffset(200);
    tabs->loadCurrent();
    ASSERT_TRUE(waitAnswered(1));

    // Away from the header: the tab without rows yet takes the pinned
    // offset once its page is shown.
    table->setContentOffset(900);
    tabs->setCurrentIndex(1);
    ASSERT_TRUE(waitAnswered(2));
    test::drainEvents();
    EXPECT_EQ(table->contentOffset(), 200);

    // A step scrolls the current tab to leftAt, switches to tab `to` and expects the table at
    // shownAt.
    struct Step
    {
        const char *name;
        double leftAt;
        int to;
        double shownAt;
    };
    // The steps build on each other and start on tab 1. Tab 0 was left at 900 and gets it back. At
    // 150 and 100, short of the pinned 200, the offset carries over whatever the other tab had
    // kept. Leaving at 600 lifts tab 1 to 200. At 201, one past the band, the offset still carries
    // over, although tab 0 had kept 600.
    const QList<Step> steps = {
        {"back to a tab kept further down", 700, 0, 900},
        {"with the header in sight the table stays", 150, 1, 150},
        {"and stays again", 100, 0, 100},
        {"to a tab kept above the band", 600, 1, 200},
        {"at the band's edge the header is in sight", 201, 0, 201},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        table->setContentOffset(step.leftAt);
        tabs->setCurrentIndex(step.to);
        EXPECT_EQ(table->contentOffset(), step.shownAt);
    }
    EXPECT_EQ(server->countOf(kPath), 1);
    EXPECT_EQ(server->countOf(kOtherPath), 1);
}

TEST_F(PagedTabsTest, ALoaderDecidesHowATabWithoutAPageLoads)
{
    server->on("POST", kPath, Reply::json(page("a", 1, 20, false)));
    server->on("POST", kOtherPath, Reply::json(page("b", 1, 20, false)));
    QList<int> asked;
    // The loader runs when a tab without a page is to be loaded, and replaces the default way of
    // loading it.
    tabs->setLoader([&](int index) {
        asked << index;
        // Tab 1 asks for nothing; tab 0 pages without the overlay.
        if (index == 0)
            tabs->tab(0)->refresh();
    });
    tabs->loadCurrent();
    // Looked at right after the call, before the answer is waited for, so an overlay put up by the
    // load would still be there.
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
    ASSERT_TRUE(waitAnswered(1));
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(0);
    tabs->setCurrentIndex(1);
    test::drainEvents();
    // Tab 0 has its page when it is shown again and is skipped. Tab 1 never got one, so both of
    // its showings ask the loader.
    EXPECT_EQ(asked, QList<int>({0, 1, 1})) << "only tabs without a page are loaded";
    EXPECT_EQ(server->countOf(kOtherPath), 0);
    EXPECT_EQ(tabs->tab(0)->count(), 20);
}
