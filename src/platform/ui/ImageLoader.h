#pragma once

#include "platform/ReplyDoor.h"
#include "platform/net/NetworkBackend.h"
#include "platform/ui/ImageDecode.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace kerav {

class ImageView;
class NetAccessManager;
class NetReply;

// Pictures from addresses for the views that show them: a memory cache, a
// disk cache under the app's cache folder, and one transfer per address
// however many views wait for it. A picture is decoded off the main thread,
// at the size it is shown when the asker says it (a view with a size of its
// own does), and never past ImageDecode::kMaxPixels; memory holds it decoded
// at that size.
//
// Every request is keyed by the object that asked (a view, a row): asking
// again with the same key replaces its earlier request, so a view reused for
// another row never receives the old row's picture, and a key that is
// destroyed drops its request. A request is answered once, on the main
// thread: with the picture, or with a null image when there is none to have
// (no address, a failed transfer, a body past kMaxPictureBytes, bytes that
// are no picture, a local file outside the app's folders). An answer from
// memory comes at once, before load() returns; one that needs a decode (from
// the disk cache, a local file or the network) on a later turn; nothing that
// failed is cached. A view that is later given a picture of its own calls cancel()
// first, or a late answer would cover it.
//
// Pictures never hold up the server's calls: they travel on connections of
// their own (the loader's own network manager), at most kMaxTransfers at
// once to a host and kMaxTransfersInAll in all to other hosts than the
// app's own servers (the rest wait their turn, so a slow host holds up only
// its own, and other hosts never the app's), each read through the one door
// (ReplyDoor): ended past kMaxPictureBytes, and at its total deadline
// however its body trickles. A decode still waiting its turn is withdrawn
// once nobody waits for its size.
class ImageLoader : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(const QImage &image)>;

    // Keeps its disk cache in the folder (made when missing).
    explicit ImageLoader(const QString &cacheFolder, QObject *parent = nullptr);
    ~ImageLoader() override;

    // The app's loader, caching under "images" in the app's cache folder
    // (it follows the folder when the app root changes).
    static ImageLoader &shared();
    static QString defaultCacheFolder();
    // Drops the app's loader with its transfers and pictures in memory; the
    // next shared() makes a new one.
    static void resetShared();

    // Transfers go through this manager (not owned; tests watch theirs)
    // instead of the loader's own, which keeps no cookies: a picture's
    // address comes from outside, so the session's cookies never go with it
    // (named or redirected, it would act on the app's server as the user).
    void setNetworkAccessManager(NetAccessManager *manager);

    // `shown` is the size in pixels the picture is shown at (it is decoded
    // to cover it); an empty one asks for the picture's own size.
    void load(QObject *key, const QUrl &url, Handler handler, QSize shown = {});
    // Shows the placeholder now and the picture when it arrives, decoded at
    // the view's size when it has been given one; a failed
    // load keeps the placeholder, and the view names the address that gave
    // no picture in this property (tools that look at screens read it).
    void loadInto(ImageView *view, const QUrl &url, const QPixmap &placeholder);
    static constexpr const char *kMissedPictureProperty = "keravMissedPicture";
    // Drops the key's request; its handler is not called. A transfer nobody
    // waits for stops when the event loop's pass is over: a row filled again
    // in the same pass (a reused row, a reloaded list) that asks for the same
    // picture takes the running transfer up instead of starting another.
    void cancel(QObject *key);

    // The picture held in memory for the address at that size, null when none.
    QImage cachedImage(const QUrl &url, QSize shown = {}) const;
    // The size in pixels loadInto() decodes the view's picture at (empty:
    // the picture's own): the view's size at the ratio it is shown at.
    static QSize shownSize(const ImageView *view);
    // The device pixel ratio views are shown at when it is not their
    // screen's: a capture drawn at another (the screen renderer draws at 2
    // on a screen of 1); 0, the default, for each view's own.
    static void setShownRatio(qreal ratio);
    // The ratio the widget's pictures are shown at: the one set, else its
    // screen's. A picture made for a view is made at it.
    static qreal shownRatio(const QWidget *widget);
    // Bytes the disk cache holds.
    qint64 diskCacheSize() const;
    void clearMemory();
    void clearDisk();
    QString cacheFolder() const { return m_folder; }

    // Addresses being fetched or decoded now for someone who waits.
    int transferCount() const;

    // How long a picture on disk serves without asking the network again.
    static constexpr int kDiskAgeDays = 7;
    // The largest picture body taken: a transfer that says or brings more
    // ends, answered with no picture.
    static constexpr qint64 kMaxPictureBytes = 20 * 1024 * 1024;
    // Transfers running at once to one host (scheme, host and port), and in
    // all to hosts other than the app's own servers (which keep their share
    // whatever other hosts do); the rest wait, in the order asked, so that a
    // slow host holds only its own pictures.
    static constexpr int kMaxTransfers = 4;
    static constexpr int kMaxTransfersInAll = 12;
    // The longest a transfer may take in all, however its body trickles:
    // the setting "net/picture_deadline_ms", 2 min by default (tests set it
    // shorter and put it back).
    static int transferDeadlineMs();

private:
    struct Waiter
    {
        QPointer<QObject> key;
        bool keyed = false;
        quint64 ticket = 0;
        QSize shown;
        Handler handler;
    };
    // An address being fetched (reply), then decoded from its bytes or
    // file at each size its waiters ask.
    struct Decoding
    {
        QSize shown;
        ImageDecode::Ticket ticket;
    };
    struct Transfer
    {
        NetReply *reply = nullptr;
        bool queued = false;
        QList<Waiter> waiters;
        quint64 serial = 0;
        bool ready = false;
        bool fromNetwork = false;
        bool stored = false;
        QByteArray bytes;
        QString path;
        QUrl url;
        QByteArray contentType;
        QList<Decoding> decoding;
    };
    struct Pending
    {
        QString address;
        quint64 ticket = 0;
        QMetaObject::Connection keyGone;
    };

    NetAccessManager *manager();
    void relocate(const QString &folder);
    QByteArray fromDisk(const QUrl &url);
    void store(const QUrl &url, const QByteArray &bytes, const QByteArray &contentType);
    void remember(const QString &key, const QImage &image);
    // Starts the transfer, or queues it while its host's or all the slots
    // are taken.
    void startTransfer(const QString &address);
    void startQueued();
    bool hasSlotFor(const QUrl &url) const;
    static QString hostOf(const QUrl &url);
    // Takes the body of a transfer that ended within its bounds; one past
    // them, or failed, is no picture.
    void finished(const QString &address, NetReply *reply, ReplyDoor::Passed bound);
    // Starts the decode of the transfer's source at each size asked and not
    // being decoded yet.
    void decodeWaited(const QString &address);
    void decoded(const QString &address, quint64 serial, QSize shown, const QImage &image);
    void answerWaiters(const QList<Waiter> &waiters, const QImage &image);
    void dropWaiter(const QString &address, quint64 ticket);
    // Stops the transfers nobody waits for, and withdraws the decodes of
    // sizes nobody waits for that have not started.
    void stopUnwanted();
    static QString addressOf(const QUrl &url);
    static QString memoryKey(const QString &address, QSize shown);

    QString m_folder;
    // None without the network module.
    std::unique_ptr<NetworkBackend::DiskCache> m_disk;
    QPointer<NetAccessManager> m_manager;
    NetAccessManager *m_ownManager = nullptr;
    QList<QString> m_queue;
    QCache<QString, QImage> m_memory;
    QHash<QString, Transfer> m_transfers;
    QHash<QObject *, Pending> m_pending;
    quint64 m_nextTicket = 0;
    quint64 m_nextSerial = 0;
    bool m_sweepPending = false;
};

} // namespace kerav
