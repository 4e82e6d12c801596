#include "core/video/BufferVideoFirstImage.h"

#include "core/Log.h"
#include "core/video/VideoFrameReader.h"
#include "platform/AppFolders.h"
#include "platform/Dispatch.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

namespace kerav {

QString BufferVideoFirstImage::fileNameForURL(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString BufferVideoFirstImage::cacheFolder()
{
    return AppFolders::inDocuments(QStringLiteral("KeravBufferImage"));
}

void BufferVideoFirstImage::getFirstFrameImageFromURL(const QString &url, Finished finished, QObject *context)
{
    if (url.isEmpty() || !finished)
        return;
    const QString path = cacheFolder() + QLatin1Char('/') + fileNameForURL(url);
    if (QFileInfo(path).isFile()) {
        const QImage cached(path, "JPG");
        if (!cached.isNull()) {
            finished(cached);
            return;
        }
    }
    const bool guardedByContext = context != nullptr;
    QPointer<QObject> guard(context);
    Dispatch::global<QImage>([url] { return VideoFrameReader::frameAt(url, 0, QSize(kMaxSide, kMaxSide)); },
                             [finished = std::move(finished), path, guard, guardedByContext](QImage image) {
                                 if (image.isNull())
                                     return;
                                 if (!guardedByContext || guard)
                                     finished(image);
                                 AppFolders::makePrivatePath(QFileInfo(path).absolutePath());
                                 QSaveFile file(path);
                                 // The temporary file takes the umask's mode.
                                 if (!file.open(QIODevice::WriteOnly) ||
                                     !file.setPermissions(AppFolders::kPrivateFile) ||
                                     !image.save(&file, "JPG", 100) || !file.commit())
                                     qCWarning(lcCore) << "could not keep a first frame";
                             });
}

} // namespace kerav
