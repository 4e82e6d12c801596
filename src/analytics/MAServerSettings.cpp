/*
 * Keeps the base URL and app key in memory under one mutex, and the user id in UserDefaults under
 * the key m_uidKey.
 */
#include "analytics/MAServerSettings.h"

#include "platform/UserDefaults.h"

namespace kerav {

void MAServerSettings::setBaseURL(const QString &baseURL)
{
    QMutexLocker lock(&m_lock);
    m_baseURL = baseURL;
}

QString MAServerSettings::baseURL() const
{
    QMutexLocker lock(&m_lock);
    // The returned copy is made while the lock is still held.
    return m_baseURL;
}

void MAServerSettings::setAppKey(const QString &appKey)
{
    QMutexLocker lock(&m_lock);
    m_appKey = appKey;
}

QString MAServerSettings::appKey() const
{
    QMutexLocker lock(&m_lock);
    return m_appKey;
}

void MAServerSettings::bindUID(const QString &uid) const
{
    // Touches neither guarded member, so m_lock is not taken.
    if (uid.isEmpty())
        UserDefaults::removeObjectForKey(m_uidKey);
    else
        UserDefaults::setObject(uid, m_uidKey);
}

QString MAServerSettings::uid() const
{
    const QString uid = UserDefaults::stringForKey(m_uidKey);
    // Turns a missing id into "", so callers never get null.
    return uid.isNull() ? QStringLiteral("") : uid;
}

void MAServerSettings::reset()
{
    QMutexLocker lock(&m_lock);
    m_baseURL.clear();
    m_appKey.clear();
}

} // namespace kerav
