/*
 * Stores passwords in one JSON file, grouped by service and then account. Each operation holds the
 * lock while it reads the whole file, and a change then writes the whole file back. The lock
 * covers both steps, so two threads of this process cannot overwrite each other's change. A file
 * that cannot be read or parsed stops the operation before anything is written.
 */
#include "platform/Keychain.h"

#include "platform/AppFolders.h"
#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSaveFile>

namespace kerav {

namespace {
QMutex g_keychainLock;

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyDir = kOwnerOnly | QFileDevice::ExeOwner;

// Reads every item as {service: {account: password}}. A missing file is an
// empty keychain; an unreadable or damaged one is a failure.
bool readItems(QJsonObject *items)
{
    QFile file(Keychain::filePath());
    if (!file.exists()) {
        *items = {};
        // Success here lets the first setPassword() start from nothing and create the file.
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcPlatform) << "keychain: cannot open the item file";
        return false;
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        qCWarning(lcPlatform) << "keychain: the item file is damaged";
        return false;
    }
    *items = doc.object();
    return true;
}

bool writeItems(const QJsonObject &items)
{
    const QString path = Keychain::filePath();
    const QString dir = QFileInfo(path).absolutePath();
    // The folder is private first, so the file is never readable by others,
    // not even for the moment before its own permissions are set.
    if (!AppFolders::makePrivatePath(dir) || !QFile::setPermissions(dir, kOwnerOnlyDir))
        return false;
    // QSaveFile writes to a temporary file and renames it over the old one on commit, so a failed
    // write leaves the earlier items in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(items).toJson(QJsonDocument::Compact));
    // Also reports an error of the write above, whose own result is not looked at.
    if (!file.commit())
        return false;
    return QFile::setPermissions(path, kOwnerOnly);
}
} // namespace

QString Keychain::filePath()
{
    return QDir(AppFolders::root()).filePath(QStringLiteral("Library/Keychains/keychain.json"));
}

QString Keychain::passwordForService(const QString &service, const QString &account, bool *ok)
{
    QMutexLocker lock(&g_keychainLock);
    QJsonObject items;
    const bool read = readItems(&items);
    // Set before the early return, so the caller can tell a failed read from a missing item.
    if (ok)
        *ok = read;
    if (!read)
        return QString();
    const QJsonValue value = items.value(service).toObject().value(account);
    return value.isString() ? value.toString() : QString();
}

bool Keychain::setPassword(const QString &password, const QString &service, const QString &account)
{
    QMutexLocker lock(&g_keychainLock);
    QJsonObject items;
    if (!readItems(&items))
        return false;
    // An unknown service gives an empty object, so its first account needs no special case. Other
    // accounts of the service are carried over.
    QJsonObject accounts = items.value(service).toObject();
    accounts.insert(account, password);
    items.insert(service, accounts);
    return writeItems(items);
}

bool Keychain::deletePasswordForService(const QString &service, const QString &account)
{
    QMutexLocker lock(&g_keychainLock);
    QJsonObject items;
    if (!readItems(&items))
        return false;
    QJsonObject accounts = items.value(service).toObject();
    // Nothing to remove, so the file is not rewritten.
    if (!accounts.contains(account))
        return true;
    accounts.remove(account);
    // A service goes with its last account: {"mail":{"ann":"x"}} becomes {} and not {"mail":{}}.
    if (accounts.isEmpty())
        items.remove(service);
    else
        items.insert(service, accounts);
    return writeItems(items);
}

} // namespace kerav
