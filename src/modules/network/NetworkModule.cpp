// The network module (platform/net/NetworkBackend.h): HTTP clients, cookies,
// the disk cache and interface addresses through QtNetwork.
#include "modules/NetCookieQt.h"
#include "platform/net/NetworkBackend.h"

#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCacheMetaData>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkDiskCache>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>
#include <utility>

namespace {

using kerav::NetCookie;
using kerav::NetworkBackend;

NetCookie fromQt(const QNetworkCookie &cookie)
{
    NetCookie out(cookie.name(), cookie.value());
    out.setDomain(cookie.domain());
    out.setPath(cookie.path());
    // A session cookie has no expiry date. Leaving it unset keeps it a session cookie rather than
    // giving it an invalid date.
    if (!cookie.isSessionCookie())
        out.setExpirationDate(cookie.expirationDate());
    out.setSecure(cookie.isSecure());
    out.setHttpOnly(cookie.isHttpOnly());
    return out;
}

QList<QNetworkCookie> toQt(const QList<NetCookie> &cookies)
{
    QList<QNetworkCookie> out;
    out.reserve(cookies.size());
    for (const NetCookie &cookie : cookies)
        out.append(kerav::toQNetworkCookie(cookie));
    return out;
}

QList<NetCookie> fromQt(const QList<QNetworkCookie> &cookies)
{
    QList<NetCookie> out;
    out.reserve(cookies.size());
    // Each item picks the overload for a single cookie above.
    for (const QNetworkCookie &cookie : cookies)
        out.append(fromQt(cookie));
    return out;
}

// Holds cookies in the app's own type on the outside and in a Qt jar within, converting both ways
// at each call. One store can serve several clients, each reaching it through a BorrowedJar.
class CookieStore : public NetworkBackend::CookieStore
{
public:
    QList<NetCookie> allCookies() const override { return fromQt(m_jar.cookies()); }
    // Replaces the whole content: cookies not in the list are gone.
    void setAllCookies(const QList<NetCookie> &cookies) override { m_jar.setCookies(toQt(cookies)); }
    QList<NetCookie> cookiesForUrl(const QUrl &url) const override
    {
        return fromQt(m_jar.cookiesForUrl(url));
    }
    bool setCookiesFromUrl(const QList<NetCookie> &cookies, const QUrl &url) override
    {
        // Qt fills in a missing domain and path from the URL and drops cookies that do not fit it.
        // True means at least one was kept.
        return m_jar.setCookiesFromUrl(toQt(cookies), url);
    }

    // The jar itself: checks domains and paths as Qt's does.
    class Jar : public QNetworkCookieJar
    {
    public:
        // Qt's allCookies() and setAllCookies() are protected; these two open them to the store.
        QList<QNetworkCookie> cookies() const { return allCookies(); }
        void setCookies(const QList<QNetworkCookie> &cookies) { setAllCookies(cookies); }
    };
    Jar m_jar;
};

// A client's cookies: those of a store it does not own, asked for at each
// request.
class BorrowedJar : public QNetworkCookieJar
{
public:
    BorrowedJar(std::function<NetworkBackend::CookieStore *()> store, QObject *parent)
        : QNetworkCookieJar(parent), m_store(std::move(store))
    {}

    QList<QNetworkCookie> cookiesForUrl(const QUrl &url) const override
    {
        // Asked anew each time, so the store may be swapped or go away between requests. With no
        // store a request carries no cookies, and those of the answer are not kept.
        NetworkBackend::CookieStore *store = m_store ? m_store() : nullptr;
        return store ? toQt(store->cookiesForUrl(url)) : QList<QNetworkCookie>();
    }
    bool setCookiesFromUrl(const QList<QNetworkCookie> &cookies, const QUrl &url) override
    {
        NetworkBackend::CookieStore *store = m_store ? m_store() : nullptr;
        return store && store->setCookiesFromUrl(fromQt(cookies), url);
    }

private:
    std::function<NetworkBackend::CookieStore *()> m_store;
};

// Tells an HTTP transfer its read buffer's size each time it starts. Qt's
// transfer learns the size only once started, and one set before is lost: a
// request with a body starts on a later turn of the loop, and each redirect
// followed starts it again. Told on the turn after the start, before the
// body goes out (it comes from this thread, after this), and its answer is
// read only once the body is out. Without the size, a server faster than
// the client's thread keeps that thread reading for ever, and an abort
// never reaches it.
class ReadAhead : public QObject
{
    Q_OBJECT
public:
    // A child of the reply, so it goes when the reply goes and m_reply cannot dangle. If Qt's
    // reply lacks the signal, nothing is connected and tell() does not run.
    ReadAhead(QNetworkReply *reply, qint64 size) : QObject(reply), m_reply(reply), m_size(size)
    {
        // The start is told by a signal of Qt's HTTP reply that is not public.
        if (reply->metaObject()->indexOfSignal("startHttpRequest()") >= 0)
            connect(reply, SIGNAL(startHttpRequest()), this, SLOT(tell()), Qt::QueuedConnection);
    }

private slots:
    void tell() { m_reply->setReadBufferSize(m_size); }

private:
    QNetworkReply *const m_reply;
    const qint64 m_size;
};

// Wraps a Qt reply that can die first: its manager deletes it when the client goes. The QPointer
// then turns null and each method has an answer for that: finished, cancelled, not open, no data.
// A loop that waits for the end therefore does end.
class Reply : public NetworkBackend::Reply
{
public:
    Reply(QNetworkReply *reply, qint64 readAhead) : m_reply(reply), m_readAhead(readAhead) {}
    ~Reply() override
    {
        // Deleting a reply ends its request without failing it.
        if (m_reply) {
            // Cuts the hooks off first, so the caller hears nothing from a reply it is throwing
            // away.
            m_reply->disconnect();
            delete m_reply.data();
        }
    }

    // Connects only the hooks that are set. The reply is both sender and context, so the
    // connections end with it and also outlast this call's hooks, which are copied. Calling this
    // twice would make each hook run twice.
    void listen(const Hooks &hooks) override
    {
        QNetworkReply *reply = m_reply;
        if (!reply)
            return;
        if (hooks.readyRead)
            QObject::connect(reply, &QIODevice::readyRead, reply, hooks.readyRead);
        if (hooks.metaDataChanged)
            QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, hooks.metaDataChanged);
        // Under the redirect policy set in send(), the transfer waits here until allowRedirect()
        // is called.
        if (hooks.redirected)
            QObject::connect(reply, &QNetworkReply::redirected, reply, hooks.redirected);
        if (hooks.downloadProgress)
            QObject::connect(reply, &QNetworkReply::downloadProgress, reply, hooks.downloadProgress);
        if (hooks.requestSent)
            QObject::connect(reply, &QNetworkReply::requestSent, reply, hooks.requestSent);
        if (hooks.errorOccurred)
            QObject::connect(
                reply, &QNetworkReply::errorOccurred, reply,
                [hook = hooks.errorOccurred](QNetworkReply::NetworkError error) { hook(int(error)); });
        if (hooks.finished)
            QObject::connect(reply, &QNetworkReply::finished, reply, hooks.finished);
    }

    void abort() override
    {
        if (m_reply)
            m_reply->abort();
    }
    bool isRunning() const override { return m_reply && m_reply->isRunning(); }
    // A reply that is gone counts as finished, while isRunning() says no.
    bool isFinished() const override { return !m_reply || m_reply->isFinished(); }
    void allowRedirect() override
    {
        if (!m_reply)
            return;
        // Has to come before the signal, which sets the next transfer going: its start must
        // already be listened for. This also covers a GET, whose first start send() dealt with.
        tellReadAheadAtEachStart();
        emit m_reply->redirectAllowed();
    }
    // For a transfer that starts, or starts again, on a later turn.
    void tellReadAheadAtEachStart()
    {
        // Done once for a reply, as one ReadAhead hears all later starts; a chain of three
        // redirects still makes only one. A size of 0 or less means no limit was asked for.
        if (m_readAhead > 0 && m_reply && !m_toldAtEachStart) {
            new ReadAhead(m_reply, m_readAhead);
            m_toldAtEachStart = true;
        }
    }
    bool isOpen() const override { return m_reply && m_reply->isOpen(); }
    int error() const override
    {
        return m_reply ? int(m_reply->error()) : int(QNetworkReply::OperationCanceledError);
    }
    QString errorString() const override { return m_reply ? m_reply->errorString() : QString(); }
    int status() const override
    {
        // The attribute is empty until the HTTP answer's head has come, which reads as 0.
        return m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }
    QByteArray rawHeader(const QByteArray &name) const override
    {
        return m_reply ? m_reply->rawHeader(name) : QByteArray();
    }
    QUrl url() const override { return m_reply ? m_reply->url() : QUrl(); }

private:
    // Reading from a device that is not open is an error in Qt, so it gives no bytes instead.
    QByteArray read(qint64 maxSize) override { return isOpen() ? m_reply->read(maxSize) : QByteArray(); }
    qint64 bytesAvailable() const override { return isOpen() ? m_reply->bytesAvailable() : 0; }

    QPointer<QNetworkReply> m_reply;
    const qint64 m_readAhead;
    bool m_toldAtEachStart = false;
};

// Sends requests through a manager of its own, so clients share neither connections nor timeouts.
// Cookies are shared only when two clients are given the same store.
class Client : public NetworkBackend::Client
{
public:
    Client() = default;
    ~Client() override
    {
        // Replies still alive are their owners'; they end with the manager.
        m_manager.reset();
    }

private:
    // The shape of the request picks the call: parts come first, then a body device, then the
    // method. A request with parts goes out as a POST even if its method says GET. The caller owns
    // the returned Reply.
    NetworkBackend::Reply *send(const NetworkBackend::Request &request) override
    {
        QNetworkRequest out(request.url);
        for (const auto &[name, value] : request.headers)
            out.setRawHeader(name, value);
        // Every redirect waits to be allowed: the app decides where it may go.
        out.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
        // Neither answered from the cache nor saved to it.
        if (request.alwaysNetwork) {
            out.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
            out.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
        }
        // Left at 0, the request takes the client's own timeout from setTransferTimeout().
        if (request.transferTimeoutMs > 0)
            out.setTransferTimeout(request.transferTimeoutMs);
        QNetworkReply *reply = nullptr;
        bool withBody = true;
        if (!request.parts.isEmpty()) {
            auto *multi = new QHttpMultiPart(QHttpMultiPart::FormDataType);
            for (const NetworkBackend::Part &part : request.parts) {
                QHttpPart body;
                for (const auto &[name, value] : part.headers)
                    body.setRawHeader(name, value);
                if (part.body) {
                    // A part does not own its device. The chain of parents, device to multipart to
                    // reply, keeps both alive while the body is sent and frees them with the
                    // reply.
                    part.body->setParent(multi);
                    body.setBodyDevice(part.body);
                }
                multi->append(body);
            }
            reply = m_manager->post(out, multi);
            multi->setParent(reply);
        } else if (request.bodyDevice) {
            reply = m_manager->post(out, request.bodyDevice);
            // The device has to live as long as the upload, so it passes to the reply; the caller
            // must not delete it.
            request.bodyDevice->setParent(reply);
        } else if (request.method == "GET") {
            reply = m_manager->get(out);
            // Only a GET goes without a body and has started by now. The others start on a later
            // turn, and a size set now would be lost on them.
            withBody = false;
        } else {
            reply = m_manager->post(out, request.body);
        }
        // A GET has started: it is told before the loop runs again, so
        // before the client's thread reads its answer.
        if (request.readBufferSize > 0)
            reply->setReadBufferSize(request.readBufferSize);
        auto *sent = new Reply(reply, request.readBufferSize);
        // A request with a body needs the size told again when it really starts; a GET needs that
        // only if it is redirected.
        if (withBody)
            sent->tellReadAheadAtEachStart();
        return sent;
    }

public:
    void setTransferTimeout(int ms) override { m_manager->setTransferTimeout(ms); }

    void setCookieStore(std::function<NetworkBackend::CookieStore *()> store) override
    {
        // The manager deletes the jar it is given; a borrowed one only asks.
        m_manager->setCookieJar(new BorrowedJar(std::move(store), nullptr));
    }

private:
    std::unique_ptr<QNetworkAccessManager> m_manager = std::make_unique<QNetworkAccessManager>();
};

// A disk cache whose owner is told, through madeFolders, when folders may have appeared. The inner
// Cache tells after prepare() and clear(), also when these are called through the base class.
class DiskCache : public NetworkBackend::DiskCache
{
public:
    explicit DiskCache(std::function<void(const QString &)> madeFolders) : m_cache(std::move(madeFolders)) {}

    void setCacheDirectory(const QString &folder) override
    {
        m_cache.setCacheDirectory(folder);
        // setCacheDirectory() is not one of the calls Cache overrides, so it is told by hand, and
        // after the change, as told() reports the current folder.
        m_cache.told();
    }
    void setMaximumCacheSize(qint64 bytes) override { m_cache.setMaximumCacheSize(bytes); }
    qint64 cacheSize() const override { return m_cache.cacheSize(); }
    void clear() override { m_cache.clear(); }
    bool contains(const QUrl &url, QDateTime *expires) const override
    {
        // Qt's metaData() is not const though this only looks. An entry past its date still counts
        // as contained; the caller judges by expires, which may be null.
        const QNetworkCacheMetaData meta = const_cast<Cache &>(m_cache).metaData(url);
        if (!meta.isValid())
            return false;
        if (expires)
            *expires = meta.expirationDate();
        return true;
    }
    QByteArray data(const QUrl &url, qint64 maxBytes) override
    {
        // Qt hands over a new device, or null when the URL is not cached. A body longer than
        // maxBytes is cut: with 100 asked of 250, the first 100 come back.
        const std::unique_ptr<QIODevice> device(m_cache.data(url));
        return device ? device->read(maxBytes) : QByteArray();
    }
    void remove(const QUrl &url) override { m_cache.remove(url); }
    void insert(const QUrl &url, const QByteArray &body, const QDateTime &lastModified,
                const QDateTime &expires, const QList<QPair<QByteArray, QByteArray>> &headers) override
    {
        QNetworkCacheMetaData meta;
        meta.setUrl(url);
        meta.setSaveToDisk(true);
        meta.setLastModified(lastModified);
        meta.setExpirationDate(expires);
        meta.setRawHeaders(headers);
        // Storing takes three steps in this order: prepare, write, insert. Null means the cache
        // will not take the entry, and it is left out silently.
        QIODevice *device = m_cache.prepare(meta);
        if (!device)
            return;
        device->write(body);
        // Only now does the entry become visible to readers. The cache takes the device back and
        // deletes it.
        m_cache.insert(device);
    }

private:
    // Tells after each step that may have made folders.
    class Cache : public QNetworkDiskCache
    {
    public:
        explicit Cache(std::function<void(const QString &)> madeFolders)
            : m_madeFolders(std::move(madeFolders))
        {}

        QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
        {
            // Qt's own step runs first, since it is what makes the folders; told before it, the
            // hook would find nothing there.
            QIODevice *device = QNetworkDiskCache::prepare(metaData);
            told();
            return device;
        }
        void clear() override
        {
            QNetworkDiskCache::clear();
            told();
        }
        void told()
        {
            if (m_madeFolders)
                m_madeFolders(cacheDirectory());
        }

    private:
        std::function<void(const QString &)> m_madeFolders;
    };
    Cache m_cache;
};

bool isWireless(const QNetworkInterface &iface)
{
    if (iface.type() == QNetworkInterface::Wifi || iface.type() == QNetworkInterface::Ieee80211)
        return true;
    // Linux may give a wireless interface some other type, so the kernel's folder is asked too:
    // for wlan0 it is /sys/class/net/wlan0/wireless. Where that path does not exist, the answer is
    // no.
    return QFileInfo::exists(QStringLiteral("/sys/class/net/%1/wireless").arg(iface.name()));
}

class Backend : public NetworkBackend
{
public:
    // Within this class Client is the abstract type, so the leading colons pick the one defined
    // above. The caller owns each object created here.
    Client *createClient() override { return new ::Client; }
    CookieStore *createCookieStore() override { return new ::CookieStore; }
    DiskCache *createDiskCache(std::function<void(const QString &)> madeFolders) override
    {
        return new ::DiskCache(std::move(madeFolders));
    }
    // Gives one row for each address, not each interface: one with an IPv4 and an IPv6 address
    // appears twice, one that is up but has no address not at all.
    QList<InterfaceAddress> interfaceAddresses() override
    {
        QList<InterfaceAddress> result;
        const auto interfaces = QNetworkInterface::allInterfaces();
        for (const QNetworkInterface &iface : interfaces) {
            if (!iface.flags().testFlag(QNetworkInterface::IsUp))
                continue;
            const bool loopback = iface.flags().testFlag(QNetworkInterface::IsLoopBack);
            // The loopback test comes first and spares the look at the file system.
            const bool wireless = !loopback && isWireless(iface);
            for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
                const QHostAddress ip = entry.ip();
                if (ip.isNull())
                    continue;
                result.append({iface.name(), ip.toString(), ip.protocol() == QAbstractSocket::IPv4Protocol,
                               loopback, wireless});
            }
        }
        return result;
    }
};

} // namespace

extern "C" Q_DECL_EXPORT kerav::NetworkBackend *kerav_network_backend_v2()
{
    static_assert(std::is_same_v<decltype(kerav_network_backend_v2), KeravNetworkBackend>);
    // One backend for the whole process, made on the first call; callers must not delete it.
    static Backend backend;
    return &backend;
}

#include "NetworkModule.moc"
