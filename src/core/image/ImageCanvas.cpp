#include "core/image/ImageCanvas.h"

#include <QtMath>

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
    canvas.fill(Qt::transparent);
    return canvas;
}

} // namespace kerav
