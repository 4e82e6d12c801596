#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

namespace kerav {

// The offscreen bitmap the image helpers draw into: one pixel per point,
// transparent where nothing is drawn.
class ImageCanvas
{
public:
    // The picture's size in points.
    static QSizeF pointSize(const QImage &image);
    // A transparent canvas for a size in points; a fractional size is rounded
    // up to whole pixels. Null for an empty size.
    static QImage create(const QSizeF &size);
    // The pixel size of a canvas for a size in points.
    static QSize pixelSize(const QSizeF &size);
    // A canvas of `size` with the picture drawn (smoothly) into `target`; null
    // for a null picture or an empty size.
    static QImage draw(const QImage &image, const QSizeF &size, const QRectF &target);
    // Where a picture of `source` points goes on a canvas of `size` when it is
    // scaled keeping its aspect to cover the canvas (`fill`) or to lie within
    // it, centred along the side that overflows or falls short. A picture of
    // the canvas's own size stays as it is.
    static QRectF aspectTarget(const QSizeF &source, const QSizeF &size, bool fill);
};

} // namespace kerav
