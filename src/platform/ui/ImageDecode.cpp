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

QByteArray rasterFormat(const QByteArray &head)
{
    if (head.startsWith("\xFF\xD8\xFF"))
        return "jpeg";
    if (head.startsWith("\x89PNG\r\n\x1A\n"))
        return "png";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    if (head.startsWith("RIFF") && head.mid(8, 4) == "WEBP")
        return "webp";
    if (head.startsWith("BM"))
        return "bmp";
    return {};
}

namespace {

quint32 bigEndian(const QByteArray &bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

quint32 littleEndian(const QByteArray &bytes, qsizetype at, int count)
{
    quint32 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// How far into a picture its header is looked for: a JPEG's frame header
// follows its metadata (EXIF, colour profiles), each block at most 64 KiB.
constexpr qint64 kHeadBytes = qint64(1) << 20;
// What is looked at first, enough for most.
constexpr qint64 kFirstLook = 64 * 1024;
// The most of a GIF read to find its frames' sizes.
constexpr qint64 kGifBytes = qint64(64) << 20;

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

// The area a GIF's frames cover: its screen's, or further where a frame
// reaches past it. Empty when the blocks cannot be followed.
QSize gifCanvas(const QByteArray &bytes)
{
    if (bytes.size() < 13)
        return {};
    int width = int(littleEndian(bytes, 6, 2)), height = int(littleEndian(bytes, 8, 2));
    qsizetype at = 13;
    const quint8 screenFlags = quint8(bytes.at(10));
    if (screenFlags & 0x80)
        at += 3 * (qsizetype(2) << (screenFlags & 7));
    // Skips the data sub-blocks from at; false past the end.
    const auto skipBlocks = [&bytes, &at] {
        while (at < bytes.size()) {
            const int length = quint8(bytes.at(at++));
            if (length == 0)
                return true;
            at += length;
        }
        return false;
    };
    while (at < bytes.size()) {
        const quint8 kind = quint8(bytes.at(at));
        if (kind == 0x3B)
            break;
        if (kind == 0x21) {
            at += 2;
            if (!skipBlocks())
                break;
        } else if (kind == 0x2C) {
            if (at + 10 > bytes.size())
                break;
            width =
                std::max<int>(width, int(littleEndian(bytes, at + 1, 2) + littleEndian(bytes, at + 5, 2)));
            height =
                std::max<int>(height, int(littleEndian(bytes, at + 3, 2) + littleEndian(bytes, at + 7, 2)));
            const quint8 flags = quint8(bytes.at(at + 9));
            at += 10;
            if (flags & 0x80)
                at += 3 * (qsizetype(2) << (flags & 7));
            ++at; // the LZW code size
            if (!skipBlocks())
                break;
        } else {
            break;
        }
    }
    return QSize(width, height);
}

// The pixels of an image of that size, as bytes at four a pixel.
double pixelBytes(QSize size, double bytesPerPixel = 4)
{
    return double(std::max(0, size.width())) * std::max(0, size.height()) * bytesPerPixel;
}

// The most memory the reader takes to decode a picture of `format` that
// begins with `head`, stored at `stored` pixels and asked at `scaled`: told by
// the sizes its header declares, before the decoder has allocated anything.
// Negative when the header tells no size.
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
        double bytes =
            pixelBytes(read) + (double(size.width()) * 2 + double(read.width()) * 4) * 16 * frame->components;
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
        // Read whole at its own size, 16-bit samples at 8 bytes a pixel.
        return pixelBytes(size, head.at(24) == 16 ? 8 : 4) + result;
    }
    if (format == "gif") {
        const QSize canvas = gifCanvas(head).expandedTo(stored);
        // The frame and what it is drawn over.
        return 2 * pixelBytes(canvas) + result;
    }
    if (format == "webp") {
        // An animation keeps its canvas and the one before it besides the
        // picture handed out.
        const bool animated = head.mid(12, 4) == "VP8X" && head.size() > 20 && (quint8(head.at(20)) & 0x02);
        return pixelBytes(stored) * (animated ? 3 : 2) + result;
    }
    // Read whole at its own size, then scaled.
    const int bits =
        readFormat == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(readFormat).bitsPerPixel();
    return pixelBytes(stored, std::max(bits, 8) / 8.0) + result;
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
// no size.
Plan plan(const QByteArray &head, const QByteArray &format, QImageReader &reader, QSize shown,
          qint64 maxPixels)
{
    Plan out;
    reader.setAutoTransform(true);
    out.stored = reader.size();
    if (!out.stored.isValid())
        return out;
    // The size asked is the upright picture's; the reader scales the
    // stored one before it turns it.
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    const QSize upright = turned ? out.stored.transposed() : out.stored;
    const QSize size = decodedSize(upright, shown, maxPixels);
    out.scaled = turned ? size.transposed() : size;
    if (size != upright)
        reader.setScaledSize(out.scaled);
    out.readFormat = reader.imageFormat();
    out.bytes = declaredBytes(head, format, out.stored, out.scaled,
                              reader.transformation() != QImageIOHandler::TransformationNone, out.readFormat);
    return out;
}

// The format the device's picture begins as, and its header, taken before
// a reader moves through the device: a GIF's frames are found all through it.
QByteArray headOf(QIODevice &device, const QByteArray &format)
{
    QByteArray head = device.peek(format == "gif" ? kGifBytes : kFirstLook);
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
    const qint64 start = device.pos();
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    const double bytes = plan(head, format, reader, shown, maxPixels).bytes;
    device.seek(start);
    return bytes < 0 ? -1 : qint64(std::min(bytes, 9e18));
}

QImage decode(QIODevice &device, QSize shown, qint64 maxPixels, qint64 maxBytes)
{
    const QByteArray format = rasterFormat(device.peek(12));
    if (format.isEmpty())
        return {};
    const QByteArray head = headOf(device, format);
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    // Every format is held to the bound by the sizes its header declares,
    // before the decoder allocates: a JPEG decoded scaled still holds the
    // stored picture's coefficients when it is progressive.
    const Plan planned = plan(head, format, reader, shown, maxPixels);
    if (planned.bytes < 0 || planned.bytes > double(maxBytes))
        return {};
    QImage image;
    // A format that cannot be decoded scaled is read whole first, into a
    // picture made here, so that this bound is the one that counts, not
    // Qt's process-wide limit.
    if (!reader.supportsOption(QImageIOHandler::ScaledSize) && planned.readFormat != QImage::Format_Invalid)
        image = QImage(planned.stored, planned.readFormat);
    if (!reader.read(&image))
        return {};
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
