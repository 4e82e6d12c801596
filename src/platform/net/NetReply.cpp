/*
 * Presents one backend transfer as a QObject with signals. take() receives the transfer and
 * listens for its end and its redirects; other events are hooked up when somebody first connects
 * to their signal or asks for arrivals(). A request that could not be sent has no m_impl:
 * failUnsent() ends it, and the getters answer with fixed values.
 */
#include "platform/net/NetReply.h"

#include "platform/Log.h"
#include "platform/net/NetAccessManager.h"

#include <QMetaMethod>

namespace kerav {

NetReply::NetReply(const QByteArray &method, const QUrl &url, NetworkBackend::Redirects redirects,
                   QObject *parent)
    : QObject(parent), m_method(method), m_requestUrl(url), m_redirects(redirects)
{}

NetReply::~NetReply() = default;

void NetReply::take(NetworkBackend::Reply *impl)
{
    m_impl.reset(impl);
    NetworkBackend::Reply::Hooks hooks;
    hooks.finished = [this] { end(); };
    hooks.redirected = [this](const QUrl &to) { onRedirected(to); };
    m_impl->listen(hooks);
    // arrivals() may have been called before there was a transfer to listen to.
    if (m_arrivals)
        listenForArrivals();
}

void NetReply::connectNotify(const QMetaMethod &signal)
{
    QObject::connectNotify(signal);
    // Without a transfer no event can come but the end, which failUnsent() brings.
    if (!m_impl)
        return;
    NetworkBackend::Reply::Hooks hooks;
    // True only the first time for a given bit. Bits stay set after a disconnect, so a second
    // connection to downloadProgress finds 8 set and adds no second hook, which would emit the
    // signal twice.
    const auto once = [this](unsigned bit) {
        const bool first = !(m_listened & bit);
        m_listened |= bit;
        return first;
    };
    if (signal == QMetaMethod::fromSignal(&NetReply::metaDataChanged)) {
        if (once(2))
            hooks.metaDataChanged = [this] { emit metaDataChanged(); };
    } else if (signal == QMetaMethod::fromSignal(&NetReply::requestSent)) {
        if (once(4))
            hooks.requestSent = [this] { emit requestSent(); };
    } else if (signal == QMetaMethod::fromSignal(&NetReply::downloadProgress)) {
        if (once(8))
            hooks.downloadProgress = [this](qint64 received, qint64 total) {
                emit downloadProgress(received, total);
            };
    } else if (signal == QMetaMethod::fromSignal(&NetReply::errorOccurred)) {
        if (once(32))
            hooks.errorOccurred = [this](int error) { emit errorOccurred(Error(error)); };
    } else {
        return;
    }
    // Carries just the one new hook, so this relies on listen() keeping those set by earlier
    // calls.
    m_impl->listen(hooks);
}

// Runs before send() returns the reply, so ending at once would emit finished() before the caller
// could connect.
void NetReply::failUnsent()
{
    // Told on a later pass, as a transfer's end is; a posted call goes with
    // the reply.
    QMetaObject::invokeMethod(
        this, [this] { end(); }, Qt::QueuedConnection);
}

void NetReply::end()
{
    // Set before the signals, so their slots already see isFinished() as true.
    m_finished = true;
    emit finished();
    if (auto *manager = qobject_cast<NetAccessManager *>(parent()))
        emit manager->finished(this);
}

void NetReply::onRedirected(const QUrl &to)
{
    // Every hop is checked against the address first requested, not against the hop before it.
    if (!NetAccessManager::mayRedirect(m_requestUrl, to)) {
        qCInfo(lcPlatform) << "a redirect to another host refused:" << to.host();
        // Set before abort(), so a listener told of the end during that call can already see the
        // refusal.
        m_redirectRefused = true;
        m_impl->abort();
        return;
    }
    // With UserVerified the transfer waits for a listener to call allowRedirect(); otherwise an
    // allowed redirect goes on at once.
    if (m_redirects == NetworkBackend::Redirects::UserVerified)
        emit redirected(to);
    else
        m_impl->allowRedirect();
}

void NetReply::abort()
{
    if (m_impl)
        m_impl->abort();
}

bool NetReply::isRunning() const
{
    return m_impl && m_impl->isRunning();
}

bool NetReply::isFinished() const
{
    // An unsent reply counts as finished from the start, even before its queued finished() is
    // emitted.
    return m_finished || !m_impl || m_impl->isFinished();
}

void NetReply::allowRedirect()
{
    if (m_impl)
        m_impl->allowRedirect();
}

NetReply::Error NetReply::error() const
{
    return m_impl ? Error(m_impl->error()) : UnknownNetworkError;
}

int NetReply::status() const
{
    return m_impl ? m_impl->status() : 0;
}

QByteArray NetReply::rawHeader(const QByteArray &name) const
{
    return m_impl ? m_impl->rawHeader(name) : QByteArray();
}

qint64 NetReply::contentLength() const
{
    bool ok = false;
    // "1234" gives 1234; a missing, malformed or negative value gives -1, which keeps an unknown
    // length apart from a true 0.
    const qint64 length = rawHeader("Content-Length").trimmed().toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

QUrl NetReply::url() const
{
    return m_impl ? m_impl->url() : m_requestUrl;
}

QString NetReply::errorString() const
{
    if (!m_impl)
        return QStringLiteral("The network is not available");
    return m_impl->errorString();
}

NetReplyArrivals *NetReply::arrivals()
{
    // The hook is added once, with the object's creation here or later by take().
    if (!m_arrivals) {
        m_arrivals.reset(new NetReplyArrivals);
        if (m_impl)
            listenForArrivals();
    }
    return m_arrivals.get();
}

void NetReply::listenForArrivals()
{
    NetworkBackend::Reply::Hooks hooks;
    hooks.readyRead = [arrivals = m_arrivals.get()] { emit arrivals->arrived(); };
    m_impl->listen(hooks);
}

QByteArray NetReply::read(qint64 maxSize)
{
    // A size of zero or less reads nothing and never reaches the transfer.
    return m_impl && maxSize > 0 ? m_impl->read(maxSize) : QByteArray();
}

qint64 NetReply::bytesAvailable() const
{
    return m_impl ? m_impl->bytesAvailable() : 0;
}

bool NetReply::isOpen() const
{
    return m_impl && m_impl->isOpen();
}

} // namespace kerav
