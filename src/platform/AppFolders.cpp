/*
 * Works out where the app keeps its files and makes those folders closed to other users. The root
 * is chosen on first use and cached under a lock; the folder getters derive their paths from it at
 * each call, so setRoot() moves them together. The getters create nothing: ensure() has to run
 * before the folders can be relied on.
 */
#include "platform/AppFolders.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStandardPaths>

namespace kerav {

namespace {
QMutex g_rootLock;
QString g_root;

// Made absolute, so a later change of the working directory does not move the root.
QString defaultRoot()
{
    const QByteArray env = qgetenv("KERAV_HOME");
    if (!env.isEmpty())
        return QDir(QString::fromLocal8Bit(env)).absolutePath();
    QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (path.isEmpty())
        path = QDir::home().filePath(QStringLiteral(".kerav"));
    return path;
}
} // namespace

QString AppFolders::root()
{
    QMutexLocker lock(&g_rootLock);
    if (g_root.isEmpty())
        g_root = defaultRoot();
    return g_root;
}

// An empty path forgets the cached root, and the next root() reads KERAV_HOME again.
void AppFolders::setRoot(const QString &path)
{
    QMutexLocker lock(&g_rootLock);
    g_root = path.isEmpty() ? QString() : QDir(path).absolutePath();
}

QString AppFolders::documents()
{
    return QDir(root()).filePath(QStringLiteral("Documents"));
}

QString AppFolders::caches()
{
    return QDir(root()).filePath(QStringLiteral("Library/Caches"));
}

QString AppFolders::tmp()
{
    return QDir(root()).filePath(QStringLiteral("tmp"));
}

bool AppFolders::ensure()
{
    bool ok = true;
    const QString library = QDir(root()).filePath(QStringLiteral("Library"));
    // Library is listed itself because makePrivatePath() leaves folders that already exist as they
    // are. A failure does not end the loop, so the remaining folders are still made.
    for (const QString &dir : {documents(), library, caches(), tmp()}) {
        // Folders that earlier versions left open to others are closed too.
        if (!makePrivatePath(dir) || !QFile::setPermissions(dir, kPrivateFolder)) {
            qCWarning(lcPlatform) << "cannot create folder" << dir;
            ok = false;
        }
    }
    return ok;
}

bool AppFolders::makePrivatePath(const QString &path)
{
    const QString target = QDir::cleanPath(QDir(path).absolutePath());
    QStringList missing;
    // Climbs to the nearest existing folder, prepending so that parents come first: with /a
    // present, /a/b/c gives /a/b, then /a/b/c.
    for (QString dir = target; !QFileInfo::exists(dir);) {
        missing.prepend(dir);
        const QString parent = QFileInfo(dir).path();
        if (parent == dir)
            break;
        dir = parent;
    }
    for (const QString &dir : std::as_const(missing)) {
        // Another thread may make the same folder at the same moment.
        if (!QDir().mkdir(dir, kPrivateFolder) && !QFileInfo(dir).isDir())
            return false;
        // mkdir's mode passes through the umask; this one does not.
        QFile::setPermissions(dir, kPrivateFolder);
    }
    // False too when the path exists but is a file.
    return QFileInfo(target).isDir();
}

bool AppFolders::makePrivateFile(const QString &path)
{
    return QFile::setPermissions(path, kPrivateFile);
}

bool AppFolders::holds(const QString &path)
{
    // Links and ".." resolved: a path that only reads as if inside does not count.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString own = QFileInfo(root()).canonicalFilePath();
    // The slash keeps a sibling out: /x/app2/f is not under /x/app. The root itself does not count
    // either.
    return !file.isEmpty() && !own.isEmpty() && file.startsWith(own + QLatin1Char('/'));
}

QString AppFolders::inDocuments(const QString &relative)
{
    return QDir(documents()).filePath(relative);
}

} // namespace kerav
