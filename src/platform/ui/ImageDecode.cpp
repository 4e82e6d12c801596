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

QImage read(QImageReader &reader, QSize shown, qint64 maxPixels, qint64 maxBytes)
{
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    QImage image;
    if (stored.isValid()) {
        // The size asked is the upright picture's; the reader scales the
        // stored one before it turns it.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize upright = turned ? stored.transposed() : stored;
        const QSize size = decodedSize(upright, shown, maxPixels);
        if (size != upright)
            reader.setScaledSize(turned ? size.transposed() : size);
        // A format that cannot be decoded scaled is read whole first: it is
        // held to the bound before it is read, and read into a picture made
        // here, so that this bound is the one that counts, not Qt's
        // process-wide limit.
        if (!reader.supportsOption(QImageIOHandler::ScaledSize)) {
            const QImage::Format format = reader.imageFormat();
            const int bits =
                format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
            if (double(stored.width()) * stored.height() * std::max(bits, 8) / 8 > double(maxBytes))
                return {};
            if (format != QImage::Format_Invalid)
                image = QImage(stored, format);
        }
    }
    if (!reader.read(&image))
        return {};
    // A reader that could not tell the size first is held to the bound after.
    if (!image.isNull() && !stored.isValid()) {
        const QSize size = decodedSize(image.size(), shown, maxPixels);
        if (size != image.size())
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

} // namespace

QImage decode(QIODevice &device, QSize shown, qint64 maxPixels, qint64 maxBytes)
{
    const QByteArray format = rasterFormat(device.peek(12));
    if (format.isEmpty())
        return {};
    QImageReader reader(&device, format);
    reader.setAutoDetectImageFormat(false);
    return read(reader, shown, maxPixels, maxBytes);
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
