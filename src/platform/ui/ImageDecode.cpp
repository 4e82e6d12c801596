#include "platform/ui/ImageDecode.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>
#include <QThreadPool>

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

QImage read(QImageReader &reader, QSize shown, qint64 maxPixels, int allocationMB)
{
    reader.setAutoTransform(true);
    if (allocationMB > 0)
        reader.setAllocationLimit(allocationMB);
    const QSize stored = reader.size();
    if (stored.isValid()) {
        // The size asked is the upright picture's; the reader scales the
        // stored one before it turns it.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize upright = turned ? stored.transposed() : stored;
        const QSize size = decodedSize(upright, shown, maxPixels);
        if (size != upright)
            reader.setScaledSize(turned ? size.transposed() : size);
    }
    QImage image = reader.read();
    // A reader that could not tell the size first is held to the bound after.
    if (!image.isNull() && !stored.isValid()) {
        const QSize size = decodedSize(image.size(), shown, maxPixels);
        if (size != image.size())
            image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return image;
}

void run(QObject *context, std::function<QImage()> work, std::function<void(const QImage &)> done)
{
    QPointer<QObject> guard(context);
    ++g_running;
    decoders().start([work = std::move(work), done = std::move(done), guard] {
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
}

int running()
{
    return g_running.load();
}

} // namespace kerav::ImageDecode
