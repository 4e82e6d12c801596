#pragma once

#include "platform/ui/CollectionViewLayout.h"

namespace kerav {

// A horizontal pile of cards around the visible centre: the nearest card is
// full size, opaque and on top; the others shrink, fade and lie behind it. A
// swipe always comes to rest with one card centred.
class StackedCardLayout : public CollectionViewLayout
{
public:
    explicit StackedCardLayout(unsigned carouselAnim = 0) : carouselAnim(carouselAnim) {}

    // Kept for the caller; the layout does not depend on it.
    unsigned carouselAnim = 0;
    QSizeF itemSize;
    // Cards laid out at a time; 5 when below 1.
    qint64 visibleCount = 0;
    qint64 cellCount = 0;

    void prepareLayout() override;
    QSizeF collectionViewContentSize() const override;
    QList<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const QRectF &rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(int item) const override;
    QPointF targetContentOffsetForProposedContentOffset(const QPointF &proposed,
                                                        const QPointF &velocity) const override;
    bool shouldInvalidateLayoutForBoundsChange(const QRectF &) const override { return true; }

private:
    double visibleCentre() const;

    double _viewWidth = 0;
    double _itemWidth = 0;
};

} // namespace kerav
