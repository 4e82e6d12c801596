/*
 * Carries an attachment's two texts and its baseline offset through a document as custom
 * properties of an image format, and rebuilds the attachment from them. The picture itself does
 * not travel, so a rebuilt attachment has a null image.
 */
#include "core/text/SYTextAttachment.h"

namespace kerav {

namespace {
constexpr int kFaceProperty = QTextFormat::UserProperty + 1;
constexpr int kImagePathProperty = QTextFormat::UserProperty + 2;
constexpr int kMarkerProperty = QTextFormat::UserProperty + 3;
constexpr int kBaselineOffsetProperty = QTextFormat::UserProperty + 4;
} // namespace

QTextImageFormat SYTextAttachment::toFormat(const QString &name) const
{
    QTextImageFormat format;
    format.setName(name);
    if (!bounds.isEmpty()) {
        format.setWidth(bounds.width());
        format.setHeight(bounds.height());
        // Written only for non-empty bounds; its presence is what makes fromFormat restore them.
        format.setProperty(kBaselineOffsetProperty, bounds.y());
    } else if (!image.isNull()) {
        // Pixels become points here: 40 pixels at a ratio of 2 give a width of 20.
        format.setWidth(image.width() / image.devicePixelRatio());
        format.setHeight(image.height() / image.devicePixelRatio());
    }
    format.setProperty(kMarkerProperty, true);
    format.setProperty(kFaceProperty, strFaceCHS);
    format.setProperty(kImagePathProperty, strImagePath);
    return format;
}

std::shared_ptr<SYTextAttachment> SYTextAttachment::fromFormat(const QTextFormat &format)
{
    // The marker tells these pictures from other images in the text.
    if (!format.isImageFormat() || !format.boolProperty(kMarkerProperty))
        return nullptr;
    auto attachment = std::make_shared<SYTextAttachment>();
    attachment->strFaceCHS = format.stringProperty(kFaceProperty);
    attachment->strImagePath = format.stringProperty(kImagePathProperty);
    if (format.hasProperty(kBaselineOffsetProperty)) {
        const QTextImageFormat image = format.toImageFormat();
        attachment->bounds =
            QRectF(0, format.doubleProperty(kBaselineOffsetProperty), image.width(), image.height());
    }
    return attachment;
}

} // namespace kerav
