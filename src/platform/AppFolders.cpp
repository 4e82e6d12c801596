#include "platform/AppFolders.h"

#include "platform/Log.h"

#include <QDir>
#include <QMutex>
#include <QStandardPaths>

namespace kerav {

namespace {
QMutex g_rootLock;
QString g_root;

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
    for (const QString &dir : {documents(), caches(), tmp()}) {
        if (!QDir().mkpath(dir)) {
            qCWarning(lcPlatform) << "cannot create folder" << dir;
            ok = false;
        }
    }
    return ok;
}

QString AppFolders::inDocuments(const QString &relative)
{
    return QDir(documents()).filePath(relative);
}

} // namespace kerav
