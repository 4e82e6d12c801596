#pragma once

#include "platform/net/NetCookie.h"
#include "platform/net/NetworkBackend.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <memory>

namespace kerav {

// A cookie store: the cookies a client sends and keeps, by domain and path.
// Without the network module it keeps none.
class NetCookieJar : public QObject
{
    Q_OBJECT
public:
    explicit NetCookieJar(QObject *parent = nullptr);
    ~NetCookieJar() override;

    QList<NetCookie> cookiesForUrl(const QUrl &url) const;
    // Keeps those the address may set; false when none was kept.
    bool setCookiesFromUrl(const QList<NetCookie> &cookies, const QUrl &url);
    // Every cookie of every host, in the store's own order.
    QList<NetCookie> allCookies() const;
    void setAllCookies(const QList<NetCookie> &cookies);

private:
    friend class NetAccessManager;
    // The module's store behind it; null without the module.
    std::unique_ptr<NetworkBackend::CookieStore> m_cookies;
};

} // namespace kerav
