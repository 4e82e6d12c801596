#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace kerav {

// One picture chosen in the image picker: upright as its file says, with the
// file it came from (empty for a picture just taken with the camera).
class PickedImage
{
public:
    QImage image;
    QString path;
    bool fromCamera = false;
};

using PickedImageList = QList<PickedImage>;

} // namespace kerav
