/*
 * Drops each item under the column that currently ends highest. prepareLayout resets the column
 * bottoms, works out the width and then places the items in order, since each placement reads the
 * bottoms left by the ones before it. The queries afterwards only read what that pass stored.
 */
#include "ui/layouts/HMWaterflowLayout.h"

namespace kerav {

static QString columnKey(qint64 column)
{
    return QString::number(column);
}

void HMWaterflowLayout::prepareLayout()
{
    const qint64 n = columns();
    // Bottoms of columns past n stay in the hash when colCount shrinks; the loops here stop at
    // columns(), so they have no effect.
    for (qint64 i = 0; i < n; ++i)
        maxYDict[columnKey(i)] = 5;
    attrsArray.clear();
    if (!m_geometry)
        return;
    // With a frame 375 wide and the default insets and spacing, two columns get (375 - 24 - 7) / 2
    // = 172 each.
    width = (m_geometry->frameSize.width() - sectionInset.left() - sectionInset.right() -
             (n - 1) * minimumInteritemSpacing) /
            n;
    for (int item = 0; item < m_geometry->numberOfItems; ++item)
        attrsArray.append(placeItem(item));

    CollectionViewLayoutAttributes header;
    header.representedElementKind = CollectionViewLayoutAttributes::kSectionHeader;
    header.setFrame(QRectF(sectionInset.left(), 0, n * width + (n - 1) * minimumInteritemSpacing, 200));
    attrsArray.append(header);
}

CollectionViewLayoutAttributes HMWaterflowLayout::placeItem(int item)
{
    // A tie keeps the lower column: only a strictly smaller bottom moves on.
    qint64 column = 0;
    double lowest = maxYDict.value(columnKey(0));
    for (qint64 i = 1; i < columns(); ++i) {
        const double bottom = maxYDict.value(columnKey(i));
        if (bottom < lowest) {
            lowest = bottom;
            column = i;
        }
    }
    const double h = delegate ? delegate->waterflowLayout(this, width, item) : 0;
    // With bottoms 100 and 80 and spacing 7, the item goes to column 1 at y 87; a height of 40
    // then moves that bottom to 127.
    const double y = double(float(lowest)) + minimumLineSpacing;
    maxYDict[columnKey(column)] = y + h;

    CollectionViewLayoutAttributes attrs;
    attrs.item = item;
    attrs.setFrame(QRectF(sectionInset.left() + (width + minimumInteritemSpacing) * column, y, width, h));
    return attrs;
}

QSizeF HMWaterflowLayout::collectionViewContentSize() const
{
    double highest = maxYDict.value(columnKey(0));
    for (qint64 i = 1; i < columns(); ++i)
        highest = std::max(highest, maxYDict.value(columnKey(i)));
    return QSizeF(0, highest + sectionInset.bottom());
}

QList<CollectionViewLayoutAttributes>
HMWaterflowLayout::layoutAttributesForElementsInRect(const QRectF &) const
{
    return attrsArray;
}

std::optional<CollectionViewLayoutAttributes>
HMWaterflowLayout::layoutAttributesForItemAtIndexPath(int item) const
{
    for (const auto &attrs : attrsArray) {
        // The header sits in the same array, so the kind is checked as well as the number.
        if (attrs.isCell() && attrs.item == item)
            return attrs;
    }
    return std::nullopt;
}

} // namespace kerav
