/*
 * Drives a table view through layout, cell reuse, selection, delete buttons, pull to refresh,
 * load-more and resizing, and compares offsets and rectangles with values worked out by hand. One
 * Rows object is both data source and delegate: the table asks it for counts, cells and heights,
 * and it records the cells made and the rows selected. build() connects it to the fixture's table,
 * shows that at 320x568 and loads it, so heights and headers are set on Rows before the call. A
 * test that changes the row counts later has to call reloadData() for the table to notice.
 */
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "support/Finger.h"
#include "support/Wait.h"

#include <QLabel>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Rows of text; counts the cells it had to make.
class Rows : public TableViewDataSource, public TableViewDelegate
{
public:
    // One entry per section, each holding that section's number of rows: {3, 2} is two sections
    // with three and two rows.
    explicit Rows(QList<int> sections) : counts(std::move(sections)) {}

    int numberOfSections(TableView *) override { return int(counts.size()); }
    int numberOfRows(TableView *, int section) override { return counts[section]; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &p) override
    {
        // The pool is asked first and only a miss makes a cell, so `made` tells how well reuse
        // works: it stays near the number of visible rows while scrolling does not waste cells.
        TableViewCell *cell = table->dequeueReusableCell("row");
        if (!cell) {
            cell = new TableViewCell("row", parentMade ? table : nullptr);
            ++made;
        }
        // Set on reused cells too, which otherwise would still show the text of the row they
        // served before.
        cell->textLabel()->setText(QStringLiteral("%1-%2").arg(p.section).arg(p.row));
        asked << p;
        return cell;
    }
    // A negative height leaves the choice to the table, which then uses 44 points.
    double heightForRow(TableView *, const IndexPath &p) override { return heights ? heights(p) : -1; }
    void didSelectRow(TableView *, const IndexPath &p) override { selected << p; }
    double heightForHeader(TableView *, int) override { return headerHeight; }
    QWidget *viewForHeader(TableView *, int section) override
    {
        return headerHeight > 0 ? new QLabel(QStringLiteral("第%1组").arg(section)) : nullptr;
    }

    QList<int> counts;
    std::function<double(const IndexPath &)> heights;
    double headerHeight = 0;
    // Cells are made as the table's children already.
    bool parentMade = false;
    int made = 0;
    QList<IndexPath> asked;
    QList<IndexPath> selected;
};

class TableViewTest : public ::testing::Test
{
protected:
    // Source, delegate and size are in place before reloadData(), so the visible rows are counted
    // against the final height of 568.
    void build(Rows &rows)
    {
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.resize(320, 568);
        table.show();
        table.reloadData();
    }

    // Every visible cell shows its own row where the layout puts it.
    void expectCellsInPlace(Rows &rows)
    {
        for (const IndexPath &p : table.indexPathsForVisibleRows()) {
            TableViewCell *cell = table.cellForRow(p);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->textLabel()->text(), QStringLiteral("%1-%2").arg(p.section).arg(p.row));
            // Row rectangles are in content coordinates, so the offset is taken off to get the
            // place in the widget: at offset 37, row 2 with its top at 88 belongs at y 51.
            EXPECT_EQ(cell->y(), qRound(table.rectForRow(p).top() - table.contentOffset()));
            EXPECT_TRUE(cell->isVisible());
        }
    }

    TableView table;
};

} // namespace

TEST_F(TableViewTest, MakesCellsOnlyForVisibleRowsAndReusesThemWhileScrolling)
{
    Rows rows({1000});
    build(rows);
    // 568 points of 44-point rows: 13 rows, one of them cut.
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 13);
    EXPECT_EQ(rows.made, 13);
    expectCellsInPlace(rows);

    QSet<int> seen;
    // A step of 37 is shorter than a 44-point row, so no row can be jumped over, and it makes the
    // window start at varying places inside a row.
    for (double y = 0; y <= table.maximumOffset(); y += 37) {
        table.setContentOffset(y);
        for (const IndexPath &p : table.indexPathsForVisibleRows())
            seen.insert(p.row);
        // One more than at rest, as a row can be cut at both ends: at offset 37 the window ends at
        // 605, past the top of row 13 at 572, while row 0 still shows.
        ASSERT_LE(table.indexPathsForVisibleRows().size(), 14);
    }
    // The maximum is 44000 - 568 = 43432, and the last step of 37 stops at 43401, so the end
    // itself is set here.
    table.setContentOffset(table.maximumOffset());
    for (const IndexPath &p : table.indexPathsForVisibleRows())
        seen.insert(p.row);
    expectCellsInPlace(rows);
    EXPECT_EQ(seen.size(), 1000) << "every row was shown once scrolled past";
    EXPECT_LE(rows.made, 15) << "cells come back from the pool";
    EXPECT_EQ(table.contentHeight(), 44000);
    EXPECT_EQ(table.indexPathsForVisibleRows().last().row, 999);
}

TEST_F(TableViewTest, PooledCellsHideAndHeadersStayAboveTheCells)
{
    // A cell may already be a child of the table when the table gets it, or may have no parent
    // yet. Hiding and stacking must come out the same both ways.
    for (const bool parentMade : {false, true}) {
        SCOPED_TRACE(parentMade ? "made in the table" : "made alone");
        Rows rows({40, 40, 40});
        rows.headerHeight = 20;
        rows.parentMade = parentMade;
        // Hides the fixture's table, so each round starts with a pool of its own.
        TableView table;
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.resize(320, 300);
        table.show();
        table.reloadData();
        for (double y = 0; y <= table.maximumOffset(); y += 130) {
            table.setContentOffset(y);
            const QList<TableViewCell *> visible = table.visibleCells();
            // Qt stacks sibling widgets in child order, the last on top, so every shown cell needs
            // a lower index than every shown header. Starting at the child count and at -1 lets an
            // offset without a visible header or cell pass.
            int lowestHeader = int(table.children().size());
            int highestCell = -1;
            int shownCells = 0;
            for (int i = 0; i < int(table.children().size()); ++i) {
                auto *widget = qobject_cast<QWidget *>(table.children().at(i));
                if (!widget || widget->isHidden())
                    continue;
                // The table may have labels of its own, so only those starting with 第, as
                // viewForHeader() writes them, count as headers.
                if (auto *cell = qobject_cast<TableViewCell *>(widget)) {
                    EXPECT_TRUE(visible.contains(cell)) << "a pooled cell shows at " << y;
                    highestCell = i;
                    ++shownCells;
                } else if (auto *label = qobject_cast<QLabel *>(widget);
                           label && label->text().startsWith(u'第')) {
                    lowestHeader = std::min(lowestHeader, i);
                }
            }
            EXPECT_EQ(shownCells, visible.size()) << y;
            EXPECT_LT(highestCell, lowestHeader) << "a header is under a cell at " << y;
        }
        // A 300-point window shows at most 8 rows of 44 points, so 16 cells leave room for some
        // spares, yet are far fewer than the 120 rows.
        EXPECT_LE(rows.made, 16);
        table.setDataSource(nullptr);
        table.setDelegate(nullptr);
    }
}

TEST_F(TableViewTest, HeightsAndSectionsComeFromTheDelegate)
{
    Rows rows({3, 2});
    // Section 0 gets heights 60, 70 and 80, section 1 the default 44. With 20-point headers its
    // rows start at 20, 80 and 150 and end at 230; the second header takes 230 to 250, and the
    // last two rows fill 250 to 338.
    rows.heights = [](const IndexPath &p) { return p.section == 0 ? 60.0 + p.row * 10 : -1.0; };
    rows.headerHeight = 20;
    build(rows);
    EXPECT_EQ(table.numberOfSections(), 2);
    EXPECT_EQ(table.numberOfRows(1), 2);
    EXPECT_EQ(table.rectForRow({0, 0}), QRectF(0, 20, 320, 60));
    EXPECT_EQ(table.rectForRow({0, 2}), QRectF(0, 150, 320, 80));
    EXPECT_EQ(table.rectForRow({1, 0}), QRectF(0, 250, 320, 44)) << "second header at 230";
    EXPECT_EQ(table.contentHeight(), 250 + 88);
    EXPECT_EQ(table.indexPathForRowAt(QPointF(10, 251)), (IndexPath{1, 0}));
    EXPECT_FALSE(table.indexPathForRowAt(QPointF(10, 235)).has_value()) << "a header is no row";
    EXPECT_EQ(table.indexPathsForVisibleRows().size(), 5);
    expectCellsInPlace(rows);
}

TEST_F(TableViewTest, TapSelectsButDragDoesNot)
{
    Rows rows({50});
    build(rows);
    // y is 98, inside row 2, which spans 88 to 132.
    QTest::mouseClick(&table, Qt::LeftButton, {}, QPoint(100, 44 * 2 + 10));
    EXPECT_EQ(rows.selected, QList<IndexPath>({{0, 2}}));
    EXPECT_EQ(table.indexPathForSelectedRow(), (IndexPath{0, 2}));
    EXPECT_TRUE(table.cellForRow({0, 2})->isSelected());

    table.beginDrag(QPointF(100, 300));
    table.dragTo(QPointF(100, 200));
    table.endDrag();
    EXPECT_EQ(rows.selected.size(), 1);
    // The finger moved up by 100 and the content followed by exactly that, with nothing held back
    // for telling a drag from a tap.
    EXPECT_EQ(table.contentOffset(), 100);

    table.deselectRow({0, 2}, false);
    EXPECT_FALSE(table.indexPathForSelectedRow().has_value());
}

TEST_F(TableViewTest, ATouchWhileADeleteButtonShowsOnlyPutsItAway)
{
    struct Deletable : Rows
    {
        using Rows::Rows;
        bool canDeleteRow(TableView *, const IndexPath &) override { return true; }
    } rows({5});
    build(rows);
    const QPointF second = table.rectForRow(IndexPath{0, 1}).center();
    table.beginDrag(second);
    // A sideways move of 60 to the left, with no vertical part, is what brings out the row's
    // button.
    table.dragTo(second - QPointF(60, 0));
    table.endDrag();
    ASSERT_EQ(table.rowShowingDeleteButton(), (IndexPath{0, 1}));
    // A tap on another row, then on the swiped row itself.
    for (int row : {3, 1}) {
        const QPointF at = table.rectForRow(IndexPath{0, row}).center();
        // A drag that ends where it began, with no dragTo() between, counts as a tap.
        table.beginDrag(at);
        table.endDrag();
        EXPECT_FALSE(table.rowShowingDeleteButton().has_value());
        EXPECT_TRUE(rows.selected.isEmpty()) << row;
        // Shows the button again for the next round, and also after the last one, which is why it
        // is put away once more below the loop.
        table.showDeleteButton(IndexPath{0, 1});
    }
    // Once it is away, a tap selects again.
    table.hideDeleteButton();
    const QPointF third = table.rectForRow(IndexPath{0, 3}).center();
    table.beginDrag(third);
    table.endDrag();
    EXPECT_EQ(rows.selected, (QList<IndexPath>{IndexPath{0, 3}}));
}

TEST_F(TableViewTest, PullingDownPastTheTopAsksForARefresh)
{
    Rows rows({20});
    build(rows);
    table.setRefreshEnabled(true);
    QSignalSpy refresh(&table, &TableView::refreshRequested);

    // A short pull springs back without refreshing.
    table.beginDrag(QPointF(100, 100));
    table.dragTo(QPointF(100, 150));
    table.endDrag();
    EXPECT_EQ(refresh.count(), 0);
    WAIT_FOR(table.contentOffset() == 0);

    table.beginDrag(QPointF(100, 100));
    table.dragTo(QPointF(100, 260));
    // Past the top the offset is negative. The content has to be pulled further than the refresh
    // height for the release to start a refresh, and the 50-point pull above was not enough.
    EXPECT_LT(table.contentOffset(), -TableView::kRefreshHeight);
    table.endDrag();
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_TRUE(table.isRefreshing());
    // While refreshing, the table rests this far above its first row instead of returning to 0,
    // and goes back only after endRefreshing().
    WAIT_FOR(table.contentOffset() == -TableView::kRefreshHeight);

    table.endRefreshing();
    EXPECT_FALSE(table.isRefreshing());
    WAIT_FOR(table.contentOffset() == 0);
}

TEST_F(TableViewTest, ScrollingToTheEndAsksForMoreOnce)
{
    Rows rows({30});
    build(rows);
    table.setLoadMoreEnabled(true);
    QSignalSpy more(&table, &TableView::loadMoreRequested);
    EXPECT_EQ(table.contentHeight(), 30 * 44 + TableView::kLoadMoreHeight);

    // Forty notches towards the end in one event, as Qt counts 120 to a notch. That is more than
    // the way to the end, so the offset stops at the maximum.
    QWheelEvent wheel(QPointF(100, 100), table.mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, -120 * 40),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&table, &wheel);
    EXPECT_EQ(table.contentOffset(), table.maximumOffset());
    EXPECT_EQ(more.count(), 1);
    EXPECT_TRUE(table.isLoadingMore());
    QApplication::sendEvent(&table, &wheel);
    EXPECT_EQ(more.count(), 1) << "not again while loading";

    rows.counts = {40};
    table.reloadData();
    table.endLoadingMore();
    table.setNoMoreData(true);
    // Back at the new end, where the wheel would ask again now that loading has ended. Only the
    // no-more-data flag holds it back.
    table.setContentOffset(table.maximumOffset());
    QApplication::sendEvent(&table, &wheel);
    EXPECT_EQ(more.count(), 1) << "no more once there is no more data";
}

// A table that grows taller under its offset (its screen's bars sliding
// away) comes back to its new end; one that shrinks keeps its offset; one
// settling toward its old end settles at the new one.
TEST_F(TableViewTest, GrownTallerAtItsEndItShowsNothingPastIt)
{
    Rows rows({20}); // 880 high
    build(rows);
    // Each case starts at the end of a 568-point window, at 880 - 568 = 312. At height 682 the
    // furthest offset is 198, so the table moves back; at 900 the rows no longer fill it and it
    // goes to 0; at 454 the limit rises to 426, so 312 is still valid and stays.
    const struct
    {
        const char *name;
        int height;
        double offset;
    } cases[] = {
        {"grown", 682, 880 - 682},
        {"grown past its rows", 900, 0},
        {"shrunk", 454, 880 - 568},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The height the last case left is undone first, and the wheel then brings the table to
        // its end again.
        table.resize(320, 568);
        test::turnWheel(&table, 40);
        ASSERT_EQ(table.contentOffset(), 880 - 568);
        table.resize(320, c.height);
        EXPECT_EQ(table.contentOffset(), c.offset);
        expectCellsInPlace(rows);
    }

    // Let go past the end, it settles toward the end; grown meanwhile.
    table.resize(320, 568);
    test::dragFinger(&table, {{0, -60}, {0, -60}, {0, -60}});
    ASSERT_GT(table.contentOffset(), 880 - 568);
    table.resize(320, 682);
    // Checked once it has settled: one settling toward its old end fails
    // there with where it stopped.
    ASSERT_TRUE(test::waitUntilStill());
    EXPECT_EQ(table.contentOffset(), 880 - 682);
    expectCellsInPlace(rows);
}

TEST_F(TableViewTest, ARefreshEndsTheLoadMoreInFlight)
{
    Rows rows({30});
    build(rows);
    table.setRefreshEnabled(true);
    table.setLoadMoreEnabled(true);
    QSignalSpy more(&table, &TableView::loadMoreRequested);
    table.setContentOffset(table.maximumOffset());
    // At the end already, so dragging up by 100 pulls on past it, and the footer asks for more.
    table.beginDrag(QPointF(100, 300));
    table.dragTo(QPointF(100, 200));
    table.endDrag();
    ASSERT_EQ(more.count(), 1);
    ASSERT_TRUE(table.isLoadingMore());

    table.beginRefreshing();
    EXPECT_TRUE(table.isRefreshing());
    EXPECT_FALSE(table.isLoadingMore());
    table.endRefreshing();
    // The refresh began at the end of the rows, so this only waits until the table is no longer
    // above its first row, without expecting it to stop at 0.
    WAIT_FOR(table.contentOffset() >= 0);
    // Once the refreshed rows are in, the footer asks again.
    table.setContentOffset(table.maximumOffset());
    table.beginDrag(QPointF(100, 300));
    table.dragTo(QPointF(100, 200));
    table.endDrag();
    EXPECT_EQ(more.count(), 2);
}

TEST_F(TableViewTest, EmptyViewShowsWhileThereAreNoRows)
{
    Rows rows({0});
    auto *empty = new QLabel(QStringLiteral("暂无数据"));
    table.setEmptyView(empty);
    build(rows);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(rows.made, 0);
    // The table learns of the new count at the reload, which also has to put the empty view away.
    rows.counts = {3};
    table.reloadData();
    EXPECT_FALSE(empty->isVisible());
    EXPECT_EQ(table.visibleCells().size(), 3);
}

TEST_F(TableViewTest, ScrollToRowPlacesTheRow)
{
    Rows rows({100});
    build(rows);
    struct Case
    {
        TableView::ScrollPosition position;
        int row;
        double offset;
    };
    // Row 50 spans 2200 to 2244. Top puts 2200 at the window's top, bottom gives 2244 - 568 =
    // 1676, and middle 2222 - 284 = 1938. The last two cases would leave the content: row 99 at
    // the top is held at 3832, and row 0 at the bottom at 0 instead of -524.
    const Case cases[] = {
        {TableView::PositionTop, 50, 50 * 44.0},
        {TableView::PositionBottom, 50, 51 * 44.0 - 568},
        {TableView::PositionMiddle, 50, 50 * 44.0 + 22 - 284},
        {TableView::PositionTop, 99, 100 * 44.0 - 568},
        {TableView::PositionBottom, 0, 0},
    };
    for (const Case &c : cases) {
        table.scrollToRow({0, c.row}, c.position, false);
        EXPECT_EQ(table.contentOffset(), c.offset) << c.row << " " << c.position;
        EXPECT_NE(table.cellForRow({0, c.row}), nullptr);
    }
    table.setContentOffset(0);
    // With no position asked for, the table moves just far enough. Row 30 lies below the window,
    // so its bottom edge, at 1364, comes to the window's bottom: 1364 - 568 = 796.
    table.scrollToRow({0, 30}, TableView::PositionNone, false);
    EXPECT_EQ(table.contentOffset(), 31 * 44.0 - 568);
}

// The refresh and load-more texts take the skin's colour when the skin
// changes, and a table laid out at every scroll step asks for no colour.
TEST_F(TableViewTest, ControlTextsAreColouredWhenTheSkinChangesNotAtEachLayout)
{
    QColor hint(Qt::red);
    int asked = 0;
    TableView::setColorResolver([&](const QString &) {
        ++asked;
        return hint;
    });
    Rows rows({30});
    build(rows);
    table.setLoadMoreEnabled(true);
    // Looked up anew at each use, among the table's direct children only, so that labels inside
    // cells are not taken for the footer's. Null when no such text is showing.
    const auto loadMoreText = [this] {
        for (QLabel *label : table.findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
            if (label->isVisible() && label->text().contains(QStringLiteral("加载")))
                return label;
        return static_cast<QLabel *>(nullptr);
    };
    table.setContentOffset(table.maximumOffset());
    ASSERT_NE(loadMoreText(), nullptr);
    EXPECT_EQ(loadMoreText()->palette().color(QPalette::WindowText), QColor(Qt::red));

    // Drops the lookups made while setting up, so that only those during the scrolling count.
    asked = 0;
    for (double y = table.maximumOffset(); y >= 0; y -= 7)
        table.setContentOffset(y);
    table.setContentOffset(table.maximumOffset());
    EXPECT_EQ(asked, 0) << "no colour looked up while scrolling";

    hint = Qt::blue;
    TableView::skinChanged();
    // One point away from the old offset, so the table is laid out again and the new colour is
    // checked after that layout.
    table.setContentOffset(table.maximumOffset() - 1);
    EXPECT_EQ(loadMoreText()->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // The resolver serves the class, not one table, and refers to this test's locals, so it is
    // taken away before they go.
    TableView::setColorResolver({});
}
