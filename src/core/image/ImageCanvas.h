#pragma once

#include <QImage>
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
};

} // namespace kerav
