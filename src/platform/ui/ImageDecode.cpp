#include "platform/ui/ImageDecode.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>

namespace kerav::ImageDecode {

namespace {

std::atomic<int> g_running{0};

QThreadPool &decoders()
{
    static QThreadPool pool;
    static const bool sized = [] {
        pool.setMaxThreadCount(2);
        return true;
    }();
    Q_UNUSED(sized);
    return pool;
}

} // namespace

QSize decodedSize(QSize source, QSize shown, qint64 maxPixels)
{
    if (source.isEmpty())
        return source;
    double scale = 1.0;
    if (!shown.isEmpty())
        scale = std::max(double(shown.width()) / source.width(), double(shown.height()) / source.height());
    const double pixels = double(source.width()) * source.height();
    if (maxPixels > 0 && pixels * scale * scale > double(maxPixels))
        scale = std::sqrt(double(maxPixels) / pixels);
    if (scale >= 1.0)
        return source;
    // Rounded down (past the float's error), so that the bound holds; never
    // below a pixel.
    return QSize(std::max(1, int(source.width() * scale + 1e-6)),
                 std::max(1, int(source.height() * scale + 1e-6)));
}

namespace {

// How each raster format the door reads begins: its bytes at offsets.
struct Magic
{
    const char *format;
    QList<QPair<int, QByteArray>> marks;
};

const QList<Magic> &magics()
{
    static const QList<Magic> table = {
        {"jpeg", {{0, "\xFF\xD8\xFF"}}},
        {"png", {{0, QByteArray("\x89PNG\r\n\x1A\n")}}},
        {"gif", {{0, "GIF87a"}}},
        {"gif", {{0, "GIF89a"}}},
        {"webp", {{0, "RIFF"}, {8, "WEBP"}}},
        {"bmp", {{0, "BM"}}},
    };
    return table;
}

} // namespace

QByteArray rasterFormat(const QByteArray &head)
{
    for (const Magic &magic : magics())
        if (std::all_of(magic.marks.begin(), magic.marks.end(), [&head](const auto &mark) {
                return head.mid(mark.first, mark.second.size()) == mark.second;
            }))
            return magic.format;
    return {};
}

QList<QByteArray> rasterFormats()
{
    QList<QByteArray> formats;
    for (const Magic &magic : magics())
        if (!formats.contains(magic.format))
            formats.append(magic.format);
    return formats;
}

namespace {

quint32 bigEndian(const QByteArray &bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// How far into a picture its header is looked for: a JPEG's frame header
// follows its metadata (EXIF, colour profiles), each block at most 64 KiB.
constexpr qint64 kHeadBytes = qint64(1) << 20;
// What is looked at first, enough for most.
constexpr qint64 kFirstLook = 64 * 1024;

// What a JPEG's frame header declares, and whether the decoder holds every
// coefficient of the stored picture (a progressive file, or one whose first
// scan leaves components for later ones) rather than a row at a time.
struct JpegFrame
{
    QSize size;
    int components = 0;
    int hMax = 1, vMax = 1;
    QList<QPair<int, int>> sampling;
    bool wholeBuffered = true;
};

std::optional<JpegFrame> jpegFrame(const QByteArray &head)
{
    JpegFrame frame;
    bool seenFrame = false;
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (quint8(head.at(at)) != 0xFF)
            return std::nullopt;
        const quint8 marker = quint8(head.at(at + 1));
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const qsizetype length = bigEndian(head, at + 2, 2);
        if (length < 2 || at + 2 + length > head.size())
            return std::nullopt;
        const bool frameMarker =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameMarker) {
            if (length < 8)
                return std::nullopt;
            frame.size = QSize(int(bigEndian(head, at + 7, 2)), int(bigEndian(head, at + 5, 2)));
            frame.components = quint8(head.at(at + 9));
            if (frame.components < 1 || length < 8 + 3 * frame.components)
                return std::nullopt;
            for (int i = 0; i < frame.components; ++i) {
                const quint8 factors = quint8(head.at(at + 11 + 3 * i));
                const int h = std::max(1, factors >> 4), v = std::max(1, factors & 0x0F);
                frame.sampling.append({h, v});
                frame.hMax = std::max(frame.hMax, h);
                frame.vMax = std::max(frame.vMax, v);
            }
            // Only a baseline or extended sequential frame may be decoded
            // a row at a time.
            frame.wholeBuffered = marker != 0xC0 && marker != 0xC1;
            seenFrame = true;
        } else if (marker == 0xDA) {
            if (!seenFrame || length < 3)
                return std::nullopt;
            if (quint8(head.at(at + 4)) < frame.components)
                frame.wholeBuffered = true;
            return frame;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

// A device's bytes from where it stands, read a window at a time and never
// moved past: what a parser of a whole file looks through without holding
// it. A sequential device shows only what it can peek.
class Ahead
{
public:
    explicit Ahead(QIODevice &device) : m_device(device), m_start(device.pos()) {}
    ~Ahead()
    {
        if (!m_device.isSequential())
            m_device.seek(m_start);
    }
    Ahead(const Ahead &) = delete;
    Ahead &operator=(const Ahead &) = delete;

    // The byte at `at`; -1 past the end.
    int at(qint64 at)
    {
        if (at < 0 || (!m_device.isSequential() && m_start + at >= m_device.size()))
            return -1;
        if (at < m_windowAt || at >= m_windowAt + m_window.size()) {
            if (m_device.isSequential()) {
                if (m_windowAt != 0 || m_window.isEmpty())
                    m_window = m_device.peek(kHeadBytes);
                m_windowAt = 0;
            } else {
                m_windowAt = at;
                m_window = m_device.seek(m_start + at) ? m_device.read(kWindow) : QByteArray();
            }
            if (at < m_windowAt || at >= m_windowAt + m_window.size())
                return -1;
        }
        return quint8(m_window.at(at - m_windowAt));
    }
    int littleEndian16(qint64 from)
    {
        const int low = at(from), high = at(from + 1);
        return low < 0 || high < 0 ? -1 : low | (high << 8);
    }

private:
    static constexpr qint64 kWindow = 64 * 1024;
    QIODevice &m_device;
    const qint64 m_start;
    QByteArray m_window;
    qint64 m_windowAt = 0;
};

// The area a GIF's frames cover: its screen's, or further where a frame
// reaches past it, told by reading its blocks through (as far as they can be
// followed). Empty when its screen cannot be read.
QSize gifCanvas(QIODevice &device)
{
    Ahead bytes(device);
    int width = bytes.littleEndian16(6), height = bytes.littleEndian16(8);
    const int screenFlags = bytes.at(10);
    if (width < 0 || height < 0 || screenFlags < 0)
        return {};
    qint64 at = 13;
    if (screenFlags & 0x80)
        at += 3 * (qint64(2) << (screenFlags & 7));
    // Skips the data sub-blocks from at; false past the end.
    const auto skipBlocks = [&bytes, &at] {
        for (int length = bytes.at(at++); length >= 0; length = bytes.at(at++)) {
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    for (int kind = bytes.at(at); kind >= 0 && kind != 0x3B; kind = bytes.at(at)) {
        if (kind == 0x21) {
            at += 2;
            if (!skipBlocks())
                break;
        } else if (kind == 0x2C) {
            const int left = bytes.littleEndian16(at + 1), top = bytes.littleEndian16(at + 3);
            const int frameWidth = bytes.littleEndian16(at + 5), frameHeight = bytes.littleEndian16(at + 7);
            const int flags = bytes.at(at + 9);
            if (left < 0 || top < 0 || frameWidth < 0 || frameHeight < 0 || flags < 0)
                break;
            width = std::max(width, left + frameWidth);
            height = std::max(height, top + frameHeight);
            at += 10;
            if (flags & 0x80)
                at += 3 * (qint64(2) << (flags & 7));
            ++at; // the LZW code size
            if (!skipBlocks())
                break;
        } else {
            break;
        }
    }
    return QSize(width, height);
}

// The pixels of an image of that size, as bytes at `bytesPerPixel`.
double pixelBytes(QSize size, double bytesPerPixel = 4)
{
    return double(std::max(0, size.width())) * std::max(0, size.height()) * bytesPerPixel;
}

// The bytes of a pixel read as `format`: four when the reader does not tell.
double bytesPerPixel(QImage::Format format)
{
    return format == QImage::Format_Invalid ? 4 : QImage::toPixelFormat(format).bitsPerPixel() / 8.0;
}

// The bytes of a pixel of the copies that a smooth scale makes first of a
// picture of `format`: none for the formats it scales as they are; for the
// others, the picture's own copy and that copy converted to 32 or 64 bits.
double scaleCopyPerPixel(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        return 0;
    case QImage::Format_RGBA64:
    case QImage::Format_Grayscale16:
        return bytesPerPixel(format) + 8;
    default:
        return bytesPerPixel(format) + 4;
    }
}

// A picture read whole at `read` as `format`, and the copy its scale to
// `scaled` makes of it.
double readAndScaled(QSize read, QImage::Format format, QSize scaled)
{
    return pixelBytes(read, bytesPerPixel(format)) +
           (read != scaled ? pixelBytes(read, scaleCopyPerPixel(format)) : 0);
}

// The most memory the reader takes to decode a picture of `format` that
// begins with `head`, stored at `stored` pixels (a GIF: the area its frames
// cover) as `readFormat`, and asked at `scaled`: told by the sizes its header
// declares, before the decoder has allocated anything. Negative when the
// header tells no size.
double declaredBytes(const QByteArray &head, const QByteArray &format, QSize stored, QSize scaled,
                     bool turned, QImage::Format readFormat)
{
    // The picture handed back, and its copy turned upright.
    const double result = pixelBytes(scaled) * (turned ? 2 : 1);
    if (format == "jpeg") {
        const std::optional<JpegFrame> frame = jpegFrame(head);
        if (!frame || frame->size.isEmpty())
            return -1;
        const QSize size = frame->size.expandedTo(stored);
        // The decoder scales by eighths and the rest is scaled after: the
        // picture it reads into is at least an eighth of the stored one.
        int eighths = 8;
        if (scaled != size && !scaled.isEmpty()) {
            const double factor =
                std::min(double(size.width()) / scaled.width(), double(size.height()) / scaled.height());
            eighths = std::clamp(int(std::ceil(8 / factor)), 1, 8);
        }
        const QSize read((size.width() * eighths + 7) / 8, (size.height() * eighths + 7) / 8);
        // Its rows in work, for every component, at the stored width and
        // at the width read.
        double bytes = readAndScaled(read, readFormat, scaled) +
                       (double(size.width()) * 2 + double(read.width()) * 4) * 16 * frame->components;
        if (frame->wholeBuffered) {
            // 64 coefficients of two bytes for each 8 x 8 block of each component.
            for (const auto &[h, v] : frame->sampling) {
                const double blocksWide =
                    std::ceil(std::ceil(double(size.width()) * h / frame->hMax) / 8 / h) * h;
                const double blocksHigh =
                    std::ceil(std::ceil(double(size.height()) * v / frame->vMax) / 8 / v) * v;
                bytes += blocksWide * blocksHigh * 128;
            }
        }
        return bytes + result;
    }
    if (stored.isEmpty())
        return -1;
    if (format == "png") {
        if (head.size() < 29)
            return -1;
        const QSize size = QSize(int(bigEndian(head, 16, 4)), int(bigEndian(head, 20, 4))).expandedTo(stored);
        // Read whole at its own size, as the reader tells, then scaled.
        return readAndScaled(size, readFormat, scaled) + result;
    }
    if (format == "gif") {
        // The frame, what it is drawn over, and the copy scaled.
        return 2 * pixelBytes(stored) + (stored != scaled ? pixelBytes(stored) : 0) + result;
    }
    if (format == "webp") {
        // An animation keeps its canvas and the one before it besides the
        // picture handed out.
        const bool animated = head.mid(12, 4) == "VP8X" && head.size() > 20 && (quint8(head.at(20)) & 0x02);
        return pixelBytes(stored) * (animated ? 3 : 2) + result;
    }
    // Read whole at its own size, then scaled.
    return readAndScaled(stored, readFormat, scaled) + result;
}

// The most scans a JPEG may have. An encoder's progression has a dozen or
// so; each scan is a pass over every coefficient, so a file that repeats
// one costs time without end.
constexpr int kMaxJpegScans = 100;
// What a sieve reads of its source at a time.
constexpr qint64 kSiftBytes = 64 * 1024;

// The processor time this thread has taken, in nanoseconds.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// A picture's bytes as its reader gets them. A PNG loses its ancillary
// chunks but its transparency (text, profiles and the like, which its
// reader inflates whole before it tells the picture's size), and is refused
// past the compressed data its pixels can take; a JPEG loses its comments
// and application blocks but the first JFIF, Exif and Adobe ones, and is
// refused past kMaxJpegScans scans; the other formats pass as they are.
// Every read is refused once the decode's thread has worked kMaxDecodeMs.
// A refused picture stays refused: its reader gets no more bytes, and
// whatever it makes of those it had is no picture.
class Sieve : public QIODevice
{
public:
    Sieve(QIODevice &source, const QByteArray &format)
        : m_source(source), m_start(source.pos()), m_png(format == "png"),
          m_filtered(format == "png" || format == "jpeg"), m_startCpu(threadCpuNs())
    {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool refused() const { return m_refused; }

    bool isSequential() const override { return m_filtered || m_source.isSequential(); }
    qint64 size() const override { return isSequential() ? bytesAvailable() : m_source.size() - m_start; }
    qint64 bytesAvailable() const override
    {
        if (!m_filtered)
            return QIODevice::bytesAvailable() + (m_source.isSequential() ? m_source.bytesAvailable() : 0);
        return QIODevice::bytesAvailable() + (m_out.size() - m_outAt) +
               (m_ended ? 0 : (m_in.size() - m_inAt) + m_source.bytesAvailable());
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (!m_refused && threadCpuNs() - m_startCpu > qint64(kMaxDecodeMs) * 1'000'000)
            m_refused = true;
        if (m_refused)
            return -1;
        if (!m_filtered) {
            if (!m_source.isSequential() && m_source.pos() != m_start + pos()) {
                if (m_start + pos() >= m_source.size())
                    return 0;
                if (!m_source.seek(m_start + pos()))
                    return -1;
            }
            return m_source.read(data, maxSize);
        }
        while (m_out.size() - m_outAt < maxSize && !m_ended && !m_refused)
            sift();
        if (m_refused)
            return -1;
        const qint64 count = std::min<qint64>(maxSize, m_out.size() - m_outAt);
        std::memcpy(data, m_out.constData() + m_outAt, size_t(count));
        m_outAt += count;
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    enum class Stage { Head, Block, Body, Scan };

    qint64 available() const { return m_in.size() - m_inAt; }
    quint8 byte(qint64 at) const { return quint8(m_in.at(m_inAt + at)); }
    void pass(qint64 count)
    {
        m_out.append(m_in.constData() + m_inAt, count);
        m_inAt += count;
    }
    void skip(qint64 count) { m_inAt += count; }
    void refuse() { m_refused = true; }

    // Takes in more of the source and passes on what it can; at the
    // source's end, the picture ends (a block cut short is left out).
    void sift()
    {
        // What was read and passed on is let go: the sieve holds a piece of
        // the source and what the reader has yet to take of it.
        m_out.remove(0, m_outAt);
        m_outAt = 0;
        m_in.remove(0, m_inAt);
        m_inAt = 0;
        const qsizetype held = m_in.size();
        m_in.resize(held + kSiftBytes);
        const qint64 more = m_source.read(m_in.data() + held, kSiftBytes);
        m_in.resize(held + std::max<qint64>(more, 0));
        if (m_png)
            siftPng();
        else
            siftJpeg();
        if (more <= 0)
            m_ended = true;
    }

    void siftPng()
    {
        for (;;) {
            switch (m_stage) {
            case Stage::Head: // the signature
                if (available() < 8)
                    return;
                pass(8);
                m_stage = Stage::Block;
                break;
            case Stage::Block: { // a chunk's length and type
                if (available() < 8)
                    return;
                const quint32 length = bigEndian(m_in, m_inAt, 4);
                const QByteArray type = m_in.mid(m_inAt + 4, 4);
                if (length > 0x7FFFFFFF)
                    return refuse();
                if (type == "IHDR") {
                    if (length != 13)
                        return refuse();
                    if (available() < 8 + 13)
                        return;
                    m_dataBound = pngDataBound();
                } else if (type == "IDAT") {
                    m_data += length;
                    if (m_data > m_dataBound)
                        return refuse();
                }
                m_keep = (type.at(0) >= 'A' && type.at(0) <= 'Z') || type == "tRNS";
                m_last = type == "IEND";
                m_left = qint64(length) + 4; // and its check
                m_keep ? pass(8) : skip(8);
                m_stage = Stage::Body;
                break;
            }
            case Stage::Body: {
                const qint64 count = std::min(m_left, available());
                m_keep ? pass(count) : skip(count);
                m_left -= count;
                if (m_left > 0)
                    return;
                if (m_last) {
                    m_ended = true;
                    return;
                }
                m_stage = Stage::Block;
                break;
            }
            case Stage::Scan:
                return;
            }
        }
    }

    // The most compressed data a PNG of the header before the reader may
    // hold: its rows unfiltered (each pass's, when interlaced) as an
    // encoder's worst deflate stores them, nine bits a byte, and some.
    double pngDataBound() const
    {
        const double width = bigEndian(m_in, m_inAt + 8, 4), height = bigEndian(m_in, m_inAt + 12, 4);
        const int depth = quint8(m_in.at(m_inAt + 16)), colour = quint8(m_in.at(m_inAt + 17));
        const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 0 || colour == 3 ? 1 : 4;
        // Each row's filter byte, and those of the passes' rows besides.
        const double raw = height * (std::ceil(width * depth * channels / 8) + 1) + 16 * (height + 8);
        return raw * 9 / 8 + 65536;
    }

    void siftJpeg()
    {
        for (;;) {
            switch (m_stage) {
            case Stage::Head: // the start of picture
                if (available() < 2)
                    return;
                pass(2);
                m_stage = Stage::Block;
                break;
            case Stage::Block: {
                if (available() < 2)
                    return;
                const quint8 marker = byte(1);
                if (byte(0) != 0xFF || marker == 0x00) {
                    // Stray bytes, passed on up to the next marker as the
                    // reader skips them.
                    m_stage = Stage::Scan;
                    break;
                }
                if (marker == 0xFF) { // a fill byte
                    pass(1);
                    break;
                }
                if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
                    pass(2);
                    break;
                }
                if (marker == 0xD9) { // the end of picture
                    pass(2);
                    m_ended = true;
                    return;
                }
                if (available() < 4)
                    return;
                const qint64 length = bigEndian(m_in, m_inAt + 2, 2);
                if (length < 2)
                    return refuse();
                if (available() < 2 + length)
                    return;
                if (marker == 0xDA && ++m_scans > kMaxJpegScans)
                    return refuse();
                keepsBlock(marker, length) ? pass(2 + length) : skip(2 + length);
                if (marker == 0xDA)
                    m_stage = Stage::Scan;
                break;
            }
            case Stage::Scan: {
                // Up to the next marker: a 0xFF but before a zero, a restart
                // or another 0xFF.
                const char *begin = m_in.constData() + m_inAt;
                const qint64 count = available();
                qint64 at = 0;
                for (;;) {
                    const void *found = std::memchr(begin + at, 0xFF, size_t(count - at));
                    if (!found) {
                        pass(count);
                        return;
                    }
                    at = static_cast<const char *>(found) - begin;
                    if (at + 1 >= count) {
                        pass(at);
                        return;
                    }
                    const quint8 next = quint8(begin[at + 1]);
                    if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                        at += 2;
                    else if (next == 0xFF)
                        at += 1;
                    else
                        break;
                }
                pass(at);
                m_stage = Stage::Block;
                break;
            }
            case Stage::Body:
                return;
            }
        }
    }

    // Whether a JPEG's block goes to the reader: every one that is no
    // comment or application block, and the first JFIF (its colours),
    // Exif (its orientation) and Adobe (its colours) blocks.
    bool keepsBlock(quint8 marker, qint64 length)
    {
        bool *seen = nullptr;
        if (marker == 0xE0)
            seen = &m_seenJfif;
        else if (marker == 0xE1 && length >= 8 && m_in.mid(m_inAt + 4, 6) == QByteArray("Exif\0\0", 6))
            seen = &m_seenExif;
        else if (marker == 0xEE)
            seen = &m_seenAdobe;
        else if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE)
            return false;
        else
            return true;
        if (*seen)
            return false;
        *seen = true;
        return true;
    }

    QIODevice &m_source;
    const qint64 m_start;
    const bool m_png, m_filtered;
    const qint64 m_startCpu;
    bool m_refused = false, m_ended = false;
    QByteArray m_in, m_out;
    qint64 m_inAt = 0, m_outAt = 0;
    Stage m_stage = Stage::Head;
    // A PNG's chunk under way, and its compressed data so far.
    qint64 m_left = 0;
    bool m_keep = false, m_last = false;
    double m_data = 0, m_dataBound = 0;
    // A JPEG's scans and the blocks kept once.
    int m_scans = 0;
    bool m_seenJfif = false, m_seenExif = false, m_seenAdobe = false;
};

// The canvas an extended WebP's head declares; empty for another. Its
// reader makes the canvas of an animation as soon as it is asked its size.
QSize webpCanvas(const QByteArray &head)
{
    if (head.size() < 30 || head.mid(12, 4) != "VP8X")
        return {};
    const auto side = [&head](qsizetype at) {
        return int(quint8(head.at(at)) | (quint8(head.at(at + 1)) << 8) | (quint8(head.at(at + 2)) << 16)) +
               1;
    };
    return QSize(side(24), side(27));
}

// What a decode of the reader's picture will be: read at `scaled` (its
// stored size, or less), as `readFormat`, taking `bytes` at the most.
struct Plan
{
    QSize stored, scaled;
    QImage::Format readFormat = QImage::Format_Invalid;
    double bytes = -1;
};

// Told by the header alone, before the decoder allocates; the reader is set
// to read at the size planned. Its bytes are negative when the header tells
// no size. A GIF is planned by the area its frames cover (`canvas`), which its
// reader does not tell, and scaled once read; an extended WebP by the canvas
// its head declares, before its reader makes one.
Plan plan(const QByteArray &head, const QByteArray &format, QSize canvas, QImageReader &reader, QSize shown,
          qint64 maxPixels)
{
    Plan out;
    const bool gif = format == "gif";
    const QSize extended = format == "webp" ? webpCanvas(head) : QSize();
    // Sized by the head alone, and asked nothing of its reader.
    const bool headSized = gif || !extended.isEmpty();
    reader.setAutoTransform(!headSized);
    out.stored = gif ? canvas : headSized ? extended : reader.size();
    // A BMP stored top down tells its height below zero.
    if (format == "bmp" && out.stored.height() < 0 && out.stored.height() > -0x7FFFFFFF)
        out.stored.setHeight(-out.stored.height());
    if (!out.stored.isValid())
        return out;
    // The size asked is the upright picture's; the reader scales the
    // stored one before it turns it.
    const QImageIOHandler::Transformations transformation =
        headSized ? QImageIOHandler::TransformationNone : reader.transformation();
    const bool turned = transformation & QImageIOHandler::TransformationRotate90;
    const QSize upright = turned ? out.stored.transposed() : out.stored;
    const QSize size = decodedSize(upright, shown, maxPixels);
    out.scaled = turned ? size.transposed() : size;
    if (size != upright && !gif)
        reader.setScaledSize(out.scaled);
    out.readFormat = headSized ? QImage::Format_Invalid : reader.imageFormat();
    out.bytes = declaredBytes(head, format, out.stored, out.scaled,
                              transformation != QImageIOHandler::TransformationNone, out.readFormat);
    return out;
}

// A JPEG's header, taken before a reader moves through the device: its frame
// follows its metadata.
QByteArray headOf(QIODevice &device, const QByteArray &format)
{
    QByteArray head = device.peek(kFirstLook);
    if (format == "jpeg" && !jpegFrame(head))
        head = device.peek(kHeadBytes);
    return head;
}

} // namespace

qint64 declaredBytes(QIODevice &device, QSize shown, qint64 maxPixels)
{
    const QByteArray format = rasterFormat(device.peek(12));
    if (format.isEmpty())
        return -1;
    const QByteArray head = headOf(device, format);
    const QSize canvas = format == "gif" ? gifCanvas(device) : QSize();
    const qint64 start = device.pos();
    double bytes = -1;
    {
        Sieve sieve(device, format);
        QImageReader reader(&sieve, format);
        reader.setAutoDetectImageFormat(false);
        bytes = plan(head, format, canvas, reader, shown, maxPixels).bytes;
        if (sieve.refused())
            bytes = -1;
    }
    device.seek(start);
    return bytes < 0 ? -1 : qint64(std::min(bytes, 9e18));
}

QImage decode(QIODevice &device, QSize shown, qint64 maxPixels, qint64 maxBytes)
{
    const QByteArray format = rasterFormat(device.peek(12));
    if (format.isEmpty())
        return {};
    const QByteArray head = headOf(device, format);
    const QSize canvas = format == "gif" ? gifCanvas(device) : QSize();
    // Every byte reaches the reader through the sieve.
    Sieve sieve(device, format);
    QImageReader reader(&sieve, format);
    reader.setAutoDetectImageFormat(false);
    // Every format is held to the bound by the sizes its header declares,
    // before the decoder allocates: a JPEG decoded scaled still holds the
    // stored picture's coefficients when it is progressive.
    const Plan planned = plan(head, format, canvas, reader, shown, maxPixels);
    if (sieve.refused() || planned.bytes < 0 || planned.bytes > double(maxBytes))
        return {};
    QImage image;
    // A format that cannot be decoded scaled is read whole first, into a
    // picture made here, so that this bound is the one that counts, not
    // Qt's process-wide limit.
    if (!reader.supportsOption(QImageIOHandler::ScaledSize) && planned.readFormat != QImage::Format_Invalid)
        image = QImage(planned.stored, planned.readFormat);
    if (!reader.read(&image) || sieve.refused())
        return {};
    // What comes back is held to the bound, whatever size the reader gave.
    const QSize bound = decodedSize(image.size(), shown, maxPixels);
    if (bound.width() < image.width() || bound.height() < image.height())
        image = image.scaled(bound, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

QImage decodeFile(const QString &path, QSize shown, qint64 maxPixels, qint64 maxBytes)
{
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return decode(file, shown, maxPixels, maxBytes);
}

struct Job
{
    enum State { Queued, Started, Withdrawn };
    std::atomic<int> state{Queued};
};

Ticket run(QObject *context, std::function<QImage()> work, std::function<void(const QImage &)> done)
{
    QPointer<QObject> guard(context);
    auto job = std::make_shared<Job>();
    ++g_running;
    decoders().start([work = std::move(work), done = std::move(done), guard, job] {
        int queued = Job::Queued;
        // Withdrawn while it waited: counted out already.
        if (!job->state.compare_exchange_strong(queued, Job::Started))
            return;
        const QImage image = work();
        QCoreApplication *app = QCoreApplication::instance();
        if (!app) {
            --g_running;
            return;
        }
        QMetaObject::invokeMethod(
            app,
            [image, done, guard] {
                --g_running;
                if (guard)
                    done(image);
            },
            Qt::QueuedConnection);
    });
    return job;
}

bool withdraw(const Ticket &ticket)
{
    int queued = Job::Queued;
    if (!ticket || !ticket->state.compare_exchange_strong(queued, Job::Withdrawn))
        return false;
    --g_running;
    return true;
}

int running()
{
    return g_running.load();
}

} // namespace kerav::ImageDecode
