/*
 * Scales, crops and rotates pictures, mostly by choosing a target size or rectangle and leaving
 * the drawing to ImageCanvas, ResizeImage, ImageExtras or ImageScale. Only rotation paints here
 * itself. Sizes are in points, and scaled results come back at one pixel per point, while a
 * picture that already fits may be returned untouched with its own pixel ratio.
 */
#include "core/image/ImageCSExtensions.h"

#include "core/image/ImageCanvas.h"
#include "core/image/ImageExtras.h"
#include "core/image/ImageScale.h"
#include "core/image/ResizeImage.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>

namespace kerav {

QImage ImageCSExtensions::imageByScalingProportionallyToMinimumSize(const QImage &image, const QSizeF &size)
{
    return ImageExtras::imageByScalingAndCroppingForSize(image, size);
}

QImage ImageCSExtensions::imageByScalingProportionallyToSize(const QImage &image, const QSizeF &size)
{
    const QSizeF source = ImageCanvas::pointSize(image);
    if (source.isEmpty())
        return {};
    return ImageCanvas::draw(image, size, ImageCanvas::aspectTarget(source, size, false));
}

QImage ImageCSExtensions::imageByScalingToSize(const QImage &image, const QSizeF &size)
{
    const QSizeF source = ImageCanvas::pointSize(image);
    const float w = float(source.width());
    const float h = float(source.height());
    const float a = float(size.width());
    const float b = float(size.height());
    // A null picture measures 0 x 0 and is handed back before the divisions below.
    if (image.isNull() || (h <= b && w <= a))
        return image;
    // The side that limits the fit takes its full length and the other follows: 400 x 300 into 200
    // x 200 compares 1.33 with 1 and gives 200 x 150, while 300 x 400 gives 150 x 200.
    const QSizeF reduced = w / h < a / b ? QSizeF(w * b / h, b) : QSizeF(a, h * a / w);
    return ResizeImage::imageWithImage(image, reduced);
}

QImage ImageCSExtensions::resizeImage(const QImage &image, qreal x)
{
    const QSizeF source = ImageCanvas::pointSize(image);
    const qreal w = source.width();
    const qreal h = source.height();
    if (w == 0 || h == 0 || (w <= x && h <= x))
        return image;
    // Fitted into the square, the longer side becomes x.
    return imageByScalingProportionallyToSize(image, QSizeF(x, x));
}

QImage ImageCSExtensions::imageByScalingToSize23(const QImage &image, const QSizeF &size)
{
    return ResizeImage::imageWithImage(image, size);
}

QImage ImageCSExtensions::imageAtRect(const QImage &image, const QRectF &rect)
{
    // The rectangle counts bitmap pixels, not points: at a pixel ratio of 2 the coordinates are
    // twice the point values.
    return ImageScale::getSubImage(image, rect);
}

QImage ImageCSExtensions::imageRotatedByRadians(const QImage &image, qreal radians)
{
    return imageRotatedByDegrees(image, radians * 180 / M_PI);
}

QImage ImageCSExtensions::imageRotatedByDegrees(const QImage &image, qreal degrees)
{
    if (image.isNull())
        return {};
    const QSizeF source = ImageCanvas::pointSize(image);
    QTransform turn;
    turn.rotate(degrees);
    // Turning can move the rectangle to negative coordinates, so only the size of its bounds is
    // used: 100 x 50 turned by 90 degrees needs 50 x 100.
    const QSizeF box = turn.mapRect(QRectF(QPointF(0, 0), source)).size();
    QImage canvas = ImageCanvas::create(box);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    // The origin moves to the canvas centre before the rotation, so the picture, drawn around (0,
    // 0), turns about its own middle. In the other order the shift itself would be rotated.
    painter.translate(box.width() / 2, box.height() / 2);
    painter.rotate(degrees);
    painter.drawImage(QRectF(QPointF(-source.width() / 2, -source.height() / 2), source), image);
    return canvas;
}

} // namespace kerav
