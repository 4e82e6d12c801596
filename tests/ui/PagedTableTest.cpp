/*
 * Tests the controller that ties a paged list to a table on a screen: the overlay, the pull-down,
 * the footer, the alerts and the rows that follow from each page. A test scripts the fake server,
 * lets makeList put a controller on the fixture's table, starts pages by a call or by a gesture on
 * the table, and waits on the shared counter answered. The checks then compare sides that have to
 * agree: the records in the list, the rows and footer of the table, and the page numbers the
 * server was asked for.
 */
#include "ui/lists/PagedListController.h"

#include "PagedPages.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDelegate.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;
using Reply = test::FakeServer::Reply;
using namespace kerav::test::pages;

namespace {

class PagedTableTest : public PagedScreenTest
{
protected:
    void SetUp() override
    {
        // Has to come first, because it creates the screen that the table is placed on.
        PagedScreenTest::SetUp();
        table = new TableView(screen);
        // Fills the 320 by 568 screen of the base class; a test further down relies on the width
        // of 320.
        table->setGeometry(0, 0, 320, 568);
        screen->show();
    }

    // A list whose pages are fetched as the catalogue's list calls fetch
    // them: "pageInfo" out, "content" and "lastPage" or "totalElements" in.
    PagedListController *makeList(PagedListController::LastPageRule rule)
    {
        list = new PagedListController(table, screen, rule);
        // Built with the same rule as the controller, since the rule decides which reply field the
        // fetch passes on.
        list->setFetch(test::pages::fetch(rule, &answered));
        list->setCell<Row>([](TableView *tableView, const std::shared_ptr<Row> &row, const IndexPath &) {
            // A reused cell still shows the row it was last used for, so the text below is set
            // every time and not only on a new cell.
            TableViewCell *cell = tableView->dequeueReusableCell(QStringLiteral("row"));
            if (!cell)
                cell = new TableViewCell(QStringLiteral("row"));
            cell->textLabel()->setText(row->title);
            return cell;
        });
        return list;
    }

    // The member hides the free function of the same name, hence the full name in the call;
    // askedPages does the same.
    QStringList titles() const { return test::pages::titles(*list->list()); }
    QList<int> askedPages() const { return test::pages::askedPages(*server); }
    // Counts all answers since answered was last zero, including failed ones and those dropped as
    // stale.
    bool waitAnswered(int count)
    {
        return test::waitUntil([&] { return answered >= count; });
    }
    // The overlay is looked up on the screen, not on the table.
    bool overlayShown() const { return ProgressHUD::HUDForView(screen) != nullptr; }

    TableView *table = nullptr;
    PagedListController *list = nullptr;
    int answered = 0;
};

} // namespace

TEST_F(PagedTableTest, LoadsRefreshesAndAppendsPagesUntilTheLast)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)), Reply::json(page("a", 11, 5, true)),
                            Reply::json(page("b", 1, 10, false))});
    makeList(PagedListController::LastPageFlag);
    QSignalSpy loaded(list, &PagedListController::pageLoaded);

    list->load();
    // Shown as soon as load returns, with no need to run the event loop first.
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(titles(), expected("a", 1, 10));
    EXPECT_EQ(list->pageNumber(), 1);
    EXPECT_FALSE(list->isLastPage());
    EXPECT_EQ(table->numberOfRows(0), 10);
    ASSERT_TRUE(table->cellForRow({0, 0}));
    EXPECT_EQ(table->cellForRow({0, 0})->textLabel()->text(), "a1");

    list->loadMore();
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(titles(), expected("a", 1, 10) + expected("a", 11, 5));
    EXPECT_EQ(list->pageNumber(), 2);
    EXPECT_TRUE(list->isLastPage());
    // The table's footer follows the list's last page; the two are checked side by side in several
    // tests.
    EXPECT_TRUE(table->hasNoMoreData());

    // Past the last page nothing is asked.
    list->loadMore();
    // Gives a request sent by mistake the chance to show itself; the page numbers checked at the
    // end would then hold an extra entry.
    test::drainEvents();
    EXPECT_FALSE(list->isLoading());

    // The pull-down asks for page 1 again, whose rows replace the others.
    table->setRefreshEnabled(true);
    // Stands for the user's pull: the table starts refreshing and the controller answers with a
    // refresh, without a call from the test.
    table->beginRefreshing();
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_FALSE(table->isRefreshing());
    EXPECT_EQ(titles(), expected("b", 1, 10));
    EXPECT_EQ(list->pageNumber(), 1);
    // The new page 1 is not the last, so the footer that had ended is open again.
    EXPECT_FALSE(table->hasNoMoreData());
    EXPECT_EQ(askedPages(), QList<int>({1, 2, 1}));
    EXPECT_EQ(loaded.count(), 3);
}

TEST_F(PagedTableTest, EachRuleTellsTheLastPage)
{
    using Rule = PagedList::LastPageRule;
    struct Case
    {
        const char *name;
        Rule rule;
        QJsonObject reply;
        bool last;
    };
    // One page per case is enough here: 10 rows of 10 end the list, 10 of 25 do not. With no total
    // under TotalCount, only an empty page ends it.
    const Case cases[] = {
        {"flag true", PagedListController::LastPageFlag, page("r", 1, 10, true), true},
        {"flag false", PagedListController::LastPageFlag, page("r", 1, 10, false), false},
        {"flag missing", PagedListController::LastPageFlag, page("r", 1, 10), false},
        {"flag given as 0", PagedListController::LastPageFlag, page("r", 1, 10, 0), false},
        {"empty page", PagedListController::EmptyPage, page("r", 1, 0), true},
        {"page with records", PagedListController::EmptyPage, page("r", 1, 10), false},
        {"count reached", PagedListController::TotalCount, page("r", 1, 10, {}, 10), true},
        {"count not reached", PagedListController::TotalCount, page("r", 1, 10, {}, 25), false},
        {"no count, records", PagedListController::TotalCount, page("r", 1, 10), false},
        {"no count, empty", PagedListController::TotalCount, page("r", 1, 0), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearScripts();
        server->on("POST", kPath, Reply::json(c.reply));
        answered = 0;
        // Null on the first pass, where delete does nothing. The table stays the same for all
        // cases, so a footer ended by one case has to open again for the next, as from "flag true"
        // to "flag false".
        delete list;
        makeList(Rule(c.rule));
        list->refresh();
        ASSERT_TRUE(waitAnswered(1));
        EXPECT_EQ(list->isLastPage(), c.last);
        EXPECT_EQ(table->hasNoMoreData(), c.last);
    }
}

TEST_F(PagedTableTest, AnEmptyFirstPageShowsTheEmptyView)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 3, false)), Reply::json(page("a", 1, 0, true))});
    auto *empty = new QLabel(QStringLiteral("暂无数据"));
    table->setEmptyView(empty);
    makeList(PagedListController::LastPageFlag);

    list->load();
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_EQ(table->numberOfRows(0), 3);
    EXPECT_FALSE(empty->isVisible());

    // Everything went away on the server: the refresh empties the list.
    list->refresh();
    // An empty page 1 replaces the three rows, so the cells have to go as well as the records;
    // only then is the empty view shown.
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(table->numberOfRows(0), 0);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_TRUE(table->visibleCells().isEmpty());
}

TEST_F(PagedTableTest, AFailureShowsItsTextAndKeepsTheRows)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)),
                            Reply::json(QJsonObject{{"msg", "down"}}, 500),
                            Reply::json(page("a", 11, 10, true))});
    makeList(PagedListController::LastPageFlag);
    QSignalSpy failed(list, &PagedListController::pageFailed);
    list->load();
    ASSERT_TRUE(waitAnswered(1));

    list->loadMore();
    ASSERT_TRUE(waitAnswered(2));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toInt(), 2);
    // The signal and the alert have to carry the same text, so the one is taken as the measure for
    // the other.
    const QString message = failed.at(0).at(1).toString();
    EXPECT_FALSE(message.isEmpty());
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.at(0)->message(), message);
    // Closes the alert as the user would, by its first button.
    QTest::mouseClick(alerts.at(0)->buttonAtIndex(0), Qt::LeftButton);
    EXPECT_EQ(titles(), expected("a", 1, 10));
    EXPECT_EQ(list->pageNumber(), 1);
    // A failure ends the footer's waiting too; otherwise the loadMore below would have to work
    // against a footer still busy.
    EXPECT_FALSE(table->isLoadingMore());

    // The same page is asked again next time.
    list->loadMore();
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(), expected("a", 1, 20));
    EXPECT_EQ(askedPages(), QList<int>({1, 2, 2}));
}

TEST_F(PagedTableTest, ARefreshDuringALoadMoreGivesNoStaleRows)
{
    // Page 2 is slow; the refresh's page 1 overtakes it.
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 20, false)),
                            Reply::json(page("a", 21, 10, false)).untilReleased(),
                            Reply::json(page("b", 1, 20, false))});
    makeList(PagedListController::LastPageFlag);
    table->setRefreshEnabled(true);
    list->load();
    ASSERT_TRUE(waitAnswered(1));

    // The user scrolls to the end, then pulls down while page 2 is on its way.
    table->setContentOffset(table->maximumOffset());
    table->beginDrag(QPointF(100, 300));
    table->dragTo(QPointF(100, 200));
    table->endDrag();
    ASSERT_TRUE(table->isLoadingMore());
    // Page 2 has to be at the server before the refresh is sent, so that it gets the held reply
    // and the refresh gets the third one.
    WAIT_FOR(server->countOf(kPath) == 2);
    table->beginRefreshing();
    // The refresh ends the footer's waiting at once, without the reply of page 2.
    EXPECT_FALSE(table->isLoadingMore());
    ASSERT_TRUE(server->releaseWhenWaiting());

    // The dropped page 2 is counted as well, so the refresh is in only at three.
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(titles(), expected("b", 1, 20)) << "the late page 2 is dropped";
    EXPECT_EQ(list->pageNumber(), 1);
    EXPECT_FALSE(list->isLoading());
    EXPECT_FALSE(table->isRefreshing());

    // The next page after the refresh is page 2 again.
    server->on("POST", kPath, Reply::json(page("b", 21, 5, true)));
    list->loadMore();
    ASSERT_TRUE(waitAnswered(4));
    EXPECT_EQ(titles(), expected("b", 1, 20) + expected("b", 21, 5));
    EXPECT_EQ(askedPages(), QList<int>({1, 2, 1, 2}));
}

TEST_F(PagedTableTest, TheFooterIsNotLeftWaitingWhileAFirstPageRuns)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 20, false)),
                            Reply::json(page("b", 1, 20, false)).untilReleased()});
    makeList(PagedListController::LastPageFlag);
    list->load();
    ASSERT_TRUE(waitAnswered(1));

    // A refresh the screen asked for runs; meanwhile the user reaches the end.
    list->refresh();
    table->setContentOffset(table->maximumOffset());
    table->beginDrag(QPointF(100, 300));
    table->dragTo(QPointF(100, 200));
    table->endDrag();
    // The list takes one request at a time and refuses the footer's page. The footer must stop
    // waiting by itself, since no reply will ever come to end it.
    EXPECT_FALSE(table->isLoadingMore());
    ASSERT_TRUE(server->releaseWhenWaiting());

    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(titles(), expected("b", 1, 20));
    EXPECT_FALSE(table->isLoadingMore());
    // The drag sent nothing: two requests, both for page 1.
    EXPECT_EQ(askedPages(), QList<int>({1, 1}));
}

TEST_F(PagedTableTest, AClosedScreenGetsNoAnswer)
{
    server->on("POST", kPath, Reply::json(page("a", 1, 10, false)).delay(200));
    makeList(PagedListController::LastPageFlag);
    QSignalSpy loaded(list, &PagedListController::pageLoaded);
    list->load();
    WAIT_FOR(server->countOf(kPath) == 1);
    // Takes the table with it, so neither table nor list is touched after this line. The screen is
    // held by a QPointer, which turns null, so the delete in TearDown does nothing.
    delete screen.data();
    // The late reply must have come and gone before the counts below mean anything.
    WAIT_FOR(nothingInFlight());
    test::drainEvents();
    EXPECT_EQ(loaded.count(), 0);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    server->settleClient();
}

TEST_F(PagedTableTest, WithoutThePullTheFooterAsksForAFailedFirstPageAgain)
{
    server->on(
        "POST", kPath,
        QList<Reply>{Reply::json(QJsonObject{{"msg", "down"}}, 500), Reply::json(page("a", 1, 20, false))});
    makeList(PagedListController::LastPageFlag);
    // Set on the controller, which passes it on to the table. Without a pull the footer is the
    // user's only way to ask again for a first page that failed.
    list->setRefreshEnabled(false);
    EXPECT_FALSE(table->isRefreshEnabled());
    list->refresh();
    ASSERT_TRUE(waitAnswered(1));
    EXPECT_EQ(list->pageNumber(), 0);
    // The failure raised the default alert; it is closed here so that it does not stand over the
    // rest of the test.
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);

    list->loadMore();
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(titles(), expected("a", 1, 20));
    EXPECT_FALSE(table->isLoadingMore());
    // With no page held, the footer's request is for page 1 once more and not for page 2.
    EXPECT_EQ(askedPages(), QList<int>({1, 1}));

    // With the pull, the footer asks nothing before a page has come.
    PagedListController *pulled = new PagedListController(nullptr, screen, PagedList::LastPageFlag);
    pulled->setFetch(test::pages::fetch(PagedList::LastPageFlag, &answered));
    pulled->loadMore();
    test::drainEvents();
    // Still the two requests of the first list.
    EXPECT_EQ(server->countOf(kPath), 2);
}

TEST_F(PagedTableTest, AListRowHoldsTheWholeListInOneRow)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 0, true)), Reply::json(page("a", 1, 3, true))});
    makeList(PagedListController::LastPageFlag);
    int made = 0;
    // The row is built from the records as they are at that moment, so each change to the list
    // needs it built anew. It takes a new cell each time and never reuses one.
    list->setListRow([&](TableView *tableView) {
        ++made;
        auto *cell = new TableViewCell(QStringLiteral("grid"));
        cell->textLabel()->setText(titles().join(QLatin1Char(',')));
        Q_UNUSED(tableView);
        return cell;
    });
    // Makes the table count its rows again under the new setting, before any page is asked for.
    table->reloadData();
    EXPECT_EQ(table->numberOfRows(0), 1) << "before any page";
    list->load();
    ASSERT_TRUE(waitAnswered(1));
    // An empty page would leave an ordinary list with no rows, but here the single row stays, as
    // it stands for the list and not for a record.
    EXPECT_EQ(table->numberOfRows(0), 1) << "for an empty page";
    list->refresh();
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(table->numberOfRows(0), 1);
    ASSERT_NE(table->cellForRow(IndexPath{0, 0}), nullptr);
    EXPECT_EQ(table->cellForRow(IndexPath{0, 0})->textLabel()->text(), "a1,a2,a3");

    // A record taken out redraws the row from the list.
    list->removeRecords<Row>([](const std::shared_ptr<Row> &row) { return row->title == "a2"; });
    // Removing through the controller redraws the row at once, with no request and no reload by
    // the test.
    EXPECT_EQ(table->cellForRow(IndexPath{0, 0})->textLabel()->text(), "a1,a3");
    EXPECT_GT(made, 0);
}

namespace {
// Counts how often each row's height is asked.
class HeightCounter : public TableViewDelegate
{
public:
    // Each row is 50 high, which makes positions easy to work out. The count goes by row number
    // alone, so it is meant for a table with one section.
    double heightForRow(TableView *, const IndexPath &indexPath) override
    {
        ++asked[indexPath.row];
        return 50;
    }
    QHash<int, int> asked;
};
} // namespace

TEST_F(PagedTableTest, NextPagesAddTheirRowsAndKeepTheRowsHeld)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 10, false)), Reply::json(page("a", 11, 10, false)),
                            Reply::json(page("a", 21, 5, true)), Reply::json(page("b", 1, 3, true))});
    makeList(PagedListController::LastPageFlag);
    HeightCounter heights;
    // Set before the first page, so that the very first question for each height is counted.
    table->setDelegate(&heights);

    list->load();
    ASSERT_TRUE(waitAnswered(1));
    // Kept to compare the pointer after page 2: the same cell means the row was left alone, where
    // an equal text would not prove it.
    TableViewCell *top = table->cellForRow({0, 0});
    ASSERT_NE(top, nullptr);
    list->loadMore();
    ASSERT_TRUE(waitAnswered(2));
    EXPECT_EQ(table->cellForRow({0, 0}), top) << "the rows on screen were built again";

    // Scrolling to the end asks for the next page, as the footer did before.
    QTest::keyClick(table, Qt::Key_End);
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(askedPages(), QList<int>({1, 2, 3}));
    EXPECT_EQ(titles(), expected("a", 1, 25));
    EXPECT_EQ(table->numberOfRows(0), 25);
    EXPECT_TRUE(table->hasNoMoreData());
    ASSERT_EQ(heights.asked.size(), 25);
    // 10 + 10 + 5 rows, each asked for its height once: a further page measures its own rows and
    // not those above them.
    for (auto it = heights.asked.cbegin(); it != heights.asked.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "row " << it.key();
    // Row 24 has 24 rows of 50 above it, so it starts at 1200.
    EXPECT_EQ(table->rectForRow({0, 24}), QRectF(0, 24 * 50, 320, 50));
    table->setContentOffset(table->maximumOffset());
    ASSERT_NE(table->cellForRow({0, 24}), nullptr);
    EXPECT_EQ(table->cellForRow({0, 24})->textLabel()->text(), "a25");

    // Page 1 again replaces every row.
    list->refresh();
    ASSERT_TRUE(waitAnswered(4));
    EXPECT_EQ(table->numberOfRows(0), 3);
    // Once when it was a1 and once when it became b1, since a refresh measures its rows afresh.
    EXPECT_EQ(heights.asked.value(0), 2);
    EXPECT_EQ(table->cellForRow({0, 2})->textLabel()->text(), "b3");
    // The counter is a local of this test and the table lives until TearDown, so the table must
    // let go of it first.
    table->setDelegate(nullptr);
}

TEST_F(PagedTableTest, ANextPageAfterARowWentShowsTheRowsLeft)
{
    server->on("POST", kPath,
               QList<Reply>{Reply::json(page("a", 1, 3, false)), Reply::json(page("a", 4, 2, false)),
                            Reply::json(page("a", 6, 0, false))});
    makeList(PagedListController::LastPageFlag);
    // Set on the inner list, as the controller's own methods are not used for it here.
    list->list()->setKeepsRecordsOnEmptyPage(true);
    list->load();
    ASSERT_TRUE(waitAnswered(1));
    // Leaves two rows where page 1 brought three. The rows of page 2 have to go in at 2 and 3,
    // counted from the rows left and not from the records that have come.
    list->removeRecords<Row>([](const std::shared_ptr<Row> &row) { return row->title == "a2"; });
    list->loadMore();
    ASSERT_TRUE(waitAnswered(2));
    const QStringList shown{"a1", "a3", "a4", "a5"};
    auto rowsShown = [&] {
        QStringList texts;
        for (int row = 0; row < table->numberOfRows(0); ++row)
            texts << (table->cellForRow({0, row}) ? table->cellForRow({0, row})->textLabel()->text()
                                                  : QString());
        return texts;
    };
    EXPECT_EQ(rowsShown(), shown);
    // An empty page keeps the rows as they are.
    list->loadMore();
    ASSERT_TRUE(waitAnswered(3));
    EXPECT_EQ(rowsShown(), shown);
}

TEST_F(PagedTableTest, EachListSaysHowAFailedPageIsTold)
{
    // By default an alert with the text; a screen's own way instead of it;
    // or nothing at all. In every case the waiting ends and the rows stay.
    enum Teller { Default, Own, Silent };
    const struct
    {
        const char *name;
        Teller teller;
        int alerts;
        // How many times the screen's own teller is called.
        int told;
    } cases[] = {{"alert", Default, 1, 0}, {"own way", Own, 0, 1}, {"nothing", Silent, 0, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearScripts();
        server->on("POST", kPath,
                   QList<Reply>{Reply::json(page("a", 1, 10, false)),
                                Reply::json(QJsonObject{{"msg", "down"}}, 500)});
        answered = 0;
        delete list;
        makeList(PagedListController::LastPageFlag);
        QStringList told;
        if (c.teller == Own)
            list->setFailureTeller([&told](int page, const QString &message) {
                told << QStringLiteral("%1 %2").arg(page).arg(message);
            });
        else if (c.teller == Silent)
            list->setFailureTeller(nullptr);
        list->load();
        ASSERT_TRUE(waitAnswered(1));
        list->loadMore();
        ASSERT_TRUE(waitAnswered(2));
        const QList<AlertView *> alerts = AlertView::visibleAlerts();
        EXPECT_EQ(alerts.size(), c.alerts);
        // Closes them before the next case, which would otherwise count this one's alert as its
        // own.
        for (AlertView *alert : alerts)
            alert->dismissWithClickedButtonIndex(0, false);
        EXPECT_EQ(told.size(), c.told);
        // The text begins with the page that failed, 2, and not with the last page held.
        if (!told.isEmpty())
            EXPECT_TRUE(told.first().startsWith("2 ")) << told.first().toStdString();
        // Checked for all three: how the failure is told must not change what happens to the rows,
        // the footer or the overlay.
        EXPECT_EQ(titles(), expected("a", 1, 10));
        EXPECT_FALSE(table->isLoadingMore());
        EXPECT_FALSE(overlayShown());
    }
}
