#pragma once

#include "platform/net/NetworkBackend.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

namespace kerav {

// What a request is sent with: its address, its headers and how it meets
// redirects, caches and idle time.
class NetRequest
{
public:
    using Redirects = NetworkBackend::Redirects;

    NetRequest() = default;
    explicit NetRequest(const QUrl &url) : m_url(url) {}

    QUrl url() const { return m_url; }
    void setUrl(const QUrl &url) { m_url = url; }

    // Replaces a header of that name.
    void setRawHeader(const QByteArray &name, const QByteArray &value)
    {
        for (auto &header : m_headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0) {
                header.second = value;
                return;
            }
        }
        m_headers.append({name, value});
    }
    QByteArray rawHeader(const QByteArray &name) const
    {
        for (const auto &header : m_headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                return header.second;
        }
        return QByteArray();
    }
    QList<QPair<QByteArray, QByteArray>> rawHeaders() const { return m_headers; }
    void setContentType(const QByteArray &type) { setRawHeader("Content-Type", type); }

    // Where a redirect may go is the manager's (NetAccessManager::mayRedirect)
    // whichever is set; UserVerified tells the reply's owner, which follows
    // it or not.
    Redirects redirects() const { return m_redirects; }
    void setRedirects(Redirects redirects) { m_redirects = redirects; }
    // Neither read from nor kept in a cache.
    bool alwaysNetwork() const { return m_alwaysNetwork; }
    void setAlwaysNetwork(bool always) { m_alwaysNetwork = always; }
    // Idle time that ends the transfer; 0: the client's.
    int transferTimeout() const { return m_transferTimeoutMs; }
    void setTransferTimeout(int ms) { m_transferTimeoutMs = ms; }

private:
    QUrl m_url;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    Redirects m_redirects = Redirects::NoLessSafe;
    bool m_alwaysNetwork = false;
    int m_transferTimeoutMs = 0;
};

} // namespace kerav
