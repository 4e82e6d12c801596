#pragma once

#include "core/image/ImageCSExtensions.h"

#include <QColor>
#include <QImage>

namespace kerav {

// Pictures made, checked and turned for the screens and uploads.
namespace Common {

QImage getImageWithColor(const QColor &color);
bool isImageValid(const QImage &image);
// An upright copy, at most 1024 pixels on its longer side.
QImage rotateImage(const QImage &bitmap, ImageOrientation orientation);
QImage grayImage(const QImage &image);

} // namespace Common

} // namespace kerav
