#pragma once

#include "platform/ui/CollectionViewLayout.h"

#include <QHash>
#include <QMarginsF>
#include <QString>

namespace kerav {

class HMWaterflowLayout;

class HMWaterflowLayoutDelegate
{
public:
    virtual ~HMWaterflowLayoutDelegate() = default;
    virtual double waterflowLayout(HMWaterflowLayout *layout, double heightForWidth, int item) = 0;
};

// Items of varying heights in columns of equal width under a 200-point
// section header; each item goes to the column that currently ends highest.
class HMWaterflowLayout : public CollectionViewLayout
{
public:
    HMWaterflowLayout() = default;

    void setColCount(qint64 count) { colCount = count; }
    void setDelegate(HMWaterflowLayoutDelegate *d) { delegate = d; }

    qint64 colCount = 2;
    HMWaterflowLayoutDelegate *delegate = nullptr;
    double minimumLineSpacing = 7;
    double minimumInteritemSpacing = 7;
    // top, left, bottom, right as QMarginsF(left, top, right, bottom)
    QMarginsF sectionInset = QMarginsF(12, 0, 12, 10);

    // Column ("0", "1", …) -> the column's current bottom.
    QHash<QString, double> maxYDict;
    QList<CollectionViewLayoutAttributes> attrsArray;

    void prepareLayout() override;
    QSizeF collectionViewContentSize() const override;
    QList<CollectionViewLayoutAttributes>
    layoutAttributesForElementsInRect(const QRectF &rect) const override;
    // Answers what the last preparation worked out; moves no column.
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItemAtIndexPath(int item) const override;

    double columnWidth() const { return width; }

private:
    CollectionViewLayoutAttributes placeItem(int item);
    qint64 columns() const { return colCount < 1 ? 1 : colCount; }

    double width = 0;
};

} // namespace kerav
