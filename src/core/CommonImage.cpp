/*
 * Produces, checks and shrinks pictures, passing video frames and colour fills on to
 * VideoFrameReader and ImageCategory; the given image is never changed.
 */
#include "core/CommonImage.h"

#include "core/image/ImageCategory.h"
#include "core/video/VideoFrameReader.h"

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

QImage Common::rotateImage(const QImage &bitmap)
{
    // Pictures are decoded upright already; what is left is the cap.
    constexpr int kMaxSide = 1024;
    if (bitmap.isNull())
        return QImage();
    const int longer = qMax(bitmap.width(), bitmap.height());
    if (longer <= kMaxSide)
        return bitmap;
    // One ratio for both sides keeps the shape, so the aspect mode can be ignored: 4000 x 3000
    // gives 0.256 and becomes 1024 x 768.
    const double ratio = double(kMaxSide) / longer;
    return bitmap.scaled(qRound(bitmap.width() * ratio), qRound(bitmap.height() * ratio),
                         Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage Common::grayImage(const QImage &image)
{
    if (image.isNull())
        return QImage();
    // This format has no alpha channel, so transparency is lost.
    return image.convertToFormat(QImage::Format_Grayscale8);
}

} // namespace kerav
