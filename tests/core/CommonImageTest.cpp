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
    for (int y = 0; y < h / 4; ++y)
        for (int x = 0; x < w / 4; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

bool isRed(const QImage &image, int x, int y)
{
    const QRgb p = image.pixel(x, y);
    return qRed(p) > 200 && qGreen(p) < 60;
}

TEST(CommonImageTest, RotateScalesToTheLongerSideAndTurns)
{
    const QImage photo = marked(3264, 2448);
    const QImage right = Common::rotateImage(photo, ImageOrientation::Right);
    EXPECT_EQ(right.size(), QSize(768, 1024));
    // A quarter turn clockwise brings the top-left corner to the top right.
    EXPECT_TRUE(isRed(right, 767 - 5, 5));
    EXPECT_FALSE(isRed(right, 5, 5));

    const QImage left = Common::rotateImage(photo, ImageOrientation::Left);
    EXPECT_EQ(left.size(), QSize(768, 1024));
    EXPECT_TRUE(isRed(left, 5, 1023 - 5));

    const QImage down = Common::rotateImage(photo, ImageOrientation::Down);
    EXPECT_EQ(down.size(), QSize(1024, 768));
    EXPECT_TRUE(isRed(down, 1023 - 5, 767 - 5));

    const QImage up = Common::rotateImage(photo, ImageOrientation::Up);
    EXPECT_EQ(up.size(), QSize(1024, 768));
    EXPECT_TRUE(isRed(up, 5, 5));

    // Every mirrored orientation is turned like Right.
    EXPECT_EQ(Common::rotateImage(photo, ImageOrientation::UpMirrored).size(), QSize(768, 1024));
}

TEST(CommonImageTest, RotateKeepsSmallPhotosAtTheirSize)
{
    EXPECT_EQ(Common::rotateImage(marked(1024, 600), ImageOrientation::Up).size(), QSize(1024, 600));
    EXPECT_EQ(Common::rotateImage(marked(800, 600), ImageOrientation::Right).size(), QSize(600, 800));
    EXPECT_EQ(Common::rotateImage(marked(600, 1025), ImageOrientation::Up).size(), QSize(599, 1024));
    EXPECT_TRUE(Common::rotateImage(QImage(), ImageOrientation::Right).isNull());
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
    const QFont medium = Common::fontWithName(QStringLiteral("NoSuchFont-Medium"), 15);
    EXPECT_TRUE(medium.bold());
    EXPECT_EQ(medium.pixelSize(), 15);
    EXPECT_TRUE(Common::fontWithName(QStringLiteral("NoSuchFont-Bold"), 18).bold()) << "a bar's title";
    const QFont plain = Common::fontWithName(QStringLiteral("NoSuchFont-Regular"), 13);
    EXPECT_FALSE(plain.bold());
    EXPECT_EQ(plain.pixelSize(), 13);

    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QFont known = Common::fontWithName(families.first(), 12);
    EXPECT_EQ(known.family(), families.first());
}

TEST(CommonImageTest, StringSize)
{
    const QFont font = Common::fontWithName(QStringLiteral("NoSuchFont"), 15);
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
    const QSizeF tail = Common::getStringSize(text, font, QSizeF(100, 1000), LineBreakMode::ByTruncatingTail);
    EXPECT_DOUBLE_EQ(tail.height(), one.height());
    resetGlobalValue();
}

} // namespace
} // namespace kerav
