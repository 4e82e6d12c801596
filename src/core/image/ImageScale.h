#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

namespace kerav {

// Cropping, fitting and rounding of pictures before they are shown or uploaded.
class ImageScale
{
public:
    // The part of the bitmap inside the rectangle (in bitmap pixels), widened
    // to whole pixels and cut to the bitmap; null when nothing is left.
    static QImage getSubImage(const QImage &image, const QRectF &rect);
    // The centred square of side min(w, h).
    static QImage getSquareImage(const QImage &image);
    // An a x b canvas with the bitmap fitted and centred (enlarged or
    // reduced), margins transparent.
    static QImage scaleToSize(const QImage &image, const QSizeF &size);
    // A bitmap of trunc(a) x trunc(b) pixels with the picture drawn over it,
    // clipped to a rounded rectangle of corner radius 3.
    static QImage roundedWithSize(const QImage &image, const QSizeF &size);
};

} // namespace kerav
