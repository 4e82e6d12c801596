#pragma once

#include "platform/net/NetCookie.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

namespace kerav {

class NetAccessManager;
class NetReply;

// What the app asks of QtNetwork: HTTP clients with their cookies, a disk
// cache, and the machine's interface addresses. The network module implements
// it; the app reaches it through platform/net (NetAccessManager, NetReply,
// NetCookieJar, NetDiskCache, NetworkModule). Objects are used on the thread
// that made them; a reply's hooks run on it and never after the reply is
// deleted.
class NetworkBackend
{
public:
    // How a request meets a redirect that stays within the app's hosts
    // (NetAccessManager::mayRedirect; any other is refused before it is
    // sent): followed, or told to its owner to follow or not.
    enum class Redirects { NoLessSafe, UserVerified };

    // One part of a multipart/form-data body.
    struct Part
    {
        QList<QPair<QByteArray, QByteArray>> headers;
        // Read as it is sent; the reply takes it.
        QIODevice *body = nullptr;
    };

    struct Request
    {
        QUrl url;
        // "GET", or "POST" with one of the bodies below.
        QByteArray method = "GET";
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        // Read as it is sent, instead of body; the reply takes it.
        QIODevice *bodyDevice = nullptr;
        // A multipart/form-data body when not empty.
        QList<Part> parts;
        // Neither read from nor kept in a cache.
        bool alwaysNetwork = false;
        // Idle time that ends the transfer; 0: the client's.
        int transferTimeoutMs = 0;
        // The most of the body the transfer reads ahead of the reply's
        // reads, set before the request is sent: past it the transfer waits.
        qint64 readBufferSize = 0;
    };

    // One transfer. Deleting it ends the transfer quietly.
    class Reply
    {
    public:
        // What to run when the transfer tells each thing; a hook left empty
        // is not listened for.
        struct Hooks
        {
            std::function<void()> readyRead;
            std::function<void()> metaDataChanged;
            std::function<void(const QUrl &to)> redirected;
            std::function<void(qint64 received, qint64 total)> downloadProgress;
            // The request has gone out whole (a redirected one again).
            std::function<void()> requestSent;
            // The transfer failed; finished comes after.
            std::function<void(int error)> errorOccurred;
            std::function<void()> finished;
        };

        virtual ~Reply() = default;
        // Adds the hooks given (each listened for once they are added).
        virtual void listen(const Hooks &hooks) = 0;
        virtual void abort() = 0;
        virtual bool isRunning() const = 0;
        virtual bool isFinished() const = 0;
        // Follows the redirect told last; every redirect waits for this.
        virtual void allowRedirect() = 0;
        virtual bool isOpen() const = 0;
        // QNetworkReply::NetworkError's value.
        virtual int error() const = 0;
        virtual QString errorString() const = 0;
        // The HTTP status; 0 when none came.
        virtual int status() const = 0;
        virtual QByteArray rawHeader(const QByteArray &name) const = 0;
        // The address the reply came from, after redirects.
        virtual QUrl url() const = 0;

    private:
        // The body is read only through the door: NetReply, whose own reads
        // are the door's alone (platform/ReplyDoor).
        friend class kerav::NetReply;
        // What has come and is not read yet, at most maxSize bytes of it,
        // taken from the transfer's own buffer; nothing once it is closed.
        virtual QByteArray read(qint64 maxSize) = 0;
        virtual qint64 bytesAvailable() const = 0;
    };

    class CookieStore
    {
    public:
        virtual ~CookieStore() = default;
        virtual QList<NetCookie> allCookies() const = 0;
        virtual void setAllCookies(const QList<NetCookie> &cookies) = 0;
        virtual QList<NetCookie> cookiesForUrl(const QUrl &url) const = 0;
        virtual bool setCookiesFromUrl(const QList<NetCookie> &cookies, const QUrl &url) = 0;
    };

    // An HTTP client with its own connections.
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void setTransferTimeout(int ms) = 0;
        // The cookies it sends and keeps: the store answered at each request
        // (none: no cookies).
        virtual void setCookieStore(std::function<CookieStore *()> store) = 0;

    private:
        // Sent only through NetAccessManager, which sets the read-ahead cap
        // and hands the transfer to a NetReply: its redirect rule and its
        // body's door.
        friend class kerav::NetAccessManager;
        virtual Reply *send(const Request &request) = 0;
    };

    // Bodies kept on disk by address, in the client's own cache format.
    class DiskCache
    {
    public:
        virtual ~DiskCache() = default;
        virtual void setCacheDirectory(const QString &folder) = 0;
        virtual void setMaximumCacheSize(qint64 bytes) = 0;
        virtual qint64 cacheSize() const = 0;
        virtual void clear() = 0;
        // Whether the address is kept, and until when (invalid: no end).
        virtual bool contains(const QUrl &url, QDateTime *expires) const = 0;
        // At most maxBytes of its body.
        virtual QByteArray data(const QUrl &url, qint64 maxBytes) = 0;
        virtual void remove(const QUrl &url) = 0;
        virtual void insert(const QUrl &url, const QByteArray &body, const QDateTime &lastModified,
                            const QDateTime &expires,
                            const QList<QPair<QByteArray, QByteArray>> &headers) = 0;
    };

    struct InterfaceAddress
    {
        QString interfaceName;
        QString address;
        bool ipv4 = false;
        bool loopback = false;
        bool wireless = false;
    };

    virtual ~NetworkBackend() = default;
    virtual Client *createClient() = 0;
    virtual CookieStore *createCookieStore() = 0;
    // madeFolders runs with the cache's folder after the cache may have made
    // folders in it.
    virtual DiskCache *createDiskCache(std::function<void(const QString &folder)> madeFolders) = 0;
    // One entry per address of every interface that is up.
    virtual QList<InterfaceAddress> interfaceAddresses() = 0;
};

} // namespace kerav

// The module's one backend, made on first call and kept for the run.
#define KERAV_NETWORK_BACKEND "kerav_network_backend_v2"
using KeravNetworkBackend = kerav::NetworkBackend *();
