/*
 * Lays out items of equal size row by row and builds the grid view that uses this layout.
 * prepareLayout() turns the item count and the frame width in m_geometry into a list of frames,
 * and the attribute queries read only that list, so it has to run before them and again after the
 * geometry changes. The content size is worked out from the geometry directly.
 */
#include "album/AlbumGridLayout.h"

#include "platform/ui/CollectionView.h"
#include "platform/ui/Views.h"

#include <algorithm>
#include <memory>

namespace kerav {

CollectionView *makeAlbumGrid(QWidget *parent, const QString &name, const QSizeF &itemSize,
                              const QRectF &frame, CollectionViewDataSource *rows,
                              CollectionViewDelegate *taps)
{
    auto *grid = new CollectionView(std::make_unique<AlbumGridLayout>(itemSize), parent);
    grid->setObjectName(name);
    Views::setFrame(grid, frame);
    grid->setDataSource(rows);
    grid->setDelegate(taps);
    return grid;
}

int AlbumGridLayout::columns() const
{
    if (!m_geometry || m_itemSize.width() <= 0)
        return 1;
    // Width left over stays empty at the right: a frame 375 wide with items of 160 gives int(2.34)
    // = 2 columns. A frame narrower than one item still gives 1, as the callers divide by this
    // number.
    return std::max(1, int(m_geometry->frameSize.width() / m_itemSize.width()));
}

void AlbumGridLayout::prepareLayout()
{
    m_items.clear();
    if (!m_geometry)
        return;
    const int n = columns();
    for (int item = 0; item < m_geometry->numberOfItems; ++item) {
        CollectionViewLayoutAttributes attributes;
        attributes.item = item;
        // With 2 columns and items of 160 x 160, item 3 is in column 3 % 2 = 1 and row 3 / 2 = 1,
        // at (160, 160).
        attributes.setFrame(
            QRectF(QPointF((item % n) * m_itemSize.width(), (item / n) * m_itemSize.height()), m_itemSize));
        m_items.append(attributes);
    }
}

QSizeF AlbumGridLayout::collectionViewContentSize() const
{
    const int count = m_geometry ? m_geometry->numberOfItems : 0;
    // Rounds up to whole rows: 5 items in 2 columns give (5 + 1) / 2 = 3, and no items give 1 / 2
    // = 0.
    const int rows = (count + columns() - 1) / columns();
    return QSizeF(m_geometry ? m_geometry->frameSize.width() : 0, rows * m_itemSize.height());
}

QList<CollectionViewLayoutAttributes>
AlbumGridLayout::layoutAttributesForElementsInRect(const QRectF &rect) const
{
    QList<CollectionViewLayoutAttributes> out;
    for (const auto &attributes : m_items)
        if (attributes.frame().intersects(rect))
            out.append(attributes);
    return out;
}

std::optional<CollectionViewLayoutAttributes>
AlbumGridLayout::layoutAttributesForItemAtIndexPath(int item) const
{
    if (item < 0 || item >= m_items.size())
        return std::nullopt;
    return m_items.at(item);
}

} // namespace kerav
