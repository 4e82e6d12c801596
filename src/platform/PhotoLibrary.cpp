/*
 * Saves pictures as PNG files in an album folder and lists them. Checking, encoding and writing
 * happen on the calling thread before saveImage() returns; just the answer is queued through
 * Dispatch::main(), so the callback never runs inside the call.
 */
#include "platform/PhotoLibrary.h"

#include "platform/AppFolders.h"
#include "platform/Dispatch.h"
#include "platform/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

namespace kerav {

QString PhotoLibrary::albumPath()
{
    return QDir(AppFolders::root()).filePath(QStringLiteral("PhotoLibrary"));
}

void PhotoLibrary::saveImage(const QImage &image, SaveResult done, QObject *context)
{
    bool saved = false;
    QString error;
    if (image.isNull()) {
        error = QStringLiteral("没有可以保存的图片");
    } else if (!AppFolders::makePrivatePath(albumPath())) {
        error = QStringLiteral("无法创建相册目录");
    } else {
        // Unique, time-ordered names: the stamp plus a counter on clashes.
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
        QString path = QDir(albumPath()).filePath(stamp + QStringLiteral(".png"));
        // A second picture in the same millisecond becomes <stamp>_1.png, a third <stamp>_2.png.
        for (int n = 1; QFileInfo::exists(path); ++n)
            path = QDir(albumPath()).filePath(QStringLiteral("%1_%2.png").arg(stamp).arg(n));
        QImageWriter writer(path, "png");
        // A picture whose permissions cannot be narrowed counts as not saved, though the file has
        // been written.
        saved = writer.write(image) && AppFolders::makePrivateFile(path);
        if (!saved) {
            error = writer.errorString();
            qCWarning(lcPlatform) << "photo library: cannot write" << path << error;
        }
    }
    // The callback is optional; without one the outcome is not reported to the caller.
    if (!done)
        return;
    Dispatch::main([done = std::move(done), saved, error] { done(saved, error); }, context);
}

// Sorted by name, which follows the fixed-width stamps. A missing album gives an empty list.
QStringList PhotoLibrary::photos()
{
    QDir dir(albumPath());
    QStringList result;
    for (const QFileInfo &info : dir.entryInfoList({QStringLiteral("*.png")}, QDir::Files, QDir::Name))
        result.append(info.absoluteFilePath());
    return result;
}

} // namespace kerav
