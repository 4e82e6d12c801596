#include "core/CommonImage.h"

#include "core/image/ImageCategory.h"
#include "core/video/VideoFrameReader.h"

#include <QTransform>

namespace kerav {

QImage Common::getThumbnailFromVideo(const QString &videoAddress)
{
    return VideoFrameReader::frameAt(videoAddress, 1.0 / 60);
}

QImage Common::getImageWithColor(const QColor &color)
{
    return ImageCategory::imageWithColor(color);
}

bool Common::isImageValid(const QImage &image)
{
    return !image.isNull();
}

QImage Common::rotateImage(const QImage &bitmap, ImageOrientation orientation)
{
    if (bitmap.isNull())
        return QImage();
    constexpr int kMaxSide = 1024;
    QImage scaled = bitmap;
    const int longer = qMax(bitmap.width(), bitmap.height());
    if (bitmap.width() > kMaxSide || bitmap.height() > kMaxSide) {
        const double ratio = double(kMaxSide) / longer;
        scaled = bitmap.scaled(qRound(bitmap.width() * ratio), qRound(bitmap.height() * ratio),
                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QTransform turn;
    switch (orientation) {
    case ImageOrientation::Up:
        return scaled;
    case ImageOrientation::Down:
        turn.rotate(180);
        break;
    case ImageOrientation::Left:
        turn.rotate(270);
        break;
    case ImageOrientation::Right:
    case ImageOrientation::UpMirrored:
    case ImageOrientation::DownMirrored:
    case ImageOrientation::LeftMirrored:
    case ImageOrientation::RightMirrored:
        turn.rotate(90);
        break;
    }
    return scaled.transformed(turn, Qt::SmoothTransformation);
}

QImage Common::grayImage(const QImage &image)
{
    if (image.isNull())
        return QImage();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace kerav
