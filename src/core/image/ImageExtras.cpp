#include "core/image/ImageExtras.h"

#include "core/Log.h"
#include "core/image/ImageCanvas.h"

#include <QPainter>

#include <algorithm>

namespace kerav {

QImage ImageExtras::imageByScalingAndCroppingForSize(const QImage &image, const QSizeF &size)
{
    const QSizeF source = ImageCanvas::pointSize(image);
    QImage canvas = image.isNull() || source.isEmpty() ? QImage() : ImageCanvas::create(size);
    if (canvas.isNull()) {
        qCWarning(lcCore) << "could not scale image";
        return {};
    }
    QRectF target(QPointF(0, 0), source);
    if (source != size) {
        const qreal widthFactor = size.width() / source.width();
        const qreal heightFactor = size.height() / source.height();
        const qreal s = std::max(widthFactor, heightFactor);
        target.setSize(source * s);
        if (widthFactor > heightFactor)
            target.moveTop((size.height() - target.height()) / 2);
        else if (widthFactor < heightFactor)
            target.moveLeft((size.width() - target.width()) / 2);
    }
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    return canvas;
}

} // namespace kerav
