#pragma once

#include "platform/ui/CollectionViewLayoutAttributes.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace kerav {

// Base of the collection layouts. A layout reads the few facts it needs of
// its collection view from a Geometry that the view (or a test) keeps up to
// date, and may set the view's content inset there.
class CollectionViewLayout
{
public:
    class Geometry
    {
    public:
        QSizeF frameSize;
        QPointF contentOffset;
        QMarginsF contentInset;
        // Items of section 0.
        int numberOfItems = 0;
    };

    virtual ~CollectionViewLayout() = default;

    void setCollectionView(Geometry *geometry) { m_geometry = geometry; }
    Geometry *collectionView() const { return m_geometry; }

    virtual void prepareLayout() = 0;
    virtual QSizeF collectionViewContentSize() const = 0;
    virtual QList<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const QRectF &rect) const = 0;
    virtual std::optional<CollectionViewLayoutAttributes>
    layoutAttributesForItemAtIndexPath(int item) const = 0;
    virtual QPointF targetContentOffsetForProposedContentOffset(const QPointF &proposed,
                                                                const QPointF &velocity) const
    {
        return proposed;
    }
    virtual bool shouldInvalidateLayoutForBoundsChange(const QRectF &newBounds) const { return false; }

protected:
    Geometry *m_geometry = nullptr;
};

} // namespace kerav
