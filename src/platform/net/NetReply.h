#pragma once

#include "platform/net/NetworkBackend.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

namespace kerav {

// The news of more of a reply's body: no child of the reply, and handed out
// only to the door.
class NetReplyArrivals : public QObject
{
    Q_OBJECT
signals:
    void arrived();

private:
    friend class NetReply;
    NetReplyArrivals() = default;
};

// One transfer of a NetAccessManager. Its body is read only through the one
// door (platform/ReplyDoor). Deleting it ends the transfer quietly; abort()
// ends it as failed.
class NetReply : public QObject
{
    Q_OBJECT
public:
    // The client's error codes (QNetworkReply's values).
    enum Error {
        NoError = 0,
        ConnectionRefusedError = 1,
        RemoteHostClosedError = 2,
        HostNotFoundError = 3,
        TimeoutError = 4,
        OperationCanceledError = 5,
        TooManyRedirectsError = 10,
        UnknownNetworkError = 99,
        ContentNotFoundError = 203,
        UnknownContentError = 299,
        ProtocolUnknownError = 301,
        InternalServerError = 401,
    };

    ~NetReply() override;

    void abort();
    bool isRunning() const;
    bool isFinished() const;
    // Follows the redirect told by redirected() (NetRequest::Redirects::UserVerified).
    void allowRedirect();
    // A redirect to where the request may not go ended it (as aborted).
    bool redirectRefused() const { return m_redirectRefused; }
    Error error() const;
    QString errorString() const;
    // The HTTP status; 0 when none came.
    int status() const;
    QByteArray rawHeader(const QByteArray &name) const;
    // The length the reply announces; -1 when it announces none.
    qint64 contentLength() const;
    // The address the reply came from, after redirects.
    QUrl url() const;
    QByteArray method() const { return m_method; }
    // What was asked for.
    QUrl requestUrl() const { return m_requestUrl; }

    // Whether any more of its body can be read (an aborted reply holds
    // nothing more).
    bool isOpen() const;

signals:
    void metaDataChanged();
    // A redirect within the app's hosts, of a request that verifies its
    // own; one elsewhere is refused and never told.
    void redirected(const QUrl &to);
    // The request has gone out (again after each redirect).
    void requestSent();
    void downloadProgress(qint64 received, qint64 total);
    // The transfer failed; finished() comes after.
    void errorOccurred(kerav::NetReply::Error error);
    void finished();

protected:
    // The transfer's news is listened for once someone listens here.
    void connectNotify(const QMetaMethod &signal) override;

private:
    friend class NetAccessManager;
    // Its body, and the news of more of it, are the door's alone.
    friend struct ReplyDoor;
    NetReply(const QByteArray &method, const QUrl &url, NetworkBackend::Redirects redirects, QObject *parent);
    // What has come of its body and is not read yet, at most maxSize bytes.
    QByteArray read(qint64 maxSize);
    qint64 bytesAvailable() const;
    // Tells of more of its body as it comes.
    NetReplyArrivals *arrivals();
    void listenForArrivals();
    // Takes the transfer and listens for its end.
    void take(NetworkBackend::Reply *impl);
    // Fails at once: the network module did not load.
    void failUnsent();
    // Tells its end, and its manager.
    void end();
    // Follows, tells or refuses a redirect.
    void onRedirected(const QUrl &to);

    // Outlives the transfer, which may tell of bytes as it ends.
    std::unique_ptr<NetReplyArrivals> m_arrivals;
    std::unique_ptr<NetworkBackend::Reply> m_impl;
    QByteArray m_method;
    QUrl m_requestUrl;
    NetworkBackend::Redirects m_redirects;
    bool m_finished = false;
    bool m_redirectRefused = false;
    // The signals whose news is listened for, as bits of their hooks.
    unsigned m_listened = 0;
};

} // namespace kerav
