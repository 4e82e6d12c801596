#pragma once

#include "platform/ui/CollectionViewLayout.h"

namespace kerav {

// Items of one fixed size in rows, left to right, without spacing; as many
// columns as fit the view's width (at least one).
class AlbumGridLayout : public CollectionViewLayout
{
public:
    explicit AlbumGridLayout(const QSizeF &itemSize) : m_itemSize(itemSize) {}

    int columns() const;
    void prepareLayout() override;
    QSizeF collectionViewContentSize() const override;
    QList<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const QRectF &rect) const override;
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(int item) const override;

private:
    QSizeF m_itemSize;
    QList<CollectionViewLayoutAttributes> m_items;
};

} // namespace kerav
