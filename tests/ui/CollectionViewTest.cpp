// The collection view placing cells from the stacked-card and waterflow
// layouts, with reuse, snapping and taps.
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "support/Wait.h"
#include "ui/layouts/HMWaterflowLayout.h"
#include "ui/layouts/StackedCardLayout.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;
using namespace kerav::test;

namespace {

class Items : public CollectionViewDataSource, public CollectionViewDelegate, public HMWaterflowLayoutDelegate
{
public:
    int count = 0;
    int made = 0;
    QList<int> selected;
    QList<int> asked;
    std::function<bool(int)> allow = [](int) { return true; };

    int numberOfItems(CollectionView *) override { return count; }
    CollectionViewCell *cellForItem(CollectionView *view, int item) override
    {
        CollectionViewCell *cell = view->dequeueReusableCell(QStringLiteral("item"));
        if (!cell) {
            cell = new CollectionViewCell(QStringLiteral("item"));
            new QLabel(cell->contentView());
            ++made;
        }
        cell->contentView()->findChild<QLabel *>()->setText(QString::number(item));
        return cell;
    }
    bool shouldSelectItem(CollectionView *, int item) override
    {
        asked.append(item);
        return allow(item);
    }
    void didSelectItem(CollectionView *, int item) override { selected.append(item); }
    double waterflowLayout(HMWaterflowLayout *, double, int item) override { return 80 + (item % 5) * 30; }
};

QString textOf(CollectionViewCell *cell)
{
    return cell->contentView()->findChild<QLabel *>()->text();
}

// The share home's carousel: 320 x 208 with cards of 266 x 184.
struct CardsFixture : ::testing::Test
{
    CardsFixture()
    {
        auto cards = std::make_unique<StackedCardLayout>(2);
        cards->itemSize = QSizeF(266, 184);
        layout = cards.get();
        view = std::make_unique<CollectionView>(std::move(cards));
        view->resize(320, 208);
        view->setDataSource(&items);
        view->setDelegate(&items);
    }
    double centredOn(int n) const { return 133 + n * 266 - 160; }

    Items items;
    StackedCardLayout *layout = nullptr;
    std::unique_ptr<CollectionView> view;
};

} // namespace

TEST_F(CardsFixture, CellsTakeScaleAlphaAndOrderFromTheLayout)
{
    items.count = 9;
    view->reloadData();
    // The offset starts at 0 (27 short of centring the first card) and may go to -27.
    EXPECT_DOUBLE_EQ(view->contentOffset().x(), 0);
    EXPECT_EQ(view->minimumOffset(), QPointF(-27, 0));
    view->setContentOffset(QPointF(centredOn(4), 0));

    const QList<int> shown = view->indexPathsForVisibleItems();
    EXPECT_EQ(shown, (QList<int>{2, 3, 4, 5, 6}));
    CollectionViewCell *front = nullptr;
    for (int item : shown) {
        CollectionViewCell *cell = view->cellForItem(item);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(textOf(cell), QString::number(item));
        const auto attrs = *layout->layoutAttributesForItemAtIndexPath(item);
        EXPECT_EQ(cell->geometry(), attrs.transformedFrame().toRect()) << item;
        EXPECT_DOUBLE_EQ(cell->layoutAttributes().scale, attrs.scale);
        EXPECT_DOUBLE_EQ(cell->layoutAttributes().alpha, attrs.alpha);
        EXPECT_EQ(cell->isDrawnTransformed(), item != 4) << item;
        EXPECT_EQ(cell->contentView()->size(), QSize(266, 184));
        if (item == 4)
            front = cell;
    }
    // Two cards away the card is transparent and hidden; one away, half.
    EXPECT_TRUE(view->cellForItem(2)->isHidden());
    EXPECT_FALSE(view->cellForItem(3)->isHidden());
    EXPECT_NEAR(view->cellForItem(5)->layoutAttributes().alpha, 0.5, 1e-9);
    EXPECT_LT(view->cellForItem(5)->width(), 266);
    // The centred card is drawn last, in front of its neighbours.
    const QObjectList &stack = view->contentView()->children();
    EXPECT_EQ(stack.indexOf(front), stack.size() - 1);
}

TEST_F(CardsFixture, ADragComesToRestWithACardCentred)
{
    items.count = 6;
    view->reloadData();
    view->setContentOffset(QPointF(centredOn(1), 0));
    view->beginDrag(QPointF(200, 100));
    view->dragTo(QPointF(200 - 170, 100)); // 170 points: past half a card
    view->endDrag();
    WAIT_FOR(!view->isDecelerating());
    EXPECT_DOUBLE_EQ(view->contentOffset().x(), centredOn(2));
    EXPECT_FALSE(view->cellForItem(2)->isDrawnTransformed());
}

TEST_F(CardsFixture, TapsAskTheDelegateAndSelectTheFrontCell)
{
    items.count = 3;
    view->reloadData();
    items.allow = [](int item) { return item == 0; };
    view->setContentOffset(QPointF(-27, 0));
    view->tapAt(QPointF(160, 104)); // the middle: card 0 in front
    view->tapAt(QPointF(300, 104)); // card 1 reaches past card 0 on the right
    EXPECT_EQ(items.asked, (QList<int>{0, 1}));
    EXPECT_EQ(items.selected, (QList<int>{0}));
    EXPECT_EQ(view->selectedItem(), 0);
    view->deselectItem(0, true);
    EXPECT_FALSE(view->selectedItem().has_value());
}

// A press only shows the pressed cell: the delegate is asked about the cell
// at the tap, never at a press that may become a drag.
TEST_F(CardsFixture, APressShowsTheCellAndAsksNothingUntilTheTap)
{
    items.count = 3;
    view->reloadData();
    view->setContentOffset(QPointF(-27, 0));
    view->show();
    const QPoint side(300, 104); // card 1, past card 0 on the right
    QTest::mousePress(view.get(), Qt::LeftButton, {}, side);
    EXPECT_TRUE(view->cellForItem(1)->isHighlighted());
    EXPECT_TRUE(items.asked.isEmpty());
    QTest::mouseRelease(view.get(), Qt::LeftButton, {}, side);
    EXPECT_FALSE(view->cellForItem(1)->isHighlighted());
    EXPECT_EQ(items.asked, QList<int>{1});
}

TEST_F(CardsFixture, ScrollRectToVisibleMovesAsLittleAsNeeded)
{
    items.count = 6;
    view->reloadData();
    view->setContentOffset(QPointF(centredOn(1), 0));
    // The second half of card 3, as the cover flow asks for a card after the front one.
    view->scrollRectToVisible(QRectF(266 * 3 + 133, 0, 133, 208), false);
    EXPECT_DOUBLE_EQ(view->contentOffset().x(), 266 * 4 - 320);
    // Card 0 from its left edge, as for a card before the front one.
    view->scrollRectToVisible(QRectF(0, 0, 320, 208), false);
    EXPECT_DOUBLE_EQ(view->contentOffset().x(), 0);
}

TEST(CollectionViewWaterflow, FiveHundredItemsMakeCellsOnlyForWhatIsVisible)
{
    Items items;
    items.count = 500;
    auto flow = std::make_unique<HMWaterflowLayout>();
    flow->setDelegate(&items);
    HMWaterflowLayout *layout = flow.get();
    CollectionView view(std::move(flow));
    view.resize(320, 568);
    view.setDataSource(&items);
    view.reloadData();

    const auto visibleAt = [&](double y) {
        const QRectF area(0, y, 320, 568);
        int n = 0;
        for (const auto &attrs : layout->attrsArray)
            n += attrs.isCell() && attrs.frame().intersects(area);
        return n;
    };
    const int first = int(view.visibleCells().size());
    EXPECT_EQ(first, visibleAt(0));
    EXPECT_LT(first, 20);
    for (CollectionViewCell *cell : view.visibleCells()) {
        const int item = textOf(cell).toInt();
        EXPECT_EQ(cell->geometry(), layout->layoutAttributesForItemAtIndexPath(item)->frame().toRect());
        EXPECT_FALSE(cell->isDrawnTransformed());
    }
    // Scrolling through everything reuses the cells.
    for (double y = 0; y < view.contentSize().height(); y += 97)
        view.setContentOffset(QPointF(0, y));
    EXPECT_LT(items.made, 3 * first);
    EXPECT_EQ(int(view.visibleCells().size()), visibleAt(view.contentOffset().y()));
    EXPECT_EQ(view.contentView()->findChildren<CollectionViewCell *>().size(),
              view.visibleCells().size() + view.pooledCellCount());
    // Reloading with fewer items leaves no cell showing a removed item.
    items.count = 3;
    view.reloadData();
    EXPECT_EQ(view.contentOffset().y(), 0);
    EXPECT_EQ(view.indexPathsForVisibleItems(), (QList<int>{0, 1, 2}));
}
