#pragma once

#include "platform/net/NetReply.h"
#include "platform/net/NetRequest.h"
#include "platform/net/NetworkBackend.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

namespace kerav {

class NetCookieJar;

// An HTTP client with connections of its own, over the network module
// (loaded with its first request). Its replies are its children; use it on
// the thread that made it. Without the module every reply fails at once.
class NetAccessManager : public QObject
{
    Q_OBJECT
public:
    using Part = NetworkBackend::Part;

    // The most of a body any transfer reads ahead of its reads, set on
    // every request before it is sent, whatever its method: a server faster
    // than the reads then waits, where otherwise its body would pile up in
    // the client unbounded before a byte of it is seen.
    static constexpr qint64 kReadAheadBytes = 512 * 1024;

    explicit NetAccessManager(QObject *parent = nullptr);
    ~NetAccessManager() override;

    NetReply *get(const NetRequest &request);
    NetReply *post(const NetRequest &request, const QByteArray &body);
    // The reply takes the device, read as the body is sent.
    NetReply *post(const NetRequest &request, QIODevice *body);
    // A multipart/form-data body; the reply takes the parts' devices.
    NetReply *post(const NetRequest &request, const QList<Part> &parts);

    void setTransferTimeout(int ms);

    // The app's own servers, by origin (scheme, host and port), for every
    // manager of the process.
    static void setOwnOrigins(const QList<QUrl> &origins);
    // Whether the address is on one of the app's own servers.
    static bool isOwnOrigin(const QUrl &url);
    // A request to from may follow a redirect to to only within from's
    // origin, or from one of the app's own servers to another: another host
    // would get the request's Cookie header, and a 307 or 308 its body; and
    // another host may not send a request on to the app's servers.
    static bool mayRedirect(const QUrl &from, const QUrl &to);
    // The cookie store it sends from and keeps to (not owned), asked for at
    // each request; none keeps no cookies.
    void setCookieJar(std::function<NetCookieJar *()> jar);

signals:
    void finished(NetReply *reply);

private:
    NetReply *send(NetworkBackend::Request request, NetRequest::Redirects redirects);
    NetworkBackend::Client *client();
    static std::function<NetworkBackend::CookieStore *()> storeOf(std::function<NetCookieJar *()> jar);

    std::unique_ptr<NetworkBackend::Client> m_client;
    int m_transferTimeoutMs = 0;
    std::function<NetCookieJar *()> m_jar;
};

} // namespace kerav
