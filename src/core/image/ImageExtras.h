#pragma once

#include <QImage>
#include <QSizeF>

namespace kerav {

class ImageExtras
{
public:
    // Fill and crop: the picture scaled to cover the size, centred along the
    // side that overflows; a picture of the same size is drawn as it is.
    static QImage imageByScalingAndCroppingForSize(const QImage &image, const QSizeF &size);
};

} // namespace kerav
