/*
 * Checks the arithmetic of the stacked-card and waterflow layouts without a collection view. Each
 * fixture fills in a Geometry by hand, attaches it to the layout, calls prepareLayout() and then
 * asks for attributes, sizes or a resting offset. Preparation has to follow every change of item
 * count or offset that the answers should reflect. The waterflow tests also supply the item
 * heights through a delegate that notes the widths it was asked with.
 */
#include "ui/layouts/HMWaterflowLayout.h"
#include "ui/layouts/StackedCardLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kerav;

namespace {

// The share home's cover flow: a 320-point screen, cards of (320 - 54) x 184
// in a view 208 high.
struct CarouselFixture : ::testing::Test
{
    CarouselFixture() : layout(2)
    {
        // The layout is handed the geometry's address, so prepare() can change the count and
        // offset later without attaching it again.
        geometry.frameSize = QSizeF(320, 208);
        layout.itemSize = QSizeF(266, 184);
        layout.setCollectionView(&geometry);
    }
    void prepare(int items, double offset)
    {
        geometry.numberOfItems = items;
        geometry.contentOffset = QPointF(offset, 0);
        layout.prepareLayout();
    }
    double w() const { return layout.itemSize.width(); }
    // Offset that puts card n in the middle.
    double centredOn(int n) const { return w() / 2 + n * w() - 160; }

    // Declared before the layout so that it is destroyed after it; the layout holds a pointer to
    // it.
    CollectionViewLayout::Geometry geometry;
    StackedCardLayout layout;
};

} // namespace

TEST_F(CarouselFixture, PreparationDefaultsAndInsets)
{
    prepare(3, 0);
    EXPECT_EQ(layout.visibleCount, 5);
    // (320 - 266) / 2 = 27 on each side, the room the first and last card need to reach the
    // middle.
    EXPECT_DOUBLE_EQ(geometry.contentInset.left(), 27);
    EXPECT_DOUBLE_EQ(geometry.contentInset.right(), 27);
    EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(3 * 266, 208));
    EXPECT_TRUE(layout.shouldInvalidateLayoutForBoundsChange({}));
}

TEST_F(CarouselFixture, LaysOutTheItemsAroundTheCentre)
{
    prepare(3, 0);
    // The empty rectangle does not matter: the cards are chosen by the offset. At offset 0 the
    // middle is x = 160, inside card 0, and a window of two cards on either side is clipped to
    // cards 0 to 2.
    auto items = layout.layoutAttributesForElementsInRect({});
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].item, 0);
    EXPECT_EQ(items[2].item, 2);

    // Nine cards centred on card 6 with five visible: cards 4 to 8.
    prepare(9, centredOn(6));
    items = layout.layoutAttributesForElementsInRect({});
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items.front().item, 4);
    EXPECT_EQ(items.back().item, 8);

    prepare(0, 0);
    EXPECT_TRUE(layout.layoutAttributesForElementsInRect({}).isEmpty());
}

TEST_F(CarouselFixture, CentredCardAndItsNeighbours)
{
    prepare(5, centredOn(1));
    // Middle of card 1 in content coordinates: 266 + 133 = 399. The offset is 160 less, 239.
    const double c = centredOn(1) + 160;

    const auto centre = *layout.layoutAttributesForItemAtIndexPath(1);
    EXPECT_DOUBLE_EQ(centre.scale, 1.0);
    EXPECT_DOUBLE_EQ(centre.alpha, 1.0);
    EXPECT_EQ(centre.zIndex, 0);
    EXPECT_DOUBLE_EQ(centre.center.x(), c);
    EXPECT_DOUBLE_EQ(centre.center.y(), 104);
    EXPECT_EQ(centre.size, layout.itemSize);

    const auto next = *layout.layoutAttributesForItemAtIndexPath(2);
    // One card width away the alpha is half; at two widths it reaches zero.
    EXPECT_NEAR(next.alpha, 0.5, 1e-9);
    EXPECT_NEAR(next.scale, 1 - std::cos(std::numbers::pi / 8) / 12, 1e-9);
    EXPECT_NEAR(next.scale, 0.923, 1e-3);
    // About 27 points, although the slots are 266 apart: the neighbours are pulled in behind the
    // centred card.
    EXPECT_NEAR(next.center.x() - c, 0.1025 * w(), 0.001 * w());
    // The z-index is minus the distance from the middle in points, so nearer cards lie in front.
    EXPECT_EQ(next.zIndex, -266);

    const auto previous = *layout.layoutAttributesForItemAtIndexPath(0);
    EXPECT_NEAR(previous.center.x() - c, -0.1025 * w(), 0.001 * w());

    // More than two card widths from the centre: fully transparent.
    const auto far = *layout.layoutAttributesForItemAtIndexPath(4);
    EXPECT_DOUBLE_EQ(far.alpha, 0.0);
    EXPECT_LT(std::abs(far.center.x() - c), 0.145 * w() + 1e-9);
}

TEST_F(CarouselFixture, SnapsToTheNearestCard)
{
    prepare(5, 0);
    struct Case
    {
        double proposed;
        int card;
    };
    // The turning point is 133, half a card. 0.4 * 266 = 106.4 past card 1 falls back to it, and
    // exactly 133 moves on to card 2. Coming from the other side, 0.6 of a card before card 2 is
    // again 0.4 past card 1.
    const Case cases[] = {
        {centredOn(1), 1},
        {centredOn(1) + 0.4 * 266, 1},
        {centredOn(1) + 0.5 * 266, 2}, // exactly half a card past card 1
        {centredOn(2) - 0.6 * 266, 1},
        {centredOn(0), 0},
    };
    for (const auto &c : cases) {
        const QPointF target = layout.targetContentOffsetForProposedContentOffset(QPointF(c.proposed, 7), {});
        EXPECT_DOUBLE_EQ(target.x(), centredOn(c.card)) << c.proposed;
        // Only x snaps; the proposed y is passed through.
        EXPECT_DOUBLE_EQ(target.y(), 7);
    }
}

namespace {

class Heights : public HMWaterflowLayoutDelegate
{
public:
    explicit Heights(QList<double> h) : heights(std::move(h)) {}
    double waterflowLayout(HMWaterflowLayout *, double width, int item) override
    {
        // Recording each call shows both the width handed over and how often the delegate is
        // asked.
        widths.append(width);
        return heights.value(item);
    }
    QList<double> heights;
    QList<double> widths;
};

struct WaterflowFixture : ::testing::Test
{
    WaterflowFixture() { geometry.frameSize = QSizeF(320, 568); }
    void prepare(Heights &heights)
    {
        // The item count comes from the list of heights, so the layout asks for no item without
        // one.
        geometry.numberOfItems = int(heights.heights.size());
        layout.setColCount(2);
        layout.setDelegate(&heights);
        layout.setCollectionView(&geometry);
        layout.prepareLayout();
    }
    CollectionViewLayout::Geometry geometry;
    HMWaterflowLayout layout;
};

} // namespace

TEST_F(WaterflowFixture, ItemsGoToTheHighestColumn)
{
    Heights heights({100, 50, 30});
    prepare(heights);
    // Margins of 12 on both sides and a gap of 7 leave (320 - 24 - 7) / 2 = 144.5 per column.
    EXPECT_DOUBLE_EQ(layout.columnWidth(), 144.5);
    EXPECT_EQ(heights.widths, QList<double>({144.5, 144.5, 144.5}));

    EXPECT_EQ(layout.layoutAttributesForItemAtIndexPath(0)->frame(), QRectF(12, 12, 144.5, 100));
    EXPECT_EQ(layout.layoutAttributesForItemAtIndexPath(1)->frame(), QRectF(163.5, 12, 144.5, 50));
    // Column 1 ends at 62, below column 0's 112.
    EXPECT_EQ(layout.layoutAttributesForItemAtIndexPath(2)->frame(), QRectF(163.5, 69, 144.5, 30));
    // The longest column ends at 112 and 10 is added below it. The width is reported as 0.
    EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(0, 122));
}

TEST_F(WaterflowFixture, TieKeepsTheFirstColumn)
{
    Heights heights({40, 40, 40});
    prepare(heights);
    EXPECT_DOUBLE_EQ(layout.layoutAttributesForItemAtIndexPath(2)->frame().x(), 12);
    // Items 0 and 1 both end at 52, so item 2 goes to column 0, 7 points lower at 59.
    EXPECT_DOUBLE_EQ(layout.layoutAttributesForItemAtIndexPath(2)->frame().y(), 59);
}

TEST_F(WaterflowFixture, HeaderAndEmptyList)
{
    Heights none({});
    prepare(none);
    // The rectangle is nowhere near the header, yet the header is returned: the result is not
    // filtered by it.
    const auto all = layout.layoutAttributesForElementsInRect(QRectF(0, 1000, 10, 10));
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].representedElementKind, CollectionViewLayoutAttributes::kSectionHeader);
    EXPECT_EQ(all[0].frame(), QRectF(12, 0, 2 * 144.5 + 7, 200));
    EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(0, 15));

    // Preparing the same layout again must replace the earlier attributes. Two items and one
    // header make 3; leftovers would make more.
    Heights two({10, 20});
    prepare(two);
    const auto again = layout.layoutAttributesForElementsInRect({});
    ASSERT_EQ(again.size(), 3);
    EXPECT_TRUE(again.last().representedElementKind == CollectionViewLayoutAttributes::kSectionHeader);
}

TEST_F(WaterflowFixture, AskingForOneItemChangesNothing)
{
    Heights heights({100, 50, 30});
    prepare(heights);
    // A copy of the column ends. If a query for one item placed it again, the columns would grow
    // and the content height with them.
    const auto before = layout.maxYDict;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(layout.layoutAttributesForItemAtIndexPath(1)->frame(), QRectF(163.5, 12, 144.5, 50));
    EXPECT_EQ(layout.maxYDict, before);
    EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(0, 122));
    // Index 3 is one past the last item and gives an empty optional.
    EXPECT_FALSE(layout.layoutAttributesForItemAtIndexPath(3).has_value());
}
