/*
 * Turns get and post calls into backend requests and hands back a NetReply for each. send() makes
 * the reply first, then gives it the transfer started by a backend client, which client() creates
 * when first needed. The timeout and cookie jar are remembered here, so they can be set before
 * that client exists. The list of own origins is shared by the whole process behind a mutex and
 * decides which redirects may cross hosts.
 */
#include "platform/net/NetAccessManager.h"

#include "platform/net/NetCookieJar.h"
#include "platform/net/NetReply.h"
#include "platform/net/NetworkModule.h"

#include "platform/ResetRegistry.h"

#include <QIODevice>
#include <QMutex>

#include <algorithm>

namespace kerav {

namespace {
QMutex g_originsLock;
QList<QUrl> g_ownOrigins;

const ResetRegistry::Entry g_resetOrigins("NetAccessManager own origins", [] {
    QMutexLocker lock(&g_originsLock);
    g_ownOrigins.clear();
});

int portOf(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // An empty host matches nothing, not even itself, so relative or local addresses have no
    // origin in common.
    return !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}
} // namespace

void NetAccessManager::setOwnOrigins(const QList<QUrl> &origins)
{
    QMutexLocker lock(&g_originsLock);
    g_ownOrigins = origins;
}

bool NetAccessManager::isOwnOrigin(const QUrl &url)
{
    QMutexLocker lock(&g_originsLock);
    return std::any_of(g_ownOrigins.cbegin(), g_ownOrigins.cend(),
                       [&url](const QUrl &own) { return sameOrigin(own, url); });
}

bool NetAccessManager::mayRedirect(const QUrl &from, const QUrl &to)
{
    // isOwnOrigin() takes the lock by itself each time; holding g_originsLock around these calls
    // would deadlock, as the mutex is not recursive.
    return sameOrigin(from, to) || (isOwnOrigin(from) && isOwnOrigin(to));
}

std::function<NetworkBackend::CookieStore *()> NetAccessManager::storeOf(std::function<NetCookieJar *()> jar)
{
    // The jar is looked up at each call, not once, so the getter may answer with another jar
    // later. No getter, no jar or a jar without a store all give null.
    return [jar = std::move(jar)]() -> NetworkBackend::CookieStore * {
        NetCookieJar *store = jar ? jar() : nullptr;
        return store ? store->m_cookies.get() : nullptr;
    };
}

NetAccessManager::NetAccessManager(QObject *parent) : QObject(parent)
{}

// Members are destroyed before QObject deletes its children, so replies left to QObject would
// outlive m_client.
NetAccessManager::~NetAccessManager()
{
    // The replies go before the client whose transfers they are.
    qDeleteAll(findChildren<NetReply *>(Qt::FindDirectChildrenOnly));
}

NetworkBackend::Client *NetAccessManager::client()
{
    if (!m_client) {
        NetworkBackend *backend = NetworkModule::backend();
        // Nothing is stored on failure, so the next request asks for the backend again.
        if (!backend)
            return nullptr;
        m_client.reset(backend->createClient());
        // Zero, the initial value, leaves the client's own timeout setting untouched.
        if (m_transferTimeoutMs > 0)
            m_client->setTransferTimeout(m_transferTimeoutMs);
        m_client->setCookieStore(storeOf(m_jar));
    }
    return m_client.get();
}

void NetAccessManager::setTransferTimeout(int ms)
{
    m_transferTimeoutMs = ms;
    if (m_client)
        m_client->setTransferTimeout(ms);
}

void NetAccessManager::setCookieJar(std::function<NetCookieJar *()> jar)
{
    m_jar = std::move(jar);
    if (m_client)
        m_client->setCookieStore(storeOf(m_jar));
}

NetReply *NetAccessManager::send(NetworkBackend::Request request, NetRequest::Redirects redirects)
{
    auto *reply = new NetReply(request.method, request.url, redirects, this);
    NetworkBackend::Client *sender = client();
    // With no client to take the request, its body devices are deleted here, since the caller has
    // already given them up. The caller still gets a reply, which reports its failure later.
    if (!sender) {
        delete request.bodyDevice;
        for (const Part &part : std::as_const(request.parts))
            delete part.body;
        reply->failUnsent();
        return reply;
    }
    reply->take(sender->send(request));
    return reply;
}

namespace {
NetworkBackend::Request requestOf(const NetRequest &request, const QByteArray &method)
{
    NetworkBackend::Request out;
    out.url = request.url();
    out.method = method;
    out.headers = request.rawHeaders();
    out.alwaysNetwork = request.alwaysNetwork();
    out.transferTimeoutMs = request.transferTimeout();
    out.readBufferSize = NetAccessManager::kReadAheadBytes;
    return out;
}
} // namespace

NetReply *NetAccessManager::get(const NetRequest &request)
{
    return send(requestOf(request, "GET"), request.redirects());
}

NetReply *NetAccessManager::post(const NetRequest &request, const QByteArray &body)
{
    NetworkBackend::Request out = requestOf(request, "POST");
    out.body = body;
    return send(std::move(out), request.redirects());
}

NetReply *NetAccessManager::post(const NetRequest &request, QIODevice *body)
{
    NetworkBackend::Request out = requestOf(request, "POST");
    out.bodyDevice = body;
    return send(std::move(out), request.redirects());
}

NetReply *NetAccessManager::post(const NetRequest &request, const QList<Part> &parts)
{
    NetworkBackend::Request out = requestOf(request, "POST");
    out.parts = parts;
    return send(std::move(out), request.redirects());
}

} // namespace kerav
