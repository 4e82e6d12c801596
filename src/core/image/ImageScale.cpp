/*
 * Cuts, fits and rounds pictures. Cropping copies pixels straight from the bitmap, while fitting
 * and rounding paint onto a new transparent canvas. The square crop only computes a rectangle and
 * relies on getSubImage for the bounds.
 */
#include "core/image/ImageScale.h"

#include "core/image/ImageCanvas.h"
#include "platform/ui/FixedColors.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>

namespace kerav {

QImage ImageScale::getSubImage(const QImage &image, const QRectF &rect)
{
    if (image.isNull() || rect.isEmpty())
        return {};
    // QRect's corner points are inclusive, hence the -1. A rectangle from 1.5 to 3.5 covers pixels
    // 1 to 3: floor gives 1, ceil gives 4, less one.
    const QRect whole(QPoint(qFloor(rect.left()), qFloor(rect.top())),
                      QPoint(qCeil(rect.right()) - 1, qCeil(rect.bottom()) - 1));
    const QRect part = whole.intersected(image.rect());
    if (part.isEmpty())
        return {};
    QImage sub = image.copy(part);
    // The copy inherits the source's pixel ratio; resetting it makes one pixel count as one point
    // for later measuring.
    sub.setDevicePixelRatio(1);
    return sub;
}

QImage ImageScale::getSquareImage(const QImage &image)
{
    const QSizeF size = ImageCanvas::pointSize(image);
    const qreal w = size.width();
    const qreal h = size.height();
    if (w > h)
        return getSubImage(image, QRectF((w - h) / 2, 0, h, h));
    return getSubImage(image, QRectF(0, (h - w) / 2, w, w));
}

QImage ImageScale::scaleToSize(const QImage &image, const QSizeF &size)
{
    if (image.isNull())
        return {};
    // Single precision as the picker's pictures have always been placed.
    const float a = float(size.width());
    const float b = float(size.height());
    const float W = float(image.width());
    const float H = float(image.height());
    const float s = std::min(a / W, b / H);
    // Truncation puts the margin on a whole pixel: 300 x 200 into 100 x 100 scales to about 100 x
    // 66.7, and half of the remaining 33.3 becomes 16.
    const float x = std::trunc((a - W * s) / 2);
    const float y = std::trunc((b - H * s) / 2);
    return ImageCanvas::draw(image, size, QRectF(x, y, W * s, H * s));
}

QImage ImageScale::roundedWithSize(const QImage &image, const QSizeF &size)
{
    if (image.isNull())
        return {};
    // Fractions are dropped here, unlike in ImageCanvas, which rounds up: 99.9 gives 99 pixels.
    const QSize pixels(int(std::trunc(size.width())), int(std::trunc(size.height())));
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(FixedColors::kClear);
    QPainter painter(&canvas);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(canvas.rect()), 3, 3);
    // The clip affects only later drawing, so it must precede drawImage; the corners outside it
    // keep the transparent fill.
    painter.setClipPath(clip);
    painter.drawImage(QRectF(canvas.rect()), image);
    return canvas;
}

} // namespace kerav
