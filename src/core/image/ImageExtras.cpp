/*
 * Covers a canvas of the requested size with the picture, letting ImageCanvas compute the overflow
 * and clip it.
 */
#include "core/image/ImageExtras.h"

#include "core/Log.h"
#include "core/image/ImageCanvas.h"

namespace kerav {

QImage ImageExtras::imageByScalingAndCroppingForSize(const QImage &image, const QSizeF &size)
{
    const QSizeF source = ImageCanvas::pointSize(image);
    const QImage canvas = source.isEmpty()
                              ? QImage()
                              : ImageCanvas::draw(image, size, ImageCanvas::aspectTarget(source, size, true));
    // A null picture, an empty size and a failed allocation all end here, with one warning.
    if (canvas.isNull())
        qCWarning(lcCore) << "could not scale image";
    return canvas;
}

} // namespace kerav
