#include "platform/net/NetCookieJar.h"

#include "platform/net/NetworkBackend.h"
#include "platform/net/NetworkModule.h"

namespace kerav {

struct NetCookieJar::Store
{
    std::unique_ptr<NetworkBackend::CookieStore> cookies;
};

NetCookieJar::NetCookieJar(QObject *parent) : QObject(parent), m_store(std::make_unique<Store>())
{
    if (NetworkBackend *backend = NetworkModule::backend())
        m_store->cookies.reset(backend->createCookieStore());
}

NetCookieJar::~NetCookieJar() = default;

NetworkBackend::CookieStore *NetCookieJar::moduleStore() const
{
    return m_store->cookies.get();
}

QList<NetCookie> NetCookieJar::cookiesForUrl(const QUrl &url) const
{
    return m_store->cookies ? m_store->cookies->cookiesForUrl(url) : QList<NetCookie>();
}

bool NetCookieJar::setCookiesFromUrl(const QList<NetCookie> &cookies, const QUrl &url)
{
    return m_store->cookies && m_store->cookies->setCookiesFromUrl(cookies, url);
}

QList<NetCookie> NetCookieJar::allCookies() const
{
    return m_store->cookies ? m_store->cookies->allCookies() : QList<NetCookie>();
}

void NetCookieJar::setAllCookies(const QList<NetCookie> &cookies)
{
    if (m_store->cookies)
        m_store->cookies->setAllCookies(cookies);
}

} // namespace kerav
