#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

namespace kerav {

// Proportional scaling, cropping and rotating of pictures (a picture is
// decoded upright: ImageDecode).
class ImageCSExtensions
{
public:
    // Fill and crop, as ImageExtras::imageByScalingAndCroppingForSize.
    static QImage imageByScalingProportionallyToMinimumSize(const QImage &image, const QSizeF &size);
    // Fit: the picture scaled to lie within the size, centred, margins transparent.
    static QImage imageByScalingProportionallyToSize(const QImage &image, const QSizeF &size);
    // The picture itself when it fits; otherwise reduced keeping its aspect.
    static QImage imageByScalingToSize(const QImage &image, const QSizeF &size);
    // The picture itself when a side is 0 or both fit in x; otherwise an
    // x x x canvas with the picture fitted and centred.
    static QImage resizeImage(const QImage &image, qreal x);
    // Stretched into the size.
    static QImage imageByScalingToSize23(const QImage &image, const QSizeF &size);
    static QImage imageAtRect(const QImage &image, const QRectF &rect);
    static QImage imageRotatedByRadians(const QImage &image, qreal radians);
    // The picture turned about its centre (clockwise for positive angles) on
    // a canvas that is the bounding box of the turned picture.
    static QImage imageRotatedByDegrees(const QImage &image, qreal degrees);
};

} // namespace kerav
