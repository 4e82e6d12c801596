#pragma once

#include "platform/ui/CollectionViewLayout.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

class QWidget;

namespace kerav {

class CollectionView;
class CollectionViewDataSource;
class CollectionViewDelegate;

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

// An album screen's grid (folders or pictures) of items of itemSize, at
// frame in parent, its rows asked of rows and its taps told to taps.
CollectionView *makeAlbumGrid(QWidget *parent, const QString &name, const QSizeF &itemSize,
                              const QRectF &frame, CollectionViewDataSource *rows,
                              CollectionViewDelegate *taps);
// The same for a screen that is both.
template <class Host>
CollectionView *makeAlbumGrid(QWidget *parent, const QString &name, const QSizeF &itemSize,
                              const QRectF &frame, Host *host)
{
    return makeAlbumGrid(parent, name, itemSize, frame, static_cast<CollectionViewDataSource *>(host),
                         static_cast<CollectionViewDelegate *>(host));
}

} // namespace kerav
