// Decoding: the size a picture is decoded at, its turn upright, and the
// bound of a format read whole.
#include "platform/ui/ImageDecode.h"

#include "support/OwnProcess.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace kerav;
using namespace kerav::test;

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

namespace {

QByteArray written(const QImage &image, const char *format, bool progressive = false, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format;
    return bytes;
}

QImage filled(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

void putBigEndian(QByteArray &bytes, qsizetype at, quint32 value, int count)
{
    for (int i = count - 1; i >= 0; --i, value >>= 8)
        bytes[at + i] = char(value & 0xFF);
}

void putLittleEndian(QByteArray &bytes, qsizetype at, quint32 value, int count)
{
    for (int i = 0; i < count; ++i, value >>= 8)
        bytes[at + i] = char(value & 0xFF);
}

// The JPEG with its frame header claiming another size.
QByteArray jpegClaiming(QByteArray bytes, QSize size)
{
    qsizetype at = 2;
    while (at + 4 < bytes.size()) {
        const quint8 marker = quint8(bytes.at(at + 1));
        if (marker >= 0xC0 && marker <= 0xC2) {
            putBigEndian(bytes, at + 5, quint32(size.height()), 2);
            putBigEndian(bytes, at + 7, quint32(size.width()), 2);
            return bytes;
        }
        at += 2 + ((quint8(bytes.at(at + 2)) << 8) | quint8(bytes.at(at + 3)));
    }
    ADD_FAILURE() << "no frame header";
    return bytes;
}

quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    putBigEndian(chunk, 0, quint32(data.size()), 4);
    chunk += type + data;
    QByteArray crc(4, '\0');
    putBigEndian(crc, 0, crc32(type + data), 4);
    return chunk + crc;
}

// An interlaced RGB PNG claiming `size`, whose data holds one pixel.
QByteArray interlacedPng(QSize size)
{
    QByteArray header(13, '\0');
    putBigEndian(header, 0, quint32(size.width()), 4);
    putBigEndian(header, 4, quint32(size.height()), 4);
    header[8] = 8;  // bits a sample
    header[9] = 2;  // RGB
    header[12] = 1; // Adam7
    const QByteArray row = QByteArray::fromHex("00"
                                               "3080c0");
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(row).mid(4)) + pngChunk("IEND", {});
}

// A GIF of one black pixel on a screen of `screen`, and a second frame of
// `second` pixels when one is asked.
QByteArray gifOf(QSize screen, QSize second = {})
{
    QByteArray bytes = QByteArray::fromHex("474946383961"
                                           "01000100"
                                           "800000"
                                           "ffffff000000");
    putLittleEndian(bytes, 6, quint32(screen.width()), 2);
    putLittleEndian(bytes, 8, quint32(screen.height()), 2);
    const QByteArray frame = QByteArray::fromHex("21f90400000000"
                                                 "00"
                                                 "2c"
                                                 "00000000"
                                                 "01000100"
                                                 "00"
                                                 "02024401"
                                                 "00");
    bytes += frame;
    if (!second.isEmpty()) {
        QByteArray next = frame;
        putLittleEndian(next, 13, quint32(second.width()), 2);
        putLittleEndian(next, 15, quint32(second.height()), 2);
        bytes += next;
    }
    return bytes + ";";
}

// A lossless WebP with its header claiming another size.
QByteArray losslessWebpClaiming(QByteArray bytes, QSize size)
{
    if (bytes.mid(12, 4) != "VP8L") {
        ADD_FAILURE() << "not lossless: " << bytes.mid(12, 4).constData();
        return bytes;
    }
    const quint32 bits = quint32(size.width() - 1) | (quint32(size.height() - 1) << 14) |
                         (quint32(quint8(bytes.at(24))) & 0xF0) << 24;
    putLittleEndian(bytes, 21, bits, 4);
    return bytes;
}

QByteArray riffChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk = type + QByteArray(4, '\0');
    putLittleEndian(chunk, 4, quint32(data.size()), 4);
    chunk += data;
    if (data.size() % 2)
        chunk += '\0';
    return chunk;
}

// An animated WebP on a canvas of `canvas`, of one frame: the lossless
// still's picture at its corner.
QByteArray animatedWebp(const QByteArray &still, QSize canvas, QSize frame)
{
    QByteArray extended(10, '\0');
    extended[0] = 0x02; // animated
    putLittleEndian(extended, 4, quint32(canvas.width() - 1), 3);
    putLittleEndian(extended, 7, quint32(canvas.height() - 1), 3);
    QByteArray frameHeader(16, '\0');
    putLittleEndian(frameHeader, 6, quint32(frame.width() - 1), 3);
    putLittleEndian(frameHeader, 9, quint32(frame.height() - 1), 3);
    putLittleEndian(frameHeader, 12, 100, 3);
    const QByteArray body = "WEBP" + riffChunk("VP8X", extended) + riffChunk("ANIM", QByteArray(6, '\0')) +
                            riffChunk("ANMF", frameHeader + still.mid(12));
    QByteArray riff = "RIFF" + QByteArray(4, '\0') + body;
    putLittleEndian(riff, 4, quint32(body.size()), 4);
    return riff;
}

QByteArray bmpClaiming(QByteArray bytes, QSize size)
{
    putLittleEndian(bytes, 18, quint32(size.width()), 4);
    putLittleEndian(bytes, 22, quint32(size.height()), 4);
    return bytes;
}

// Small pictures of the formats the door reads, whose headers are made to
// claim other sizes.
struct Samples
{
    static constexpr QSize kSize{48, 32};
    const QByteArray baseline = written(filled(kSize), "JPEG");
    const QByteArray progressive = written(filled(kSize), "JPEG", true);
    const QByteArray lossless = written(filled(kSize), "WEBP", false, 100);
    const QByteArray bmp = written(filled(kSize), "BMP");
};

} // namespace

// A picture is refused by the size its header declares, before the decoder
// allocates, in every format the door lets through: a few hundred bytes may
// claim a picture of gigabytes. A JPEG decoded scaled is refused by its
// stored size (a progressive one holds every coefficient of it), and an
// avatar's small size asked changes nothing. Pictures of ordinary sizes in
// the same formats still decode.
TEST(ImageDecodeTest, APictureIsRefusedByTheSizeItsHeaderDeclares)
{
    const QSize small = Samples::kSize;
    const Samples samples;
    const QByteArray &baseline = samples.baseline, &progressive = samples.progressive,
                     &lossless = samples.lossless, &bmp = samples.bmp;
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QSize expected; // empty: refused
    };
    const QList<Case> cases = {
        {"progressive JPEG", progressive, small},
        {"baseline JPEG", baseline, small},
        {"interlaced PNG", interlacedPng({1, 1}), {1, 1}},
        {"GIF", gifOf({1, 1}), {1, 1}},
        {"lossless WebP", lossless, small},
        {"animated WebP", animatedWebp(lossless, small, small), small},
        {"BMP", bmp, small},
        {"progressive JPEG of 32000 x 32000", jpegClaiming(progressive, {32000, 32000}), {}},
        {"progressive JPEG of 46000 x 46000", jpegClaiming(progressive, {46000, 46000}), {}},
        {"baseline JPEG of 60000 x 60000", jpegClaiming(baseline, {60000, 60000}), {}},
        {"interlaced PNG of 32000 x 32000", interlacedPng({32000, 32000}), {}},
        {"GIF of 32000 x 32000", gifOf({32000, 32000}), {}},
        {"GIF with a second frame of 30000 x 30000", gifOf({1, 1}, {30000, 30000}), {}},
        {"lossless WebP of 16384 x 16384", losslessWebpClaiming(lossless, {16384, 16384}), {}},
        {"animated WebP of 20000 x 20000", animatedWebp(lossless, {20000, 20000}, small), {}},
        {"BMP of 20000 x 20000", bmpClaiming(bmp, {20000, 20000}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 8 * 1024);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        const QImage image = ImageDecode::decode(buffer, {80, 53});
        EXPECT_EQ(image.size(), c.expected.isEmpty() ? QSize(0, 0) : c.expected);
    }
}

namespace {

// The sanitizer's shadow of the memory a process touches, resident too: a
// byte for eight.
#if defined(__SANITIZE_ADDRESS__)
#define KERAV_SHADOWED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KERAV_SHADOWED 1
#endif
#endif
#ifdef KERAV_SHADOWED
constexpr double kShadow = 1.0 / 8;
#else
constexpr double kShadow = 0;
#endif

// What a decode holds besides its picture, whatever the picture's size: the
// reader's own buffers and the allocator's books.
constexpr qint64 kDecodeOverhead = qint64(4) << 20;

// Where a picture is shown: an avatar.
const QSize kAvatar(80, 80);

qint64 declaredOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ImageDecode::declaredBytes(buffer, kAvatar);
}

} // namespace

// One decode in this process, when the table asks for it: prints whether it
// gave a picture and the process's resident memory.
TEST(ImageDecodeTest, OneDecode)
{
    const QString path = qEnvironmentVariable("KERAV_DECODE_FILE");
    if (path.isEmpty())
        GTEST_SKIP() << "run by the table";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The readers' plugins are loaded first: they are the process's, not
    // the decode's.
    const Samples samples;
    for (const QByteArray &small :
         {samples.baseline, samples.lossless, samples.bmp, interlacedPng({1, 1}), gifOf({1, 1})})
        EXPECT_GT(declaredOf(small), 0);
    QBuffer buffer;
    buffer.setData(file.readAll());
    buffer.open(QIODevice::ReadOnly);
    const qint64 before = statusKb("VmRSS:");
    const QImage image = ImageDecode::decode(buffer, kAvatar);
    std::printf("\ndecoded=%d before_kb=%lld peak_kb=%lld\n", int(!image.isNull()), before,
                statusKb("VmHWM:"));
    std::fflush(stdout);
}

// Each format at the largest square its bound lets through, and one pixel
// more a side, decoded in a process of its own: the first takes no more
// memory than the bound, the second is refused and takes next to none.
TEST(ImageDecodeTest, EachFormatJustUnderItsBoundTakesNoMoreThanIt)
{
    if (!qEnvironmentVariable("KERAV_DECODE_FILE").isEmpty())
        GTEST_SKIP() << "a decode's own run";
    const QSize small = Samples::kSize;
    const Samples samples;
    const QByteArray &baseline = samples.baseline, &progressive = samples.progressive,
                     &lossless = samples.lossless, &bmp = samples.bmp;
    struct Format
    {
        const char *name;
        std::function<QByteArray(int side)> claiming;
        int mostSide;
    };
    const QList<Format> formats = {
        {"progressive JPEG",
         [&](int side) {
             return jpegClaiming(progressive, {side, side});
         },
         65535},
        {"baseline JPEG",
         [&](int side) {
             return jpegClaiming(baseline, {side, side});
         },
         65535},
        {"interlaced PNG",
         [](int side) {
             return interlacedPng({side, side});
         },
         65535},
        {"GIF",
         [](int side) {
             return gifOf({side, side});
         },
         65535},
        {"lossless WebP",
         [&](int side) {
             return losslessWebpClaiming(lossless, {side, side});
         },
         16384},
        {"animated WebP",
         [&](int side) {
             return animatedWebp(lossless, {side, side}, small);
         },
         65535},
        {"BMP",
         [&](int side) {
             return bmpClaiming(bmp, {side, side});
         },
         65535},
    };
    const qint64 bound = ImageDecode::kMaxDecodeBytes;
    QTemporaryDir folder;
    for (const Format &format : formats) {
        SCOPED_TRACE(format.name);
        // The largest side within the bound.
        const auto within = [&](int side) {
            const qint64 bytes = declaredOf(format.claiming(side));
            return bytes >= 0 && bytes <= bound;
        };
        int low = 64, high = format.mostSide;
        ASSERT_TRUE(within(low));
        ASSERT_FALSE(within(high));
        while (high - low > 1) {
            const int middle = (low + high) / 2;
            (within(middle) ? low : high) = middle;
        }
        for (const int side : {low, high}) {
            SCOPED_TRACE(side);
            const QString path = folder.filePath(QStringLiteral("%1-%2").arg(format.name).arg(side));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(format.claiming(side));
            file.close();
            const QString out = runAlone("ImageDecodeTest.OneDecode", {{"KERAV_DECODE_FILE", path}});
            const QRegularExpressionMatch match =
                QRegularExpression("decoded=(\\d) before_kb=(\\d+) peak_kb=(\\d+)").match(out);
            ASSERT_TRUE(match.hasMatch()) << out.toStdString();
            const qint64 taken = (match.captured(3).toLongLong() - match.captured(2).toLongLong()) * 1024;
            std::printf("%s of %d x %d: %lld MB taken, %s\n", format.name, side, side, taken >> 20,
                        match.captured(1) == "1" ? "decoded" : "no picture");
            EXPECT_LE(taken, qint64(double(bound) * (1 + kShadow)) + kDecodeOverhead);
            if (side == high) {
                EXPECT_EQ(match.captured(1), "0");
                EXPECT_LT(taken, qint64(16) << 20);
            }
        }
    }
}
