#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace kerav {

// Pictures made, checked and turned for the screens and uploads.
namespace Common {

QImage getImageWithColor(const QColor &color);
bool isImageValid(const QImage &image);
// The picture (decoded upright already, ImageDecode) at most 1024 pixels on
// its longer side.
QImage rotateImage(const QImage &bitmap);
QImage grayImage(const QImage &image);
// The frame at 1/60 second of a video file or address, upright; null when
// none can be read.
QImage getThumbnailFromVideo(const QString &videoAddress);

} // namespace Common

} // namespace kerav
