#pragma once

#include "core/image/StretchableImage.h"

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace kerav {

// Pictures made from a colour, read from the app's resources or the photo
// library, made stretchable or blurred. The picture of the screen is the ui
// library's (ui/views/ImageCategoryScreenshot.h).
namespace ImageCategory {

// A 1 x 1 picture filled with the colour.
QImage imageWithColor(const QColor &color);
// A picture of the size filled with the colour.
QImage imageWithColor(const QColor &color, const QSizeF &size);
// The picture file of that name among the app's resources; null when missing.
QImage newImageFromResource(const QString &name);
// The named picture (of the image registry) stretchable between caps at
// half its width and half its height; null for no name.
StretchableImage streImageNamed(const QString &name);
// The same with the given left and top caps, in points.
StretchableImage streImageNamed(const QString &name, int capX, int capY);
// The photo library's picture at that path at full resolution, turned
// upright as its orientation says; null when it cannot be read. A decode of
// the user's own file: on a decoder's thread only (ImageDecode::run).
QImage fullResolutionImageFromALAsset(const QString &asset);
// A box blur of the bitmap (box of trunc(amount * 40) pixels, 20 for an
// amount outside 0..1, always odd) with its edges extended, without alpha.
// The input itself when it cannot be blurred.
QImage blurredImage(const QImage &image, qreal amount);

} // namespace ImageCategory

} // namespace kerav
