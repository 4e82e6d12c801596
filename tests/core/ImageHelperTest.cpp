/*
 * Checks the picture helpers by drawing small two-coloured images, passing them through scaling,
 * cropping, rounding, rotation, blur and decoding, and reading back single pixels. The seam
 * between red and blue shows where the source landed, and alpha shows which part of the canvas was
 * left uncovered. Several helpers overlap, so some tests run the same input through two of them
 * and expect the same result. The last test covers colours parsed from hex text.
 */
#include "core/image/ColorSNFoundation.h"
#include "core/image/ImageCSExtensions.h"
#include "core/image/ImageCategory.h"
#include "core/image/ImageExtras.h"
#include "core/image/ImageScale.h"
#include "core/image/ResizeImage.h"
#include "platform/AppFolders.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "support/Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QtMath>

#include <gtest/gtest.h>

#include <future>
#include <memory>

using namespace kerav;

namespace {

// qRgb sets alpha to 255, so these compare directly with what colourAt returns.
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

// Left half red, right half blue, opaque.
QImage halves(int w, int h)
{
    // A new QImage holds uninitialised pixels, so the two fills must cover it fully. The second
    // takes w - w / 2 for odd widths: 5 gives 2 red and 3 blue columns.
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.fillRect(0, 0, w / 2, h, kRed);
    painter.fillRect(w / 2, 0, w - w / 2, h, kBlue);
    return image;
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// Alpha is forced to opaque so that a comparison concerns the colour alone; coverage is checked
// separately with alphaAt.
QRgb colourAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

} // namespace

// The smaller of the two ratios is used: min(40 / 100, 40 / 50) is 0.4, giving 40 x 20 and a
// margin of (40 - 20) / 2 = 10 above and below.
TEST(ImageScaleTest, ScaleToSizeFitsAndCentres)
{
    const QImage fitted = ImageScale::scaleToSize(halves(100, 50), QSizeF(40, 40));
    ASSERT_EQ(fitted.size(), QSize(40, 40));
    // The picture is 40 x 20 at y 10; the margins stay transparent.
    EXPECT_EQ(alphaAt(fitted, 20, 9), 0);
    EXPECT_EQ(alphaAt(fitted, 20, 10), 255);
    EXPECT_EQ(alphaAt(fitted, 20, 29), 255);
    EXPECT_EQ(alphaAt(fitted, 20, 30), 0);
    // Colours are sampled well away from the seam at x 20, where smoothing may mix red and blue.
    EXPECT_EQ(colourAt(fitted, 5, 20), kRed);
    EXPECT_EQ(colourAt(fitted, 35, 20), kBlue);

    // Enlarged as well: 10 x 20 into 40 x 40 is 20 x 40 at x 10.
    const QImage enlarged = ImageScale::scaleToSize(halves(10, 20), QSizeF(40, 40));
    EXPECT_EQ(alphaAt(enlarged, 9, 20), 0);
    EXPECT_EQ(alphaAt(enlarged, 10, 20), 255);
    EXPECT_EQ(alphaAt(enlarged, 29, 20), 255);
    EXPECT_EQ(alphaAt(enlarged, 30, 20), 0);
}

// Width and height scale independently, by 0.3 and 1.2, so the seam moves to x 15 and no margin
// remains.
TEST(ImageScaleTest, StretchFillsTheWholeSize)
{
    const QImage stretched = ResizeImage::imageWithImage(halves(100, 50), QSizeF(30, 60));
    ASSERT_EQ(stretched.size(), QSize(30, 60));
    EXPECT_EQ(colourAt(stretched, 2, 58), kRed);
    EXPECT_EQ(colourAt(stretched, 28, 1), kBlue);
    EXPECT_EQ(alphaAt(stretched, 0, 0), 255);
    EXPECT_EQ(ImageCSExtensions::imageByScalingToSize23(halves(100, 50), QSizeF(30, 60)), stretched);
    // A null source or a zero side gives a null image, not an empty canvas.
    EXPECT_TRUE(ResizeImage::imageWithImage(QImage(), QSizeF(3, 3)).isNull());
    EXPECT_TRUE(ResizeImage::imageWithImage(halves(4, 4), QSizeF(0, 3)).isNull());
}

TEST(ImageScaleTest, SubImagesAreCutInBitmapPixels)
{
    const QImage source = halves(100, 50);
    const QImage part = ImageScale::getSubImage(source, QRectF(40, 5, 20, 10));
    ASSERT_EQ(part.size(), QSize(20, 10));
    // The cut starts at x 40 and the seam is at 50, so column 10 of the part is the first blue
    // one.
    EXPECT_EQ(colourAt(part, 9, 0), kRed);
    EXPECT_EQ(colourAt(part, 10, 0), kBlue);
    // Fractional rectangles widen to whole pixels; overhangs are cut off.
    EXPECT_EQ(ImageScale::getSubImage(source, QRectF(0.5, 0.5, 1, 1)).size(), QSize(2, 2));
    // Only 10 columns and 10 rows remain beyond (90, 40). A rectangle wholly outside, as in the
    // next check, gives a null image.
    EXPECT_EQ(ImageScale::getSubImage(source, QRectF(90, 40, 50, 50)).size(), QSize(10, 10));
    EXPECT_TRUE(ImageScale::getSubImage(source, QRectF(200, 0, 5, 5)).isNull());
    EXPECT_EQ(ImageCSExtensions::imageAtRect(source, QRectF(40, 5, 20, 10)), part);

    // A source with two pixels a point: the rectangle is still read in pixels.
    QImage retina = halves(100, 50);
    // Read in points, the 60 wide rectangle would mean 120 pixels and be cut to 100.
    retina.setDevicePixelRatio(2);
    EXPECT_EQ(ImageScale::getSubImage(retina, QRectF(0, 0, 60, 10)).size(), QSize(60, 10));
}

// The side is the shorter edge and the rest is trimmed equally: (100 - 50) / 2 = 25 columns go on
// the left, which brings the seam from 50 to 25.
TEST(ImageScaleTest, SquareIsTheCentredPart)
{
    const QImage wide = ImageScale::getSquareImage(halves(100, 50));
    ASSERT_EQ(wide.size(), QSize(50, 50));
    EXPECT_EQ(colourAt(wide, 24, 0), kRed);
    EXPECT_EQ(colourAt(wide, 25, 0), kBlue);

    QImage tall(20, 60, QImage::Format_ARGB32_Premultiplied);
    tall.fill(Qt::black);
    // The temporary painter ends with this statement, so the image is no longer being painted when
    // it is read below. The white band covers rows 20 to 39, exactly the centred square.
    QPainter(&tall).fillRect(0, 20, 20, 20, Qt::white);
    const QImage square = ImageScale::getSquareImage(tall);
    ASSERT_EQ(square.size(), QSize(20, 20));
    EXPECT_EQ(colourAt(square, 0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(colourAt(square, 19, 19), qRgb(255, 255, 255));
}

// Sizes lose their fraction: 80.7 x 80.2 becomes 80 x 80, and 0.9 becomes 0, which gives a null
// image. The source is enlarged eight times, so its seam lies at x 40.
TEST(ImageScaleTest, RoundedIsTruncatedAndClippedAtTheCorners)
{
    const QImage rounded = ImageScale::roundedWithSize(halves(10, 10), QSizeF(80.7, 80.2));
    ASSERT_EQ(rounded.size(), QSize(80, 80));
    // The corner pixels lie (almost) outside the 3-pixel arc.
    EXPECT_LT(alphaAt(rounded, 0, 0), 32);
    EXPECT_LT(alphaAt(rounded, 79, 79), 32);
    // Just inside the arc and along the straight edges the picture must stay fully opaque.
    EXPECT_EQ(alphaAt(rounded, 3, 3), 255);
    EXPECT_EQ(alphaAt(rounded, 40, 0), 255);
    EXPECT_EQ(colourAt(rounded, 10, 40), kRed);
    EXPECT_EQ(colourAt(rounded, 70, 40), kBlue);
    EXPECT_TRUE(ImageScale::roundedWithSize(halves(10, 10), QSizeF(0.9, 5)).isNull());
}

// Without a size the picture is a single pixel. A resource that cannot be found gives a null
// image.
TEST(ImageCategoryTest, ColourPictures)
{
    const QImage dot = ImageCategory::imageWithColor(QColor(10, 20, 30));
    ASSERT_EQ(dot.size(), QSize(1, 1));
    EXPECT_EQ(dot.pixel(0, 0), qRgb(10, 20, 30));
    const QImage patch = ImageCategory::imageWithColor(QColor(Qt::green), QSizeF(3, 2));
    ASSERT_EQ(patch.size(), QSize(3, 2));
    EXPECT_EQ(patch.pixel(2, 1), qRgb(0, 255, 0));
    EXPECT_TRUE(ImageCategory::newImageFromResource(QStringLiteral("no/such.png")).isNull());
}

// Here the larger ratio wins, max(0.4, 0.8) = 0.8, so nothing is left transparent. The seam lands
// at 50 * 0.8 - 20 = 20, and the samples at 18 and 21 keep clear of pixels that may be blended.
TEST(ImageExtrasTest, FillAndCropCoversTheSize)
{
    // 100 x 50 into 40 x 40: drawn 80 x 40 at x -20, so the middle shows.
    for (const QImage &filled :
         {ImageExtras::imageByScalingAndCroppingForSize(halves(100, 50), QSizeF(40, 40)),
          ImageCSExtensions::imageByScalingProportionallyToMinimumSize(halves(100, 50), QSizeF(40, 40))}) {
        ASSERT_EQ(filled.size(), QSize(40, 40));
        EXPECT_EQ(alphaAt(filled, 0, 0), 255);
        EXPECT_EQ(alphaAt(filled, 39, 39), 255);
        EXPECT_EQ(colourAt(filled, 18, 20), kRed);
        EXPECT_EQ(colourAt(filled, 21, 20), kBlue);
    }
    const QImage same = ImageExtras::imageByScalingAndCroppingForSize(halves(8, 8), QSizeF(8, 8));
    // Both sides are brought to one format, so that the comparison concerns pixels and not the
    // format the helper returns.
    EXPECT_EQ(same.convertToFormat(QImage::Format_ARGB32),
              halves(8, 8).convertToFormat(QImage::Format_ARGB32));
    EXPECT_TRUE(ImageExtras::imageByScalingAndCroppingForSize(QImage(), QSizeF(8, 8)).isNull());
}

// Three ways of fitting differ in their canvas: imageByScalingProportionallyToSize and resizeImage
// centre the picture on the full requested size, while imageByScalingToSize returns just the
// reduced picture without margins.
TEST(ImageCSExtensionsTest, ProportionalFitAndReduction)
{
    const QImage fitted =
        ImageCSExtensions::imageByScalingProportionallyToSize(halves(100, 50), QSizeF(40, 40));
    ASSERT_EQ(fitted.size(), QSize(40, 40));
    EXPECT_EQ(alphaAt(fitted, 20, 9), 0);
    EXPECT_EQ(alphaAt(fitted, 20, 10), 255);
    EXPECT_EQ(alphaAt(fitted, 20, 30), 0);

    const QImage source = halves(100, 50);
    // A picture that already fits comes back as it is.
    EXPECT_EQ(ImageCSExtensions::imageByScalingToSize(source, QSizeF(100, 50)).cacheKey(), source.cacheKey());
    // The factor is the smaller ratio again: 200 x 400 into 100 x 100 takes 0.25 and gives 50 x
    // 100. For 200 x 100 into 300 x 50 the width already fits, but the height still forces 0.5.
    EXPECT_EQ(ImageCSExtensions::imageByScalingToSize(source, QSizeF(40, 40)).size(), QSize(40, 20));
    EXPECT_EQ(ImageCSExtensions::imageByScalingToSize(halves(200, 400), QSizeF(100, 100)).size(),
              QSize(50, 100));
    EXPECT_EQ(ImageCSExtensions::imageByScalingToSize(halves(200, 100), QSizeF(300, 50)).size(),
              QSize(100, 50));

    // The number is the side of a square box. When the longer edge is not above it, the source
    // itself comes back; equal cache keys show that the pixels are shared and not redrawn.
    EXPECT_EQ(ImageCSExtensions::resizeImage(source, 100).cacheKey(), source.cacheKey());
    EXPECT_EQ(ImageCSExtensions::resizeImage(source, 500).cacheKey(), source.cacheKey());
    const QImage boxed = ImageCSExtensions::resizeImage(source, 40);
    ASSERT_EQ(boxed.size(), QSize(40, 40));
    EXPECT_EQ(alphaAt(boxed, 20, 9), 0);
    EXPECT_EQ(alphaAt(boxed, 20, 10), 255);
    EXPECT_EQ(alphaAt(boxed, 20, 29), 255);
    EXPECT_EQ(alphaAt(boxed, 20, 30), 0);
}

// The canvas grows to hold the turned picture. For 10 x 10 at 45 degrees the box is 10 * (cos 45 +
// sin 45), about 14.14, rounded up to 15, and its corners stay transparent.
TEST(ImageCSExtensionsTest, RotationUsesTheBoundingBox)
{
    const QImage turned = ImageCSExtensions::imageRotatedByDegrees(halves(100, 50), 90);
    ASSERT_EQ(turned.size(), QSize(50, 100));
    // Clockwise: the left half goes to the top.
    EXPECT_EQ(colourAt(turned, 25, 10), kRed);
    EXPECT_EQ(colourAt(turned, 25, 90), kBlue);
    EXPECT_EQ(ImageCSExtensions::imageRotatedByRadians(halves(100, 50), M_PI / 2).size(), QSize(50, 100));
    const QImage diagonal = ImageCSExtensions::imageRotatedByDegrees(halves(10, 10), 45);
    EXPECT_EQ(diagonal.size(), QSize(15, 15));
    EXPECT_EQ(alphaAt(diagonal, 0, 0), 0);
}

// A box of 5 centred on x 10 reaches 8 to 12, so each of these gets 255 / 5 = 51 and the
// neighbours get nothing. With a box of 21, pixel 0 reaches exactly to x 10 and gets 255 / 21,
// rounded to 12.
TEST(ImageCategoryTest, BlurSpreadsOverAnOddBox)
{
    // One row is enough: with extended edges, averaging down the column meets the same value each
    // time and leaves the result of the row unchanged.
    QImage line(21, 1, QImage::Format_RGB32);
    line.fill(Qt::black);
    line.setPixel(10, 0, qRgb(255, 255, 255));

    // 0.1 gives a box of 4, made odd: 5 pixels of 255 / 5.
    const QImage blurred = ImageCategory::blurredImage(line, 0.1);
    ASSERT_EQ(blurred.size(), line.size());
    EXPECT_FALSE(blurred.hasAlphaChannel());
    for (int x = 8; x <= 12; ++x)
        EXPECT_EQ(qRed(blurred.pixel(x, 0)), 51) << x;
    EXPECT_EQ(qRed(blurred.pixel(7, 0)), 0);
    EXPECT_EQ(qRed(blurred.pixel(13, 0)), 0);

    // Out of range amounts use a box of 21; no amount leaves a box of 1 (no blur).
    EXPECT_EQ(qRed(ImageCategory::blurredImage(line, 2).pixel(0, 0)), qRound(255 / 21.0));
    EXPECT_EQ(ImageCategory::blurredImage(line, 0).pixel(10, 0), qRgb(255, 255, 255));
    // Edges are extended, so a uniform picture stays uniform.
    QImage grey(9, 9, QImage::Format_RGB32);
    grey.fill(qRgb(90, 90, 90));
    EXPECT_EQ(ImageCategory::blurredImage(grey, 0.5).pixel(0, 0), qRgb(90, 90, 90));
}

TEST(ImageCategoryTest, StretchableNamedPictures)
{
    // "like-1" is 30 x 30 points.
    const StretchableImage half = ImageCategory::streImageNamed(QStringLiteral("like-1"));
    ASSERT_FALSE(half.isNull());
    // The picture is the one the registry holds, not a copy with its own pixels.
    EXPECT_EQ(half.image.cacheKey(), ImageRegistry::image(QStringLiteral("like-1")).cacheKey());
    // Caps that are not given are half the size in points, 30 / 2 = 15.
    EXPECT_EQ(half.leftCapWidth, 15);
    EXPECT_EQ(half.topCapHeight, 15);
    const StretchableImage given = ImageCategory::streImageNamed(QStringLiteral("like-1"), 4, 9);
    EXPECT_EQ(given.leftCapWidth, 4);
    EXPECT_EQ(given.topCapHeight, 9);
    EXPECT_TRUE(ImageCategory::streImageNamed(QString()).isNull());
    EXPECT_TRUE(ImageCategory::streImageNamed(QString(), 4, 9).isNull());
}

TEST(ImageCategoryTest, FullResolutionPhotosComeUpright)
{
    // A 4 x 2 bitmap stored with the orientation "turn a quarter clockwise".
    const QString path = QDir(AppFolders::tmp()).filePath(QStringLiteral("turned.jpg"));
    QImageWriter writer(path, "jpeg");
    // The pixels are stored as 4 x 2 and the turn is only noted in the file, so a reader that
    // ignores the note would answer 4 x 2 instead of 2 x 4.
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    ASSERT_TRUE(writer.write(halves(4, 2).convertToFormat(QImage::Format_RGB32)))
        << writer.errorString().toStdString();

    // An own file decodes on a decoder's thread only.
    const auto readOff = [](const QString &asset) {
        // The async policy forces a separate thread; the default one could run the call on this
        // thread, inside get(). get() waits for the result, so the checks still run in order.
        return std::async(std::launch::async,
                          [asset] { return ImageCategory::fullResolutionImageFromALAsset(asset); })
            .get();
    };
    EXPECT_EQ(readOff(path).size(), QSize(2, 4));
    EXPECT_TRUE(readOff(path + QStringLiteral(".gone")).isNull());
    EXPECT_TRUE(readOff(QString()).isNull());
}

// Surrounding white space, letter case and a # or 0x prefix do not matter. Three outcomes are kept
// apart: a wrong length gives a fully transparent colour, six characters that start with no hex
// digit give no colour, and otherwise the leading digits count, so "12ZZZZ" reads as 0x12 and is
// nearly black blue.
TEST(ColorSNFoundationTest, HexTexts)
{
    struct Case
    {
        const char *text;
        bool hasColour;
        QRgb rgb;
        int alpha;
    };
    const Case cases[] = {
        {"#FF8800", true, qRgb(255, 136, 0), 255},
        {"0XFF8800", true, qRgb(255, 136, 0), 255},
        {" #ff8800\n", true, qRgb(255, 136, 0), 255},
        {"0x#336699", true, qRgb(0x33, 0x66, 0x99), 255},
        {"#FF8", true, 0, 0},
        {"#FF88001", true, 0, 0},
        {"GGGGGG", false, 0, 0},
        {"12ZZZZ", true, qRgb(0, 0, 0x12), 255},
    };
    for (const Case &c : cases) {
        const auto colour = ColorSNFoundation::colorWithHexString(QString::fromLatin1(c.text));
        ASSERT_EQ(colour.has_value(), c.hasColour) << c.text;
        // Rows without a colour end here, since the optional must not be read when empty.
        if (!colour)
            continue;
        EXPECT_EQ(colour->alpha(), c.alpha) << c.text;
        // For transparent results only the alpha is promised, so their colour is not compared.
        if (c.alpha) {
            EXPECT_EQ(colour->rgb(), c.rgb | 0xFF000000u) << c.text;
        }
    }
    const QColor orange = *ColorSNFoundation::colorWithHexString(QStringLiteral("#FF8800"));
    EXPECT_FLOAT_EQ(orange.redF(), 1.0f);
    // The middle component is 136 / 255, about 0.533.
    EXPECT_NEAR(orange.greenF(), 0.533, 0.001);
    EXPECT_FLOAT_EQ(orange.blueF(), 0.0f);
    EXPECT_EQ(ColorSNFoundation::colorWithRGBHex(0x123456).rgb(), qRgb(0x12, 0x34, 0x56));
}
