#include "platform/ui/ImageDecode.h"

#include <QCoreApplication>
#include <QThread>

namespace kerav::ImageDecode {

QImage decodeOwnFile(const QString &path, QSize shown, qint64 maxPixels)
{
    // A picture of the user's may take the own bound's 256 MB: never on the
    // thread that paints.
    Q_ASSERT_X(!QCoreApplication::instance() ||
                   QThread::currentThread() != QCoreApplication::instance()->thread(),
               "ImageDecode::decodeOwnFile", "decoded on the main thread");
    return decodeFile(path, shown, maxPixels, kOwnDecodeBytes);
}

Ticket runOwnFile(QObject *context, const QString &path, QSize shown,
                  std::function<void(const QImage &)> done)
{
    return run(
        context, [path, shown] { return decodeOwnFile(path, shown); }, std::move(done));
}

} // namespace kerav::ImageDecode
