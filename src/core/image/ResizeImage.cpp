/*
 * Stretches a picture by drawing it into a target that covers the whole canvas.
 */
#include "core/image/ResizeImage.h"

#include "core/image/ImageCanvas.h"

namespace kerav {

QImage ResizeImage::imageWithImage(const QImage &image, const QSizeF &size)
{
    return ImageCanvas::draw(image, size, QRectF(QPointF(0, 0), size));
}

} // namespace kerav
