#include "platform/net/NetAccessManager.h"

#include "platform/net/NetCookieJar.h"
#include "platform/net/NetReply.h"
#include "platform/net/NetworkModule.h"

#include <QIODevice>

namespace kerav {

std::function<NetworkBackend::CookieStore *()> NetAccessManager::storeOf(std::function<NetCookieJar *()> jar)
{
    return [jar = std::move(jar)]() -> NetworkBackend::CookieStore * {
        NetCookieJar *store = jar ? jar() : nullptr;
        return store ? store->m_cookies.get() : nullptr;
    };
}

NetAccessManager::NetAccessManager(QObject *parent) : QObject(parent)
{}

NetAccessManager::~NetAccessManager()
{
    // The replies go before the client whose transfers they are.
    qDeleteAll(findChildren<NetReply *>(Qt::FindDirectChildrenOnly));
}

NetworkBackend::Client *NetAccessManager::client()
{
    if (!m_client) {
        NetworkBackend *backend = NetworkModule::backend();
        if (!backend)
            return nullptr;
        m_client.reset(backend->createClient());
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

NetReply *NetAccessManager::send(NetworkBackend::Request request)
{
    auto *reply = new NetReply(request.method, request.url, this);
    NetworkBackend::Client *sender = client();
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
    out.redirects = request.redirects();
    out.alwaysNetwork = request.alwaysNetwork();
    out.transferTimeoutMs = request.transferTimeout();
    return out;
}
} // namespace

NetReply *NetAccessManager::get(const NetRequest &request)
{
    return send(requestOf(request, "GET"));
}

NetReply *NetAccessManager::post(const NetRequest &request, const QByteArray &body)
{
    NetworkBackend::Request out = requestOf(request, "POST");
    out.body = body;
    return send(std::move(out));
}

NetReply *NetAccessManager::post(const NetRequest &request, QIODevice *body)
{
    NetworkBackend::Request out = requestOf(request, "POST");
    out.bodyDevice = body;
    return send(std::move(out));
}

NetReply *NetAccessManager::post(const NetRequest &request, const QList<Part> &parts)
{
    NetworkBackend::Request out = requestOf(request, "POST");
    out.parts = parts;
    return send(std::move(out));
}

} // namespace kerav
