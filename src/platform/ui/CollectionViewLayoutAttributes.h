#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kerav {

// Where one element of a collection view goes: its untransformed size around
// a centre, a uniform scale, a stacking order and an opacity.
class CollectionViewLayoutAttributes
{
public:
    // Empty for cells; the kind of a supplementary view otherwise.
    QString representedElementKind;
    int section = 0;
    int item = 0;

    QPointF center;
    QSizeF size;
    double scale = 1.0;
    int zIndex = 0;
    double alpha = 1.0;

    static inline const QString kSectionHeader = QStringLiteral("UICollectionElementKindSectionHeader");

    QRectF frame() const
    {
        return QRectF(center.x() - size.width() / 2, center.y() - size.height() / 2, size.width(),
                      size.height());
    }
    void setFrame(const QRectF &rect)
    {
        center = rect.center();
        size = rect.size();
    }
    // The frame once the scale is applied about the centre.
    QRectF transformedFrame() const
    {
        const QSizeF s = size * scale;
        return QRectF(center.x() - s.width() / 2, center.y() - s.height() / 2, s.width(), s.height());
    }
    bool isCell() const { return representedElementKind.isEmpty(); }
};

} // namespace kerav
