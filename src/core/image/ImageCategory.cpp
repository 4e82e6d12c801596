/*
 * Produces pictures from colours, resources, the image registry and user files, and blurs them.
 * The blur runs one box filter along the rows and then along the columns, which together average a
 * square around each pixel. Missing names give null results, whereas a failed blur gives back its
 * input.
 */
#include "core/image/ImageCategory.h"

#include "core/image/ImageCanvas.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/ImageRegistry.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kerav {

namespace {

// One pass of a box filter of odd width `box` along rows (or columns) of a
// 32-bit bitmap; pixels past the edges repeat the edge pixel.
void boxPass(const QImage &source, QImage &target, int box, bool alongRows)
{
    // Both bitmaps must have the same size and a 32-bit format, since pixels are read and written
    // as whole quint32 values.
    const int w = source.width();
    const int h = source.height();
    const int lines = alongRows ? h : w;
    const int length = alongRows ? w : h;
    const int half = box / 2;
    // Each line is copied before it is filtered, so columns are also read from contiguous memory.
    std::vector<quint32> line(static_cast<size_t>(length));
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < length; ++i)
            line[size_t(i)] = alongRows ? reinterpret_cast<const quint32 *>(source.constScanLine(l))[i]
                                        : reinterpret_cast<const quint32 *>(source.constScanLine(i))[l];
        auto at = [&](int i) { return line[size_t(std::clamp(i, 0, length - 1))]; };
        quint32 sum[4] = {0, 0, 0, 0};
        // The window starts centred on pixel 0; its left half lies outside and counts that pixel
        // again for each missing one.
        for (int k = -half; k <= half; ++k) {
            const quint32 p = at(k);
            for (int c = 0; c < 4; ++c)
                sum[c] += (p >> (8 * c)) & 0xFF;
        }
        for (int i = 0; i < length; ++i) {
            quint32 out = 0;
            // Adding half the box rounds to nearest. The result stays within a byte: with a box of
            // 21, a full channel gives (5355 + 10) / 21 = 255.
            for (int c = 0; c < 4; ++c)
                out |= ((sum[c] + quint32(half)) / quint32(box)) << (8 * c);
            if (alongRows)
                reinterpret_cast<quint32 *>(target.scanLine(l))[i] = out;
            else
                reinterpret_cast<quint32 *>(target.scanLine(i))[l] = out;
            // The window slides by one pixel, dropping one value and adding one, so the cost per
            // pixel does not grow with the box.
            const quint32 leaving = at(i - half);
            const quint32 entering = at(i + half + 1);
            // Adding before subtracting keeps the unsigned sum from passing below zero.
            for (int c = 0; c < 4; ++c)
                sum[c] = sum[c] + ((entering >> (8 * c)) & 0xFF) - ((leaving >> (8 * c)) & 0xFF);
        }
    }
}

} // namespace

QImage ImageCategory::imageWithColor(const QColor &color)
{
    return imageWithColor(color, QSizeF(1, 1));
}

QImage ImageCategory::imageWithColor(const QColor &color, const QSizeF &size)
{
    QImage canvas = ImageCanvas::create(size);
    if (!canvas.isNull())
        canvas.fill(color);
    return canvas;
}

QImage ImageCategory::newImageFromResource(const QString &name)
{
    if (name.isEmpty())
        return {};
    return QImage(QStringLiteral(":/") + name);
}

StretchableImage ImageCategory::streImageNamed(const QString &name)
{
    if (name.isEmpty())
        return {};
    const QPixmap image = ImageRegistry::image(name);
    const QSizeF points = image.deviceIndependentSize();
    // Odd sizes round down: a picture 25 points wide gets a left cap of 12.
    return {image, int(points.width() / 2), int(points.height() / 2)};
}

StretchableImage ImageCategory::streImageNamed(const QString &name, int capX, int capY)
{
    if (name.isEmpty())
        return {};
    return {ImageRegistry::image(name), capX, capY};
}

QImage ImageCategory::fullResolutionImageFromALAsset(const QString &asset)
{
    if (asset.isEmpty())
        return {};
    return ImageDecode::decodeOwnFile(asset, {});
}

QImage ImageCategory::blurredImage(const QImage &image, qreal amount)
{
    if (image.isNull())
        return image;
    // An amount of 0.5 gives 20 and then 21, since the lowest bit is set to give the window a
    // centre pixel. Zero gives a box of 1, which averages nothing.
    int box = amount < 0 || amount > 1 ? 20 : int(std::trunc(amount * 40));
    box |= 1;
    // Premultiplied channels blur without dark fringes at transparent edges.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage across(source.size(), source.format());
    QImage down(source.size(), source.format());
    if (source.isNull() || across.isNull() || down.isNull())
        return image;
    // The column pass has to read the result of the row pass; fed with the source, it would blur
    // in one direction only.
    boxPass(source, across, box, true);
    boxPass(across, down, box, false);
    QImage result = down.convertToFormat(QImage::Format_RGB32);
    // The working bitmaps were created with a ratio of 1, so the point size would change without
    // this.
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

} // namespace kerav
