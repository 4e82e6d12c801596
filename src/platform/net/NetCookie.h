/*
 * Holds one cookie's name, value and attributes as plain data. The setters store what they are
 * given, with no parsing, trimming or checks, so the values are the caller's responsibility.
 */
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kerav {

// One HTTP cookie as the client keeps and sends it.
class NetCookie
{
public:
    // Both arguments have defaults, so a cookie can be made empty and filled through the setters.
    NetCookie(const QByteArray &name = QByteArray(), const QByteArray &value = QByteArray())
        : m_name(name), m_value(value)
    {}

    QByteArray name() const { return m_name; }
    void setName(const QByteArray &name) { m_name = name; }
    QByteArray value() const { return m_value; }
    void setValue(const QByteArray &value) { m_value = value; }
    QString domain() const { return m_domain; }
    void setDomain(const QString &domain) { m_domain = domain; }
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    // Invalid for a cookie of the session.
    QDateTime expirationDate() const { return m_expires; }
    void setExpirationDate(const QDateTime &expires) { m_expires = expires; }
    bool isSecure() const { return m_secure; }
    void setSecure(bool secure) { m_secure = secure; }
    bool isHttpOnly() const { return m_httpOnly; }
    void setHttpOnly(bool httpOnly) { m_httpOnly = httpOnly; }

    // Compares every field, not just the name, domain and path that identify a cookie: the same
    // cookie with a new value or expiry is unequal.
    bool operator==(const NetCookie &other) const = default;

private:
    QByteArray m_name;
    QByteArray m_value;
    QString m_domain;
    QString m_path;
    // A default QDateTime is invalid, so a cookie lasts for the session until an expiry is set.
    QDateTime m_expires;
    bool m_secure = false;
    bool m_httpOnly = false;
};

} // namespace kerav
