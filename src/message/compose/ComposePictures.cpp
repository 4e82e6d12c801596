/*
 * Shrinks large pictures and writes them as JPEG files under names not yet taken in the folder.
 * store() is storeIn() with the temporary folder, and storeIn() applies reduced() just before
 * encoding. A null picture, an empty folder or a failed write gives an empty path.
 */
#include "message/compose/ComposePictures.h"

#include "core/CommonDate.h"
#include "core/image/ResizeImage.h"
#include "ui/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kerav::ComposePictures {

QImage reduced(const QImage &picture)
{
    // Both sides must pass the limit: 2400 by 1800 becomes 1024 by 768, but 1600 by 1200 stays as
    // it is.
    if (picture.width() > 1200 && picture.height() > 1200)
        return ResizeImage::imageWithImage(picture,
                                           QSizeF(1024, 1024.0 * picture.height() / picture.width()));
    return picture;
}

QString store(const QImage &picture, int number)
{
    return storeIn(Utils::getTempPath(), picture, number);
}

QString storeIn(const QString &folder, const QImage &picture, int number)
{
    if (picture.isNull() || folder.isEmpty())
        return {};
    const QString name =
        number < 0 ? Common::createImageNameByDateTime() : Common::createImageNameByDateTimeAndPara(number);
    const QFileInfo info(name);
    // Pictures taken within one second share the stamp; the second gets "_2".
    QString path = QDir(folder).filePath(name);
    // Counts up until a name is free: after "a.jpg" come "a_2.jpg" and "a_3.jpg".
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(folder).filePath(
            QStringLiteral("%1_%2.%3").arg(info.completeBaseName()).arg(n).arg(info.suffix()));
    QSaveFile file(path);
    // Without the commit, QSaveFile discards what was written, so a failed encode leaves no
    // partial picture behind.
    if (!file.open(QIODevice::WriteOnly) || !reduced(picture).save(&file, "JPEG", 80) || !file.commit())
        return {};
    return path;
}

} // namespace kerav::ComposePictures
