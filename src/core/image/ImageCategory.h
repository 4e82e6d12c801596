#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <QString>

namespace kerav {

// Pictures made from a colour, read from the app's resources, blurred, or
// taken of the screen.
class ImageCategory
{
public:
    // A 1 x 1 picture filled with the colour.
    static QImage imageWithColor(const QColor &color);
    // A picture of the size filled with the colour.
    static QImage imageWithColor(const QColor &color, const QSizeF &size);
    // The picture file of that name among the app's resources; null when missing.
    static QImage newImageFromResource(const QString &name);
    // A box blur of the bitmap (box of trunc(amount * 40) pixels, 20 for an
    // amount outside 0..1, always odd) with its edges extended, without alpha.
    // The input itself when it cannot be blurred.
    static QImage blurredImage(const QImage &image, qreal amount);
    // The primary screen as shown, at the screen's scale; null when the
    // platform cannot grab it.
    static QImage screenshot();
};

} // namespace kerav
