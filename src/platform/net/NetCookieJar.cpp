/*
 * Passes each call to the network module's cookie store, or answers as an empty jar when there is
 * none.
 */
#include "platform/net/NetCookieJar.h"

#include "platform/net/NetworkModule.h"

namespace kerav {

NetCookieJar::NetCookieJar(QObject *parent) : QObject(parent)
{
    // The backend is asked only here, so a jar made without it stays empty for life.
    if (NetworkBackend *backend = NetworkModule::backend())
        m_cookies.reset(backend->createCookieStore());
}

NetCookieJar::~NetCookieJar() = default;

QList<NetCookie> NetCookieJar::cookiesForUrl(const QUrl &url) const
{
    return m_cookies ? m_cookies->cookiesForUrl(url) : QList<NetCookie>();
}

bool NetCookieJar::setCookiesFromUrl(const QList<NetCookie> &cookies, const QUrl &url)
{
    // False without a store: nothing was kept.
    return m_cookies && m_cookies->setCookiesFromUrl(cookies, url);
}

QList<NetCookie> NetCookieJar::allCookies() const
{
    return m_cookies ? m_cookies->allCookies() : QList<NetCookie>();
}

void NetCookieJar::setAllCookies(const QList<NetCookie> &cookies)
{
    if (m_cookies)
        m_cookies->setAllCookies(cookies);
}

} // namespace kerav
