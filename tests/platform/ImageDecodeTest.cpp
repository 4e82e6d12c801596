// Decoding: the size a picture is decoded at, its turn upright, and the
// bound of a format read whole.
#include "platform/ui/ImageDecode.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QList>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// A JPEG of `stored` pixels, its left third red and the rest blue, tagged to
// be turned a quarter clockwise to stand upright: its top third is red.
QByteArray jpegOnItsSide(QSize stored)
{
    QImage image(stored, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width() / 3; ++x)
            image.setPixelColor(x, y, Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    // The EXIF block: one entry, orientation 6.
    bytes.insert(2, QByteArray::fromHex("FFE10022"
                                        "457869660000"
                                        "4D4D002A00000008"
                                        "0001"
                                        "011200030000000100060000"
                                        "00000000"));
    return bytes;
}

// A photo stored on its side is scaled as it is stored and then turned:
// upright it keeps its proportions, whether it is scaled to where it is
// shown or to the bound.
TEST(ImageDecodeTest, APhotoStoredOnItsSideIsScaledUpright)
{
    struct Case
    {
        const char *name;
        QSize shown;
        qint64 maxPixels;
        QSize expected;
    };
    const QList<Case> cases = {
        {"shown smaller", {50, 150}, ImageDecode::kMaxPixels, {50, 150}},
        {"past the bound", {}, 30000, {100, 300}},
        {"at its own size", {}, ImageDecode::kMaxPixels, {200, 600}},
    };
    const QByteArray bytes = jpegOnItsSide({600, 200});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage image = ImageDecode::decode(buffer, c.shown, c.maxPixels);
        ASSERT_EQ(image.size(), c.expected);
        const QColor top = image.pixelColor(image.width() / 2, image.height() / 6);
        const QColor bottom = image.pixelColor(image.width() / 2, image.height() * 5 / 6);
        EXPECT_TRUE(top.red() > 200 && top.blue() < 80) << top.name().toStdString();
        EXPECT_TRUE(bottom.blue() > 200 && bottom.red() < 80) << bottom.name().toStdString();
    }
}

// A format read whole before it is scaled (BMP) is held to the decode's
// own bound before a byte is read, and that bound alone counts: Qt's
// process-wide limit is neither what decides nor changed.
TEST(ImageDecodeTest, AWholeReadIsHeldToItsDecodesOwnBound)
{
    QImage picture(1000, 500, QImage::Format_RGB32); // 2 MB decoded
    picture.fill(Qt::green);
    QByteArray bytes;
    {
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&out, "BMP"));
    }
    const int qtLimit = QImageReader::allocationLimit();
    struct Case
    {
        const char *name;
        qint64 maxBytes;
        int qtLimitMB; // Qt's limit meanwhile
        QSize expected;
    };
    const QList<Case> cases = {
        {"past the bound", 1 << 20, qtLimit, {0, 0}},
        {"within it", 4 << 20, qtLimit, {100, 50}},
        {"within it, past Qt's limit", 4 << 20, 1, {100, 50}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImageReader::setAllocationLimit(c.qtLimitMB);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage image = ImageDecode::decode(buffer, {100, 50}, ImageDecode::kMaxPixels, c.maxBytes);
        EXPECT_EQ(QImageReader::allocationLimit(), c.qtLimitMB);
        QImageReader::setAllocationLimit(qtLimit);
        EXPECT_EQ(image.size(), c.expected);
    }
}

} // namespace

TEST(ImageDecodeTest, APictureIsDecodedToCoverWhereItIsShownWithinTheBound)
{
    struct Case
    {
        const char *name;
        QSize source, shown;
        QSize expected;
    };
    const QList<Case> cases = {
        {"covers a wider frame", {2400, 1200}, {100, 100}, {200, 100}},
        {"covers a taller frame", {1200, 2400}, {100, 40}, {100, 200}},
        {"never larger than the source", {300, 200}, {640, 640}, {300, 200}},
        {"no frame asks the source's size", {300, 200}, {}, {300, 200}},
        {"a huge one stays within the bound", {5700, 5700}, {}, {2048, 2048}},
        {"a frame past the bound is bounded too", {8000, 6000}, {8000, 6000}, {2364, 1773}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QSize size = ImageDecode::decodedSize(c.source, c.shown);
        EXPECT_EQ(size, c.expected);
        EXPECT_LE(qint64(size.width()) * size.height(), ImageDecode::kMaxPixels);
    }
}
