/*
 * Keeps an editor's pictures as JPEG files in one temporary directory and scales picked images for
 * it. Storing goes through path(), which makes the directory on first need, while removing never
 * creates it. Failures are logged and answered with an empty string, so callers must test the
 * result.
 */
#include "publish/PublishFolder.h"

#include "core/CommonDate.h"
#include "core/CommonImage.h"
#include "core/image/ResizeImage.h"
#include "platform/AppFolders.h"
#include "publish/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUuid>

namespace kerav {

PublishFolder::PublishFolder() = default;

PublishFolder::~PublishFolder() = default;

QString PublishFolder::path()
{
    if (!m_dir) {
        AppFolders::makePrivatePath(AppFolders::tmp());
        m_dir = std::make_unique<QTemporaryDir>(
            QDir(AppFolders::tmp()).filePath(QStringLiteral("publish-XXXXXX")));
        if (!m_dir->isValid()) {
            qCWarning(lcPublish) << "cannot make the pictures folder";
            // Forgetting the failed directory lets the next call try again.
            m_dir.reset();
            return QString();
        }
    }
    return m_dir->path();
}

QString PublishFolder::storePicture(const QImage &picture, int quality)
{
    const QString folder = path();
    if (folder.isEmpty() || picture.isNull())
        return QString();
    // The time names the picture as the phone does; the random part keeps
    // pictures of one second apart.
    QString name = Common::createImageNameByDateTime();
    name.chop(4);
    name += QLatin1Char('-') + QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".jpg");
    const QString file = QDir(folder).filePath(name);
    QSaveFile out(file);
    // QSaveFile puts the file under its final name only at commit(), so a failed encode or write
    // leaves no half-written picture there.
    if (!out.open(QIODevice::WriteOnly) || !picture.save(&out, "JPEG", quality) || !out.commit()) {
        qCWarning(lcPublish) << "cannot write a picture";
        return QString();
    }
    AppFolders::makePrivateFile(file);
    return file;
}

void PublishFolder::removePicture(const QString &file)
{
    if (!m_dir || file.isEmpty())
        return;
    // Only files lying directly in the folder match; one in a subfolder has another parent path
    // and stays.
    if (QFileInfo(file).absolutePath() == QFileInfo(m_dir->path()).absoluteFilePath())
        QFile::remove(file);
}

QImage PublishFolder::bodyPicture(const QImage &picked)
{
    return Common::rotateImage(picked);
}

QImage PublishFolder::panelPicture(const QImage &picked)
{
    // Both sides must exceed 1200: 2400 x 1600 becomes 1024 x about 683, while 3000 x 1000 is kept
    // as it is.
    if (picked.width() > 1200 && picked.height() > 1200)
        return ResizeImage::imageWithImage(picked, QSizeF(1024, 1024.0 * picked.height() / picked.width()));
    return picked;
}

} // namespace kerav
