/*
 * Holds the base URL and app key in memory and the user id in the user defaults. One mutex guards
 * the two strings, so they can be set and read from different threads; the user id does not pass
 * through it.
 */
#include "core/analytics/MPGlobal.h"

#include "platform/AppConfig.h"
#include "platform/UserDefaults.h"

#include <QMutex>

namespace kerav {

namespace {
QMutex g_lock;
QString g_baseURL;
QString g_appKey;

const QString kUidKey = QStringLiteral("MP_UID");
} // namespace

void MPGlobal::setBaseURL(const QString &baseURL)
{
    QMutexLocker lock(&g_lock);
    g_baseURL = baseURL;
}

QString MPGlobal::getBaseURL()
{
    QMutexLocker lock(&g_lock);
    // The returned copy is made while the lock is still held.
    return g_baseURL;
}

void MPGlobal::setAppKey(const QString &appKey)
{
    QMutexLocker lock(&g_lock);
    g_appKey = appKey;
}

QString MPGlobal::getAppKey()
{
    QMutexLocker lock(&g_lock);
    return g_appKey;
}

void MPGlobal::bindUID(const QString &uid)
{
    if (uid.isEmpty())
        UserDefaults::removeObjectForKey(kUidKey);
    else
        UserDefaults::setObject(uid, kUidKey);
}

QString MPGlobal::getUID()
{
    const QString uid = UserDefaults::stringForKey(kUidKey);
    // An unbound id reads as an empty string, not a null one.
    return uid.isNull() ? QStringLiteral("") : uid;
}

QString MPGlobal::uploadDeviceTokenPath()
{
    return AppConfig::string(QStringLiteral("analytics/uploadDeviceTokenPath"),
                             QStringLiteral("/api/v1/push/uploadDeviceToken"));
}

void MPGlobal::resetSettings()
{
    // The bound user id is stored elsewhere and survives this reset.
    QMutexLocker lock(&g_lock);
    g_baseURL.clear();
    g_appKey.clear();
}

} // namespace kerav
