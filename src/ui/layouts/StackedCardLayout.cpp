/*
 * Gives each card a slot of equal width along the scroll axis, then draws the cards close to the
 * visible centre according to how far their slots are from it. prepareLayout caches the view and
 * card widths that the other methods calculate with, so it must run before them and again after
 * either changes. The scroll offset is read from the geometry on every query, which is what makes
 * the cards move during a scroll.
 */
#include "ui/layouts/StackedCardLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kerav {

void StackedCardLayout::prepareLayout()
{
    if (visibleCount < 1)
        visibleCount = 5;
    if (!m_geometry)
        return;
    _viewWidth = m_geometry->frameSize.width();
    _itemWidth = itemSize.width();
    // Lets the first and last cards reach the centre.
    const double side = (_viewWidth - _itemWidth) / 2;
    // A 275-wide card in a 375-wide view gets 50 on each side; at offset -50 the visible centre is
    // 137.5, the middle of card 0.
    m_geometry->contentInset = QMarginsF(side, 0, side, 0);
}

QSizeF StackedCardLayout::collectionViewContentSize() const
{
    if (!m_geometry)
        return {};
    return QSizeF(m_geometry->numberOfItems * _itemWidth, m_geometry->frameSize.height());
}

double StackedCardLayout::visibleCentre() const
{
    return m_geometry->contentOffset.x() + _viewWidth / 2;
}

QList<CollectionViewLayoutAttributes>
StackedCardLayout::layoutAttributesForElementsInRect(const QRectF &) const
{
    QList<CollectionViewLayoutAttributes> result;
    if (!m_geometry || _itemWidth <= 0)
        return result;
    const qint64 count = m_geometry->numberOfItems;
    const qint64 centreIndex = qint64(std::trunc(visibleCentre() / _itemWidth));
    // Half is rounded down: 5 gives two cards on either side of the centre one, while 4 gives one
    // on either side.
    const qint64 half = (std::max<qint64>(visibleCount, 1) - 1) / 2;
    const qint64 first = std::max<qint64>(centreIndex - half, 0);
    // Without items this is -1 and the loop does not run.
    const qint64 last = std::min<qint64>(count - 1, centreIndex + half);
    for (qint64 r = first; r <= last; ++r)
        result.append(*layoutAttributesForItemAtIndexPath(int(r)));
    return result;
}

std::optional<CollectionViewLayoutAttributes>
StackedCardLayout::layoutAttributesForItemAtIndexPath(int item) const
{
    if (!m_geometry)
        return std::nullopt;
    const double w = _itemWidth;
    const double c = visibleCentre();
    const double x = w * item + w / 2;
    const double d = std::abs(x - c);
    // Signed distance in units of two card widths; the sign decides to which side of the centre
    // the card is shifted.
    const double m = w > 0 ? (x - c) / (2 * w) : 0;
    const double cardWidth = itemSize.width();

    CollectionViewLayoutAttributes attrs;
    attrs.item = item;
    attrs.size = itemSize;
    attrs.zIndex = int(-d);
    // For a card 100 wide whose slot is 100 from the centre, alpha is 0.5, scale about 0.92 and
    // the shift about 10 points. At 200 it is fully transparent.
    attrs.alpha = (d > 2 * cardWidth || cardWidth <= 0) ? 0.0 : 1.0 - d / (2 * cardWidth);
    attrs.scale = w > 0 ? 1.0 - (d / (12 * w)) * std::cos(m * std::numbers::pi / 4) : 1.0;
    attrs.center =
        QPointF(c + std::sin(m * std::numbers::pi / 2) * w * 0.145, m_geometry->frameSize.height() / 2);
    return attrs;
}

QPointF StackedCardLayout::targetContentOffsetForProposedContentOffset(const QPointF &proposed,
                                                                       const QPointF &) const
{
    if (_itemWidth <= 0)
        return proposed;
    // Inverts the centring sum: with a view of 300 and cards of 100, a proposed 130 gives 2.3,
    // rounds to card 2 and rests at 100.
    const float f = float((proposed.x() + _viewWidth / 2 - _itemWidth / 2) / _itemWidth);
    const double n = std::round(f);
    return QPointF(_itemWidth / 2 + n * _itemWidth - _viewWidth / 2, proposed.y());
}

} // namespace kerav
