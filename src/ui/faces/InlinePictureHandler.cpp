/*
 * Measures and paints the image objects of a text document in place of the layout's own handling.
 * install() registers one handler per document layout; the layout then asks intrinsicSize() for
 * the room a picture takes and hands drawObject() the rectangle it reserved. Both go through
 * sizeOf(), so the measured and the painted size agree.
 */
#include "ui/faces/InlinePictureHandler.h"

#include "core/text/SYTextAttachment.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>

namespace kerav {

namespace {
const char *const kInstalledProperty = "kerav_inline_pictures";

QImage pictureOf(QTextDocument *document, const QTextImageFormat &format)
{
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(format.name()));
    if (resource.typeId() == QMetaType::QPixmap)
        return resource.value<QPixmap>().toImage();
    return resource.value<QImage>();
}

// The picture's size in points and how far its bottom lies below the baseline.
QSizeF sizeOf(QTextDocument *document, const QTextImageFormat &format, double *drop)
{
    *drop = 0;
    // The y of the bounds points up from the baseline, so a negative y turns into a positive drop.
    if (auto attachment = SYTextAttachment::fromFormat(format); attachment && !attachment->bounds.isEmpty()) {
        *drop = -attachment->bounds.y();
        return attachment->bounds.size();
    }
    QSizeF size(format.width(), format.height());
    // A format without a usable width and height falls back to the picture's own size: 50 by 50
    // pixels at ratio 2 gives 25 by 25 points.
    if (size.width() <= 0 || size.height() <= 0) {
        const QImage image = pictureOf(document, format);
        size = QSizeF(image.size()) / image.devicePixelRatio();
    }
    return size;
}
} // namespace

void InlinePictureHandler::install(QTextDocument *document)
{
    QAbstractTextDocumentLayout *layout = document ? document->documentLayout() : nullptr;
    // The mark sits on the layout, not the document, so a document given a new layout can be
    // installed again. The layout is also the handler's parent and frees it.
    if (!layout || layout->property(kInstalledProperty).toBool())
        return;
    layout->setProperty(kInstalledProperty, true);
    layout->registerHandler(QTextFormat::ImageObject, new InlinePictureHandler(layout));
}

// The layout sets an inline object on the baseline and gives it no descent:
// the answer is the part above the baseline, and the drawing reaches below.
QSizeF InlinePictureHandler::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    double drop = 0;
    const QSizeF size = sizeOf(document, format.toImageFormat(), &drop);
    return QSizeF(size.width(), qMax(0.0, size.height() - drop));
}

void InlinePictureHandler::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int,
                                      const QTextFormat &format)
{
    const QTextImageFormat imageFormat = format.toImageFormat();
    double drop = 0;
    const QSizeF size = sizeOf(document, imageFormat, &drop);
    const QImage image = pictureOf(document, imageFormat);
    if (image.isNull() || size.isEmpty())
        return;
    // With bounds (0, -5, 25, 25) the layout reserved 20 points of height, so the target starts 20
    // above rect.bottom() and ends 5 below it.
    const QRectF target(rect.left(), rect.bottom() + drop - size.height(), size.width(), size.height());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
    painter->restore();
}

} // namespace kerav
