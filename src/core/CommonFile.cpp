/*
 * Classifies files by the extension in their name, formats sizes, and stores or describes files
 * kept under the documents folder. The kind checks share one helper that looks a lower-cased
 * extension up in a fixed list, so they never open the file. Saving and describing both turn a
 * name into a path through getFilePathFromName, so the same name leads both to the same place.
 */
#include "core/CommonFile.h"

#include "core/DatePattern.h"
#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kerav {

namespace {
// Lower-case extension after the last "."; "" when the name has none.
QString extensionOf(const QString &fileName)
{
    // The last dot decides: "a.tar.gz" gives "gz", and "name." gives "". A dot in a folder counts
    // too, so "a.b/c" yields "b/c", which matches no list.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return QString();
    return fileName.mid(dot + 1).toLower();
}

bool inList(const QString &fileName, const QStringList &list)
{
    const QString ext = extensionOf(fileName);
    return !ext.isEmpty() && list.contains(ext);
}

const QStringList &iconList()
{
    static const QStringList list =
        QStringLiteral("apk,app,caf,doc,docx,file,ipa,mov,mp3,mp4,pdf,ppt,pptx,rar,xls,xlsx,zip,txt")
            .split(QLatin1Char(','));
    return list;
}

const QStringList &pictureList()
{
    static const QStringList list = QStringLiteral("png,jpg,jpeg,bmp,gif,tiff,ico").split(QLatin1Char(','));
    return list;
}

const QStringList &webViewList()
{
    static const QStringList list =
        QStringLiteral("doc,docx,mov,mp3,mp4,pdf,ppt,pptx,xls,xlsx,txt").split(QLatin1Char(','));
    return list;
}
} // namespace

QString Common::getFileNameFromPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString Common::getFilePathFromName(const QString &name)
{
    return AppFolders::inDocuments(name);
}

QString Common::getFileSizeFormatString(quint64 size)
{
    // Both limits are inclusive: 1024 gives "1024 B", 1025 gives "1.00 KB" and 1048576 still gives
    // "1024.00 KB".
    if (size <= 1024)
        return QStringLiteral("%1 B").arg(size);
    if (size <= 1048576)
        return QString::asprintf("%.2f KB", double(size) / 1024.0);
    return QString::asprintf("%.2f MB", double(size) / 1048576.0);
}

QString Common::getFileIconImageByName(const QString &fileName)
{
    if (inList(fileName, iconList()))
        return QStringLiteral("%1_preview").arg(extensionOf(fileName));
    return QStringLiteral("file_preview");
}

bool Common::checkIsImageOrNot(const QString &fileName)
{
    return inList(fileName, pictureList());
}

bool Common::checkDoSupportByWebView(const QString &fileName)
{
    return inList(fileName, webViewList());
}

bool Common::saveImage(const QImage &image, const QString &name)
{
    if (image.isNull())
        return false;
    const QString path = getFilePathFromName(name);
    // The folder has to exist first, because QImage::save does not create missing folders.
    AppFolders::makePrivatePath(QFileInfo(path).absolutePath());
    // False can also mean that the picture was written but makePrivateFile failed; the file is not
    // removed then.
    return image.save(path, "JPG", 100) && AppFolders::makePrivateFile(path);
}

QVariantMap Common::getFileInfo(const QString &name)
{
    QVariantMap info;
    const QFileInfo file(getFilePathFromName(name));
    if (!file.exists())
        return info;
    const qint64 size = file.size();
    info.insert(QStringLiteral("fileSize"), size);
    info.insert(QStringLiteral("fileSizeMB"), QString::asprintf("%.2f MB", double(size) / 1048576.0));
    const QDateTime modified = file.lastModified();
    if (modified.isValid())
        info.insert(QStringLiteral("modifyDate"),
                    DatePattern::format(modified, QStringLiteral("MM/dd/yyyy hh:mm:ss:a")));
    QString type = QStringLiteral("Unknown");
    // The link test comes first because isDir and isFile follow a link and would describe its
    // target.
    if (file.isSymLink())
        type = QStringLiteral("SymbolicLink");
    else if (file.isDir())
        type = QStringLiteral("Directory");
    else if (file.isFile())
        type = QStringLiteral("Regular");
    info.insert(QStringLiteral("fileName"), QStringLiteral("%1.%2").arg(file.owner(), type));
    return info;
}

} // namespace kerav
