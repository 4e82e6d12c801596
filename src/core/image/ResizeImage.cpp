#include "core/image/ResizeImage.h"

#include "core/image/ImageCanvas.h"

#include <QPainter>

namespace kerav {

QImage ResizeImage::imageWithImage(const QImage &image, const QSizeF &size)
{
    if (image.isNull())
        return {};
    QImage canvas = ImageCanvas::create(size);
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    return canvas;
}

} // namespace kerav
