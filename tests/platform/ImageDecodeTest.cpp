// Decoding: the size a picture is decoded at, its turn upright, the bounds of
// its memory, time and size whatever its bytes (each format at its bound,
// hostile files, mutations under the fuzz target's oracles).
#include "platform/ui/ImageDecode.h"

#include "fuzz/DecodeOracle.h"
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
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <functional>
#include <optional>
#include <random>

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

// An animated WebP on a canvas of `canvas`, of `frames` frames: the
// lossless still's picture at its corner.
QByteArray animatedWebp(const QByteArray &still, QSize canvas, QSize frame, int frames = 1)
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
                            riffChunk("ANMF", frameHeader + still.mid(12)).repeated(frames);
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

// A zlib stream of `count` bytes of `fill`, deflated a piece at a time.
QByteArray zeroStream(qint64 count, char fill = '\0')
{
    const QByteArray zeros(1 << 20, fill);
    z_stream stream{};
    deflateInit(&stream, 9);
    QByteArray out;
    QByteArray piece(1 << 16, '\0');
    qint64 left = count;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 now = std::min<qint64>(left, zeros.size());
        left -= now;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(now);
        do {
            stream.next_out = reinterpret_cast<Bytef *>(piece.data());
            stream.avail_out = uInt(piece.size());
            deflate(&stream, flush);
            out.append(piece.constData(), piece.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// A black PNG of `size`, `depth` bits a sample of `colour` type (a palette
// of one colour for type 3), with `chunks` before its data. Its data holds
// every row and `excess` zeros past them; or, not `whole`, a byte.
QByteArray blackPng(QSize size, int depth, int colour, const QByteArray &chunks = {}, qint64 excess = 0,
                    bool whole = true)
{
    QByteArray header(13, '\0');
    putBigEndian(header, 0, quint32(size.width()), 4);
    putBigEndian(header, 4, quint32(size.height()), 4);
    header[8] = char(depth);
    header[9] = char(colour);
    const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
    const qint64 rowBytes = (qint64(size.width()) * depth * channels + 7) / 8 + 1;
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header) +
           (colour == 3 ? pngChunk("PLTE", QByteArray(3, '\0')) : QByteArray()) + chunks +
           pngChunk("IDAT", zeroStream(whole ? rowBytes * size.height() + excess : 1)) + pngChunk("IEND", {});
}

// A PNG's compressed text of `count` letters: zTXt, or iTXt compressed.
QByteArray textChunk(const QByteArray &type, qint64 count)
{
    const QByteArray head =
        type == "zTXt" ? QByteArray("Comment\0\0", 9) : QByteArray("Comment\0\1\0\0\0", 12);
    return pngChunk(type, head + zeroStream(count, 'a'));
}

// Where each marker segment of a JPEG begins, up to its end of picture.
QList<qsizetype> jpegMarkers(const QByteArray &bytes)
{
    QList<qsizetype> at;
    for (qsizetype i = 2; i + 1 < bytes.size(); ++i) {
        if (quint8(bytes.at(i)) != 0xFF)
            continue;
        const quint8 next = quint8(bytes.at(i + 1));
        if (next == 0x00 || next == 0xFF || (next >= 0xD0 && next <= 0xD7))
            continue;
        at.append(i);
        if (next == 0xD9)
            break;
        if (next != 0xDA) // a segment's bytes are skipped; a scan's data is looked through
            i += 1 + ((quint8(bytes.at(i + 2)) << 8) | quint8(bytes.at(i + 3)));
    }
    return at;
}

// The progressive JPEG with its last scan `times` more times.
QByteArray lastScanRepeated(const QByteArray &jpeg, int times)
{
    const QList<qsizetype> at = jpegMarkers(jpeg);
    qsizetype last = 0;
    for (const qsizetype i : at)
        if (quint8(jpeg.at(i + 1)) == 0xDA)
            last = i;
    const qsizetype end = at.last();
    return jpeg.left(end) + jpeg.mid(last, end - last).repeated(times) + jpeg.mid(end);
}

// The progressive JPEG with `count` comment blocks of 64 KiB after its
// first scan.
QByteArray commentsBetweenScans(const QByteArray &jpeg, int count)
{
    const QList<qsizetype> at = jpegMarkers(jpeg);
    qsizetype second = -1;
    int scans = 0;
    for (const qsizetype i : at)
        if (quint8(jpeg.at(i + 1)) == 0xDA && ++scans == 2) {
            second = i;
            break;
        }
    EXPECT_GT(second, 0);
    const QByteArray comment = QByteArray::fromHex("FFFEFFFF") + QByteArray(0xFFFD, 'c');
    return jpeg.left(second) + comment.repeated(count) + jpeg.mid(second);
}

// A sequential JPEG of three components, each in a scan of its own, its
// frame claiming `size` (its data: one black block each).
QByteArray separateScansJpeg(QSize size)
{
    QByteArray frame = QByteArray::fromHex("FFC00011080000000003011100021100031100");
    putBigEndian(frame, 5, quint32(size.height()), 2);
    putBigEndian(frame, 7, quint32(size.width()), 2);
    // One code of one bit each: a DC difference of nothing, an end of block.
    const QByteArray tables = QByteArray::fromHex("FFC40014000100000000000000000000000000000000"
                                                  "FFC40014100100000000000000000000000000000000");
    QByteArray scans;
    for (const char *component : {"01", "02", "03"})
        scans += QByteArray::fromHex(QByteArray("FFDA000801") + component + "00003F003F");
    return QByteArray::fromHex("FFD8FFDB004300") + QByteArray(64, '\1') + frame + tables + scans +
           QByteArray::fromHex("FFD9");
}

// An RLE8 BMP of 1,080 bytes claiming `size`: its palette and an end of bitmap.
QByteArray rle8Bmp(QSize size)
{
    QByteArray bytes(14 + 40 + 1024 + 2, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLittleEndian(bytes, 2, quint32(bytes.size()), 4);
    putLittleEndian(bytes, 10, 14 + 40 + 1024, 4);
    putLittleEndian(bytes, 14, 40, 4);
    putLittleEndian(bytes, 18, quint32(size.width()), 4);
    putLittleEndian(bytes, 22, quint32(size.height()), 4);
    putLittleEndian(bytes, 26, 1, 2);
    putLittleEndian(bytes, 28, 8, 2);
    putLittleEndian(bytes, 30, 1, 4); // RLE8
    putLittleEndian(bytes, 34, 2, 4);
    putLittleEndian(bytes, 46, 256, 4);
    putLittleEndian(bytes, bytes.size() - 2, 0x0100, 2);
    return bytes;
}

// A GIF of `count` frames of one pixel on a screen of one.
QByteArray gifOfFrames(int count)
{
    const QByteArray one = gifOf({1, 1});
    const qsizetype frame = 13 + 6;
    const qsizetype length = one.size() - frame - 1;
    return one.left(frame) + one.mid(frame, length).repeated(count) + ";";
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

// The processor time this thread has taken.
qint64 threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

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
    const qint64 start = threadCpuMs();
    const QImage image = ImageDecode::decode(buffer, kAvatar);
    const qint64 cpu = threadCpuMs() - start;
    std::printf("\ndecoded=%d before_kb=%lld peak_kb=%lld cpu_ms=%lld size=%dx%d\n", int(!image.isNull()),
                before, statusKb("VmHWM:"), cpu, image.width(), image.height());
    std::fflush(stdout);
}

namespace {

// What a decode in a process of its own took.
struct Taken
{
    bool decoded = false;
    qint64 bytes = 0, cpuMs = 0;
    QSize size;
};

// Decodes the bytes in a process of its own, as OneDecode.
std::optional<Taken> decodedAlone(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return std::nullopt;
    file.close();
    // A decode past every bound ends its process rather than the machine's
    // memory.
    const QString out = runAlone(
        "ImageDecodeTest.OneDecode",
        {{"KERAV_DECODE_FILE", path},
         {"ASAN_OPTIONS", qEnvironmentVariable("ASAN_OPTIONS") + QStringLiteral(":hard_rss_limit_mb=1024")}});
    const QRegularExpressionMatch match =
        QRegularExpression("decoded=(\\d) before_kb=(\\d+) peak_kb=(\\d+) cpu_ms=(\\d+) size=(\\d+)x(\\d+)")
            .match(out);
    if (!match.hasMatch()) {
        ADD_FAILURE() << out.toStdString();
        return std::nullopt;
    }
    Taken taken;
    taken.decoded = match.captured(1) == "1";
    taken.bytes = (match.captured(3).toLongLong() - match.captured(2).toLongLong()) * 1024;
    taken.cpuMs = match.captured(4).toLongLong();
    taken.size = QSize(match.captured(5).toInt(), match.captured(6).toInt());
    return taken;
}

} // namespace

// Each format at the largest square its bound lets through, and one pixel
// more a side, decoded in a process of its own: the first takes no more
// memory than the bound, the second is refused and takes next to none. The
// formats read at fewer bytes a pixel than they are scaled at (a palette, a
// grey, one bit, sixteen) are whole, so that their scale's copy is made; a
// JPEG whose first scan leaves components for later holds every coefficient.
TEST(ImageDecodeTest, EachFormatJustUnderItsBoundTakesNoMoreThanIt)
{
    if (!qEnvironmentVariable("KERAV_DECODE_FILE").isEmpty())
        GTEST_SKIP() << "a decode's own run";
    const QSize small = Samples::kSize;
    const Samples samples;
    const QByteArray &baseline = samples.baseline, &progressive = samples.progressive,
                     &lossless = samples.lossless, &bmp = samples.bmp;
    const QByteArray grey = written(filled(small).convertToFormat(QImage::Format_Grayscale8), "JPEG");
    struct Format
    {
        const char *name;
        std::function<QByteArray(int side)> claiming;
        int mostSide;
        // The whole picture, when the header alone is not it.
        std::function<QByteArray(int side)> whole = {};
    };
    const auto png = [](int depth, int colour) {
        return std::pair{std::function<QByteArray(int)>([=](int side) {
                             return blackPng({side, side}, depth, colour, {}, 0, false);
                         }),
                         std::function<QByteArray(int)>([=](int side) {
                             return blackPng({side, side}, depth, colour);
                         })};
    };
    const auto [palette, paletteWhole] = png(8, 3);
    const auto [greyPng, greyPngWhole] = png(8, 0);
    const auto [oneBit, oneBitWhole] = png(1, 3);
    const auto [deep, deepWhole] = png(16, 6);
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
        {"grey JPEG",
         [&](int side) {
             return jpegClaiming(grey, {side, side});
         },
         65535},
        {"JPEG of a scan a component",
         [](int side) {
             return separateScansJpeg({side, side});
         },
         65535},
        {"interlaced PNG",
         [](int side) {
             return interlacedPng({side, side});
         },
         65535},
        {"palette PNG", palette, 65535, paletteWhole},
        {"grey PNG", greyPng, 65535, greyPngWhole},
        {"one-bit PNG", oneBit, 65535, oneBitWhole},
        {"16-bit PNG", deep, 65535, deepWhole},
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
        {"RLE8 BMP",
         [](int side) {
             return rle8Bmp({side, side});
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
            const QByteArray bytes = format.whole ? format.whole(side) : format.claiming(side);
            const std::optional<Taken> taken =
                decodedAlone(folder, QStringLiteral("%1-%2").arg(format.name).arg(side), bytes);
            ASSERT_TRUE(taken);
            std::printf("%s of %d x %d: %lld MB taken, %s\n", format.name, side, side, taken->bytes >> 20,
                        taken->decoded ? "decoded" : "no picture");
            EXPECT_LE(taken->bytes, qint64(double(bound) * (1 + kShadow)) + kDecodeOverhead);
            if (side == high) {
                EXPECT_FALSE(taken->decoded);
                EXPECT_LT(taken->bytes, qint64(16) << 20);
            }
        }
    }
}

// A table of hostile files, each decoded in a process of its own: whatever
// its bytes ask (text to inflate, data past its pixels, scans without end,
// comments, a size past the bound, frames by the thousand), a decode takes
// no more memory than the door charged it, no more time than its bound
// and a read, and returns nothing larger than the size asked of it. Every
// format the door lets through has its rows.
TEST(ImageDecodeTest, AHostileFileKeepsToTheBounds)
{
    if (!qEnvironmentVariable("KERAV_DECODE_FILE").isEmpty())
        GTEST_SKIP() << "a decode's own run";
    const Samples samples;
    const QByteArray large = written(filled({1024, 1024}), "JPEG", true);
    const QByteArray huge = written(filled({4096, 4096}), "JPEG", true);
    enum Outcome { Decoded, Refused, Either };
    struct Row
    {
        const char *name;
        QByteArray bytes;
        Outcome outcome;
    };
    const QList<Row> rows = {
        {"JPEG with 19.6 MB of comments between its scans", commentsBetweenScans(samples.progressive, 300),
         Decoded},
        {"JPEG repeating its last scan a thousand times", lastScanRepeated(large, 1000), Refused},
        {"progressive JPEG of 4096 x 4096 repeating its last scan to its hundredth",
         lastScanRepeated(huge, 90), Either},
        {"progressive JPEG claiming 65500 x 65500", jpegClaiming(samples.progressive, {65500, 65500}),
         Refused},
        {"JPEG of a scan a component claiming 30000 x 30000", separateScansJpeg({30000, 30000}), Refused},
        // Each within the reader's own bound of a chunk, 8 MB.
        {"PNG of 78 KB with 75 MiB of compressed text",
         blackPng({16, 16}, 8, 2, textChunk("zTXt", 15 << 19).repeated(10)), Decoded},
        {"PNG of 78 KB with 75 MiB of compressed international text",
         blackPng({16, 16}, 8, 2, textChunk("iTXt", 15 << 19).repeated(10)), Decoded},
        {"PNG of 16 x 16 whose data inflates to 256 MiB", blackPng({16, 16}, 8, 2, {}, qint64(256) << 20),
         Refused},
        {"palette PNG claiming 8000 x 8000", blackPng({8000, 8000}, 8, 3, {}, 0, false), Refused},
        {"16-bit PNG claiming 30000 x 30000", blackPng({30000, 30000}, 16, 6, {}, 0, false), Refused},
        {"GIF of a 63756 x 246 screen", gifOf({63756, 246}), Either},
        {"GIF of a 3000 x 2000 screen", gifOf({3000, 2000}), Decoded},
        {"GIF of a 4000 x 4000 frame on no screen", gifOf({0, 0}, {4000, 4000}), Either},
        {"GIF of 10,000 frames", gifOfFrames(10000), Decoded},
        {"WebP of 3,000 frames", animatedWebp(samples.lossless, Samples::kSize, Samples::kSize, 3000),
         Decoded},
        {"lossless WebP claiming 16384 x 16384", losslessWebpClaiming(samples.lossless, {16384, 16384}),
         Refused},
        {"RLE8 BMP of 1,080 bytes claiming 11000 x 11000", rle8Bmp({11000, 11000}), Refused},
        {"BMP claiming 30000 x 30000", bmpClaiming(samples.bmp, {30000, 30000}), Refused},
    };
    QList<QByteArray> formats;
    QTemporaryDir folder;
    for (int i = 0; i < rows.size(); ++i) {
        const Row &row = rows.at(i);
        SCOPED_TRACE(row.name);
        const QByteArray format = ImageDecode::rasterFormat(row.bytes.left(16));
        ASSERT_FALSE(format.isEmpty());
        if (!formats.contains(format))
            formats.append(format);
        // What the door charges a decode it lets through.
        const qint64 declared = declaredOf(row.bytes);
        const qint64 charged = declared >= 0 && declared <= ImageDecode::kMaxDecodeBytes ? declared : 0;
        const std::optional<Taken> taken = decodedAlone(folder, QString::number(i), row.bytes);
        ASSERT_TRUE(taken);
        std::printf("%s: %lld KB taken of %lld charged, %lld ms, %s %d x %d\n", row.name, taken->bytes >> 10,
                    charged >> 10, taken->cpuMs, taken->decoded ? "decoded at" : "no picture",
                    taken->size.width(), taken->size.height());
        EXPECT_LE(taken->bytes, qint64(double(charged) * (1 + kShadow)) + kDecodeOverhead);
        // The bound is looked at on every read, and a reader's work between
        // two reads is bounded by what one read brings.
        EXPECT_LE(taken->cpuMs, ImageDecode::kMaxDecodeMs + 1000);
        EXPECT_LE(qint64(taken->size.width()) * taken->size.height(), ImageDecode::kMaxPixels);
        EXPECT_EQ(ImageDecode::decodedSize(taken->size, kAvatar), taken->size);
        if (row.outcome != Either)
            EXPECT_EQ(taken->decoded, row.outcome == Decoded);
    }
    QList<QByteArray> all = ImageDecode::rasterFormats();
    std::sort(all.begin(), all.end());
    std::sort(formats.begin(), formats.end());
    EXPECT_EQ(formats, all) << "a format the door lets through has no rows";
}

// What a decode returns is held to the size asked and the bound of pixels,
// whatever size the reader gives: a GIF's reader tells a size of its first
// frame's, and gives a picture of its screen.
TEST(ImageDecodeTest, WhatADecodeReturnsIsHeldToTheSizeAsked)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QSize shown, expected;
    };
    const QList<Case> cases = {
        {"a wide screen, shown as an avatar", gifOf({3000, 2000}), kAvatar, {120, 80}},
        {"a screen past the bound, at its own size",
         gifOf({2600, 2000}),
         {},
         ImageDecode::decodedSize({2600, 2000}, {})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QBuffer buffer;
        buffer.setData(c.bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_EQ(ImageDecode::decode(buffer, c.shown).size(), c.expected);
    }
}

// A BMP may store its rows top down (its height below zero): it is read,
// upright.
TEST(ImageDecodeTest, ABmpStoredTopDownIsReadUpright)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 40; ++x)
            picture.setPixelColor(x, y, Qt::red);
    QByteArray bytes = written(picture, "BMP");
    // Its rows turned over, and its height made negative.
    const qsizetype offset = qsizetype(quint8(bytes.at(10))) | (qsizetype(quint8(bytes.at(11))) << 8);
    const int bits = quint8(bytes.at(28)) | (quint8(bytes.at(29)) << 8);
    const qsizetype rowBytes = ((40 * bits + 31) / 32) * 4;
    QByteArray rows;
    for (int y = 29; y >= 0; --y)
        rows += bytes.mid(offset + y * rowBytes, rowBytes);
    bytes = bytes.left(offset) + rows + bytes.mid(offset + 30 * rowBytes);
    putLittleEndian(bytes, 22, quint32(-30), 4);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QImage image = ImageDecode::decode(buffer, {});
    ASSERT_EQ(image.size(), QSize(40, 30));
    EXPECT_EQ(image.pixelColor(20, 5), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 25), QColor(Qt::blue));
}

namespace {

// A field of a picture's head that tells a width or a height.
struct SizeField
{
    qsizetype at;
    int bytes;
    bool bigEndian;
};

// The fields of the bytes' head that tell its sizes, a width and a height
// each time: a JPEG's frame, a PNG's header, a GIF's screen and first frame,
// a WebP's canvas, a BMP's header.
QList<SizeField> sizeFields(const QByteArray &bytes)
{
    const QByteArray format = ImageDecode::rasterFormat(bytes.left(16));
    if (format == "png")
        return {{16, 4, true}, {20, 4, true}};
    if (format == "bmp")
        return {{18, 4, false}, {22, 4, false}};
    if (format == "webp")
        return {{24, 2, false}, {27, 2, false}};
    if (format == "gif") {
        QList<SizeField> fields = {{6, 2, false}, {8, 2, false}};
        if (const qsizetype frame = bytes.indexOf('\x2C', 13); frame > 0)
            fields += {{frame + 5, 2, false}, {frame + 7, 2, false}};
        return fields;
    }
    if (format == "jpeg")
        for (const qsizetype at : jpegMarkers(bytes))
            if (const quint8 marker = quint8(bytes.at(at + 1)); marker >= 0xC0 && marker <= 0xC2)
                return {{at + 7, 2, true}, {at + 5, 2, true}};
    return {};
}

// One edit of a picture's bytes, as a fuzzer makes them: a bit flipped, a
// byte made anything, the sizes its head tells rewritten, a slice repeated
// (a chunk, a scan, a frame), the end cut off, bytes put in.
void mutate(QByteArray &bytes, std::mt19937 &random)
{
    const auto below = [&random](qsizetype count) {
        return count > 0 ? qsizetype(random() % quint32(count)) : 0;
    };
    const qsizetype at = below(bytes.size());
    switch (random() % 6) {
    case 0:
        bytes[at] = char(bytes.at(at) ^ (1 << (random() % 8)));
        break;
    case 1:
        bytes[at] = char(random());
        break;
    case 2:
        for (const SizeField &field : sizeFields(bytes)) {
            const quint32 size = random() % std::array<quint32, 3>{256, 8192, 65536}[random() % 3];
            for (int i = 0; i < field.bytes && field.at + i < bytes.size(); ++i)
                bytes[field.at + i] = char(size >> (8 * (field.bigEndian ? field.bytes - 1 - i : i)));
        }
        break;
    case 3: {
        const QByteArray slice = bytes.mid(at, 1 + below(256));
        const int times = 1 + int(below(50));
        if (bytes.size() + slice.size() * times <= 256 * 1024)
            bytes.insert(at, slice.repeated(times));
        break;
    }
    case 4:
        bytes.truncate(std::max<qsizetype>(12, at));
        break;
    default:
        for (qsizetype i = 1 + below(16); i > 0; --i)
            bytes.insert(at, char(random()));
    }
}

} // namespace

// The fuzz target's oracles (memory within the door's charge, time within
// its bound, a picture no larger than asked) over mutations of a small
// picture of every kind the door reads, a fixed run of them.
TEST(ImageDecodeTest, MutatedPicturesKeepToTheBounds)
{
    if (!qEnvironmentVariable("KERAV_DECODE_FILE").isEmpty())
        GTEST_SKIP() << "a decode's own run";
    const Samples samples;
    const QList<QByteArray> seeds = {
        samples.baseline,
        samples.progressive,
        written(filled({40, 24}).convertToFormat(QImage::Format_Grayscale8), "JPEG"),
        jpegOnItsSide({24, 16}),
        separateScansJpeg({16, 16}),
        interlacedPng({8, 8}),
        blackPng({16, 16}, 8, 3),
        blackPng({16, 16}, 1, 0),
        blackPng({8, 8}, 16, 6),
        written(filled({12, 10}), "PNG"),
        gifOf({8, 8}, {4, 4}),
        samples.lossless,
        animatedWebp(samples.lossless, Samples::kSize, Samples::kSize, 2),
        samples.bmp,
        rle8Bmp({16, 16}),
    };
    QList<QByteArray> formats;
    for (const QByteArray &seed : seeds)
        if (!formats.contains(ImageDecode::rasterFormat(seed)))
            formats.append(ImageDecode::rasterFormat(seed));
    EXPECT_EQ(formats.size(), ImageDecode::rasterFormats().size()) << "a format the door reads has no seed";
    constexpr int kRuns = 3000;
    std::mt19937 random(118);
    int faults = 0;
    for (int run = 0; run < kRuns; ++run) {
        QByteArray bytes = seeds.at(qsizetype(random() % quint32(seeds.size())));
        for (int edits = 1 + int(random() % 4); edits > 0; --edits)
            mutate(bytes, random);
        const QSize shown = run % 2 ? kAvatar : QSize();
        const std::string fault = decode_oracle::fault(bytes, shown);
        if (!fault.empty() && ++faults <= 5)
            ADD_FAILURE() << "run " << run << ": " << fault << bytes.toBase64().left(2000).constData();
    }
    EXPECT_EQ(faults, 0);
}
