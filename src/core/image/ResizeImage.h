#pragma once

#include <QImage>
#include <QSizeF>

namespace kerav {

class ResizeImage
{
public:
    // The picture stretched into the size (aspect not kept); null for a null
    // picture or an empty size.
    static QImage imageWithImage(const QImage &image, const QSizeF &size);
};

} // namespace kerav
