/*
 * Checks the picture, font and text measuring helpers of Common. Pictures are drawn in memory, and
 * the fallback fonts are asked for by names that should not be installed. Measuring text depends
 * on the global platform values, so that test moves from the reset state to an initialised one and
 * resets the globals again at its end.
 */
#include "core/CommonImage.h"
#include "core/CommonText.h"
#include "core/Globals.h"

#include <QFontDatabase>
#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace kerav {
namespace {

// A bitmap whose top-left quarter is red and the rest white, to follow turns.
QImage marked(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The red block takes a quarter of each side: 816 by 612 in a 3264 by 2448 picture, 256 by 192
    // once that is scaled to 1024 by 768. The point (5, 5) therefore stays well inside it, and the
    // opposite corner stays white.
    for (int y = 0; y < h / 4; ++y)
        for (int x = 0; x < w / 4; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

bool isRed(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    // Thresholds leave room for colours blended by scaling.
    return qRed(p) > 200 && qGreen(p) < 60;
}

// Pictures come decoded upright; rotateImage caps the longer side at 1024
// and turns nothing.
TEST(CommonImageTest, RotateCapsTheLongerSideAndTurnsNothing)
{
    struct Case
    {
        QSize source;
        QSize expected;
    };
    // The shorter side follows the same factor: 2448 * 1024 / 3264 is 768, and 600 * 1024 / 1025
    // is 599.4, cut to 599. A longer side of exactly 1024 is left as it is.
    const Case cases[] = {
        {{3264, 2448}, {1024, 768}},
        {{2448, 3264}, {768, 1024}},
        {{1024, 600}, {1024, 600}},
        {{600, 1025}, {599, 1024}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.width());
        const QImage out = Common::rotateImage(marked(c.source.width(), c.source.height()));
        ASSERT_EQ(out.size(), c.expected);
        EXPECT_TRUE(isRed(out, 5, 5));
        EXPECT_FALSE(isRed(out, out.width() - 5, out.height() - 5));
    }
    EXPECT_TRUE(Common::rotateImage(QImage()).isNull());
}

TEST(CommonImageTest, SmallImageHelpers)
{
    const QImage color = Common::getImageWithColor(QColor(10, 20, 30));
    EXPECT_EQ(color.size(), QSize(1, 1));
    EXPECT_EQ(color.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_TRUE(Common::isImageValid(color));
    EXPECT_FALSE(Common::isImageValid(QImage()));

    const QImage gray = Common::grayImage(marked(8, 8));
    EXPECT_EQ(gray.format(), QImage::Format_Grayscale8);
    EXPECT_EQ(gray.size(), QSize(8, 8));
    EXPECT_TRUE(Common::grayImage(QImage()).isNull());
}

TEST(CommonImageTest, FontFallbacks)
{
    // With no such family the weight comes from the name's suffix: Medium and Bold give a bold
    // font, Regular a plain one. The size is in pixels, not points.
    const QFont medium = Common::fontWithName(QStringLiteral("NoSuchFont-Medium"), 15);
    EXPECT_TRUE(medium.bold());
    EXPECT_EQ(medium.pixelSize(), 15);
    EXPECT_TRUE(Common::fontWithName(QStringLiteral("NoSuchFont-Bold"), 18).bold()) << "a bar's title";
    const QFont plain = Common::fontWithName(QStringLiteral("NoSuchFont-Regular"), 13);
    EXPECT_FALSE(plain.bold());
    EXPECT_EQ(plain.pixelSize(), 13);

    const QStringList families = QFontDatabase::families();
    // Stops the test here, since first() on an empty list is not allowed.
    ASSERT_FALSE(families.isEmpty());
    const QFont known = Common::fontWithName(families.first(), 12);
    EXPECT_EQ(known.family(), families.first());
}

TEST(CommonImageTest, StringSize)
{
    const QFont font = Common::fontWithName(QStringLiteral("NoSuchFont"), 15);
    // Full-width characters are about as wide as the font size, so twenty of them at 15 pixels
    // need some 300 pixels and have to wrap at 100.
    const QString text = QStringLiteral("一二三四五六七八九十一二三四五六七八九十");
    resetGlobalValue();
    // The old system class measures nothing.
    EXPECT_EQ(Common::getStringSize(text, font, QSizeF(100, 1000)), QSizeF(0, 0));

    initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    EXPECT_EQ(Common::getStringSize(QString(), font, QSizeF(100, 1000)), QSizeF(0, 0));
    const QFontMetricsF metrics(font);
    const QSizeF one = Common::getStringSize(QStringLiteral("一"), font, QSizeF(100, 1000));
    const QSizeF wrapped = Common::getStringSize(text, font, QSizeF(100, 1000));
    EXPECT_LE(wrapped.width(), 100);
    EXPECT_GT(wrapped.height(), one.height() * 2);
    // Within the bound's height.
    EXPECT_LE(Common::getStringSize(text, font, QSizeF(100, 20)).height(), 20);
    // Truncating the tail keeps one line however long the text is, so the height is that of a
    // single character.
    const QSizeF tail = Common::getStringSize(text, font, QSizeF(100, 1000), LineBreakMode::ByTruncatingTail);
    EXPECT_DOUBLE_EQ(tail.height(), one.height());
    resetGlobalValue();
}

} // namespace
} // namespace kerav
