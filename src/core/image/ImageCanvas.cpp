/*
 * Supplies the measuring, canvas creation, placement and drawing that the other image helpers
 * share. A caller measures the source with pointSize, may get a rectangle from aspectTarget, and
 * passes it to draw, which creates the canvas and paints. Failure travels as a null image.
 */
#include "core/image/ImageCanvas.h"

#include "platform/ui/FixedColors.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace kerav {

QSizeF ImageCanvas::pointSize(const QImage &image)
{
    if (image.isNull())
        return QSizeF(0, 0);
    return QSizeF(image.size()) / image.devicePixelRatio();
}

QSize ImageCanvas::pixelSize(const QSizeF &size)
{
    // Sizes that come out of float arithmetic (100.00001) must not gain a pixel.
    constexpr qreal slack = 1e-4;
    // 100.00001 gives 100, while 100.4 still gives 101.
    return QSize(qCeil(size.width() - slack), qCeil(size.height() - slack));
}

QImage ImageCanvas::create(const QSizeF &size)
{
    const QSize pixels = pixelSize(size);
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {};
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    if (canvas.isNull())
        return {};
    // A new QImage holds uninitialised memory, so the margins would show garbage without this.
    canvas.fill(FixedColors::kClear);
    return canvas;
}

QImage ImageCanvas::draw(const QImage &image, const QSizeF &size, const QRectF &target)
{
    if (image.isNull())
        return {};
    QImage canvas = create(size);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // What lies outside the canvas is clipped, which is how a fill target gets cropped.
    painter.drawImage(target, image);
    return canvas;
}

QRectF ImageCanvas::aspectTarget(const QSizeF &source, const QSizeF &size, bool fill)
{
    QRectF target(QPointF(0, 0), source);
    // An empty source leaves here, before it could become a divisor.
    if (source == size || source.isEmpty())
        return target;
    const qreal widthFactor = size.width() / source.width();
    const qreal heightFactor = size.height() / source.height();
    // For 400 x 200 on 100 x 100 the factors are 0.25 and 0.5. Fit takes 0.25: 100 x 50, moved
    // down by 25. Fill takes 0.5: 200 x 100, moved left to -50.
    const qreal s = fill ? std::max(widthFactor, heightFactor) : std::min(widthFactor, heightFactor);
    target.setSize(source * s);
    if (widthFactor == heightFactor)
        return target;
    // Scaled by the width's factor, the height overflows (fill) or falls
    // short (fit) of the canvas, and the other way round.
    if ((widthFactor > heightFactor) == fill)
        target.moveTop((size.height() - target.height()) / 2);
    else
        target.moveLeft((size.width() - target.width()) / 2);
    return target;
}

} // namespace kerav
