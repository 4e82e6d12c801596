#include "core/Common.h"

#include "core/Globals.h"
#include "core/image/ImageCategory.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTransform>

namespace kerav {

namespace {
int textFlags(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::ByWordWrapping:
        return Qt::TextWordWrap;
    case LineBreakMode::ByCharWrapping:
        return Qt::TextWrapAnywhere;
    case LineBreakMode::ByClipping:
    case LineBreakMode::ByTruncatingHead:
    case LineBreakMode::ByTruncatingTail:
    case LineBreakMode::ByTruncatingMiddle:
        break;
    }
    // The truncating modes keep a paragraph on one line.
    return Qt::TextSingleLine;
}
} // namespace

QSizeF Common::getStringSize(const QString &text, const QFont &font, const QSizeF &bound)
{
    return getStringSize(text, font, bound, LineBreakMode::ByCharWrapping);
}

QSizeF Common::getStringSize(const QString &text, const QFont &font, const QSizeF &bound, LineBreakMode mode)
{
    if (text.isEmpty() || iOSPlatform == 6)
        return QSizeF(0, 0);
    const QFontMetricsF metrics(font);
    const QRectF rect = metrics.boundingRect(QRectF(QPointF(0, 0), bound), textFlags(mode), text);
    return QSizeF(qMin(rect.width(), bound.width()), qMin(rect.height(), bound.height()));
}

// Sizes are the phone's points, which are the window's pixels here.
QFont Common::fontWithName(const QString &name, double size)
{
    const int pixels = qMax(1, qRound(size));
    if (QFontDatabase::hasFamily(name)) {
        QFont font(name);
        font.setPixelSize(pixels);
        return font;
    }
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(pixels);
    font.setBold(name.contains(QLatin1String("medium"), Qt::CaseInsensitive));
    return font;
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
