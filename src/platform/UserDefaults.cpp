/*
 * Keeps typed values in one INI file through a single shared QSettings, opened on first use. The
 * typed readers convert what objectForKey returns, and the setters and the removal go through
 * write, which puts the change on disk before it returns. One mutex covers every use of the shared
 * object, so calls may come from several threads.
 */
#include "platform/UserDefaults.h"

#include "platform/AppFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>

#include <memory>

namespace kerav {

namespace {
// Guards g_settings and the object in it; settings() must be called with it held. It is not
// recursive, so code holding it must not call objectForKey or hasKey.
QMutex g_lock;
std::unique_ptr<QSettings> g_settings;

// Answers the settings of the current root, reopening when the root moved.
QSettings &settings()
{
    const QString path = UserDefaults::filePath();
    // The path is worked out at each access; when it differs, the old QSettings is destroyed,
    // which writes out anything pending, and the reference settings() gave before is dead.
    if (!g_settings || g_settings->fileName() != path)
        g_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return *g_settings;
}

void write(const QString &key, const QVariant &value)
{
    QMutexLocker lock(&g_lock);
    QSettings &s = settings();
    // Reading a missing file makes nothing; the first write makes its folder.
    AppFolders::makePrivatePath(QFileInfo(s.fileName()).absolutePath());
    // An invalid QVariant removes the key, so setObject with one does the same as
    // removeObjectForKey.
    if (value.isValid())
        s.setValue(key, value);
    else
        s.remove(key);
    // Must come before the permissions are set, since the file may not exist until it is written.
    s.sync();
    // The file is written anew through a temporary one that the umask shapes.
    if (QFileInfo::exists(s.fileName()))
        AppFolders::makePrivateFile(s.fileName());
}
} // namespace

QString UserDefaults::filePath()
{
    return QDir(AppFolders::root()).filePath(QStringLiteral("Library/Preferences/userdefaults.ini"));
}

QVariant UserDefaults::objectForKey(const QString &key)
{
    QMutexLocker lock(&g_lock);
    return settings().value(key);
}

bool UserDefaults::hasKey(const QString &key)
{
    QMutexLocker lock(&g_lock);
    return settings().contains(key);
}

QString UserDefaults::stringForKey(const QString &key)
{
    const QVariant v = objectForKey(key);
    return v.isValid() ? v.toString() : QString();
}

qint64 UserDefaults::integerForKey(const QString &key)
{
    // Missing keys and text that is no number both give 0; hasKey tells a stored 0 from a missing
    // one.
    return objectForKey(key).toLongLong();
}

bool UserDefaults::boolForKey(const QString &key)
{
    // Values loaded from an INI file come back as text: "false", "0" and empty text give false,
    // other text true.
    return objectForKey(key).toBool();
}

double UserDefaults::doubleForKey(const QString &key)
{
    return objectForKey(key).toDouble();
}

QVariantMap UserDefaults::dictionaryForKey(const QString &key)
{
    return objectForKey(key).toMap();
}

QVariantList UserDefaults::arrayForKey(const QString &key)
{
    return objectForKey(key).toList();
}

void UserDefaults::setObject(const QVariant &value, const QString &key)
{
    write(key, value);
}

void UserDefaults::setInteger(qint64 value, const QString &key)
{
    write(key, value);
}

void UserDefaults::setBool(bool value, const QString &key)
{
    write(key, value);
}

void UserDefaults::setDouble(double value, const QString &key)
{
    write(key, value);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    write(key, QVariant());
}

} // namespace kerav
