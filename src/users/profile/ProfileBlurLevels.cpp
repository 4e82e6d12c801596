/*
 * Makes the blurred, tinted copies of a cover picture, one for each level. make limits the width
 * and calls blurred for each radius; blurred unpacks the pixels into integers, smooths rows and
 * then columns, and packs them again with more saturation and the tint. Columns are handled by
 * transposing the picture, so one row filter serves both directions.
 */
#include "users/profile/ProfileBlurLevels.h"

#include <algorithm>
#include <vector>

namespace kerav {

namespace {

// Covers are shown at most 320 points wide: blurring more pixels than two
// per point only costs time.
constexpr int kMaxWidth = 640;

// One horizontal pass of a box of half-width r over every row, in place.
void boxRows(std::vector<int> &channels, int width, int height, int r)
{
    // Results wait here because the sum still has to subtract original values to the left of x.
    std::vector<int> line(size_t(width) * 4);
    const int span = 2 * r + 1;
    for (int y = 0; y < height; ++y) {
        int *row = channels.data() + size_t(y) * width * 4;
        for (int c = 0; c < 4; ++c) {
            long sum = 0;
            for (int i = -r; i <= r; ++i)
                sum += row[std::clamp(i, 0, width - 1) * 4 + c];
            for (int x = 0; x < width; ++x) {
                line[size_t(x) * 4 + c] = int(sum / span);
                sum += row[std::min(x + r + 1, width - 1) * 4 + c];
                sum -= row[std::max(x - r, 0) * 4 + c];
            }
        }
        std::copy(line.begin(), line.end(), row);
    }
}

// width and height describe the input; the output has them swapped. In a picture 3 wide and 2
// high, the pixel at x 1, y 0 moves from index 1 to index 2.
std::vector<int> transpose(const std::vector<int> &channels, int width, int height)
{
    std::vector<int> out(channels.size());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 4; ++c)
                out[(size_t(x) * height + y) * 4 + c] = channels[(size_t(y) * width + x) * 4 + c];
    return out;
}

} // namespace

QHash<int, QImage> ProfileBlurLevels::make(const QImage &original)
{
    QHash<int, QImage> levels;
    // A null picture gives an empty hash, so a caller cannot count on a level being there.
    if (original.isNull())
        return levels;
    QImage source =
        original.width() > kMaxWidth ? original.scaledToWidth(kMaxWidth, Qt::SmoothTransformation) : original;
    // A light veil over the blurred cover, as the design draws it in both
    // skins: the cover is a photo.
    const QColor kVeil(255, 255, 255, 51);
    for (int level = 0; level < kLevelCount; ++level)
        levels.insert(level, blurred(source, 3 * level, kVeil, 1.5));
    return levels;
}

QImage ProfileBlurLevels::blurred(const QImage &image, int radius, const QColor &tint, double saturation)
{
    // This format stores 32-bit pixels with colour not multiplied by alpha, which the QRgb reads
    // and writes below rely on.
    QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    if (width == 0 || height == 0)
        return rgb;
    std::vector<int> channels(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            int *p = &channels[(size_t(y) * width + x) * 4];
            p[0] = qRed(line[x]);
            p[1] = qGreen(line[x]);
            p[2] = qBlue(line[x]);
            p[3] = qAlpha(line[x]);
        }
    }
    if (radius > 0) {
        // Three box passes each way come close to a Gaussian of that radius.
        const int half = std::max(1, radius / 2);
        for (int pass = 0; pass < 3; ++pass)
            boxRows(channels, width, height, half);
        channels = transpose(channels, width, height);
        // The picture now lies on its side, so height is passed as the row length.
        for (int pass = 0; pass < 3; ++pass)
            boxRows(channels, height, width, half);
        channels = transpose(channels, height, width);
    }
    const double alpha = tint.alphaF();
    QImage out(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int *p = &channels[(size_t(y) * width + x) * 4];
            const double gray = 0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2];
            int rgbOut[3];
            const int tints[3] = {tint.red(), tint.green(), tint.blue()};
            for (int c = 0; c < 3; ++c) {
                // Moves each channel away from the pixel's gray. With factor 1.5, (200, 100, 100)
                // has gray 121.26 and red becomes 239.37; a white tint at 0.2 then gives 242. The
                // clamp catches strong colours: pure red would reach about 355.
                const double saturated = std::clamp(gray + (p[c] - gray) * saturation, 0.0, 255.0);
                rgbOut[c] = int(saturated * (1 - alpha) + tints[c] * alpha + 0.5);
            }
            line[x] = qRgba(rgbOut[0], rgbOut[1], rgbOut[2], p[3]);
        }
    }
    return out;
}

} // namespace kerav
