#pragma once

#include <QMutex>
#include <QString>

namespace kerav {

// One server's settings as the analytics library keeps them: a server base
// and an application key, set at start and read from the worker (so every
// access is locked), and a user id kept in a user default across launches.
// MAGlobal and MPGlobal each hold one.
class MAServerSettings
{
public:
    explicit MAServerSettings(const QString &uidKey) : m_uidKey(uidKey) {}

    void setBaseURL(const QString &baseURL);
    QString baseURL() const;
    void setAppKey(const QString &appKey);
    QString appKey() const;

    // An empty id removes it; uid() answers "" when none is bound.
    void bindUID(const QString &uid) const;
    QString uid() const;

    // Base and key back to unset (tests).
    void reset();

private:
    mutable QMutex m_lock;
    QString m_baseURL;
    QString m_appKey;
    const QString m_uidKey;
};

} // namespace kerav
