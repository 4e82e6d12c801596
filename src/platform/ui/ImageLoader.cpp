/*
 * Answers requests for pictures from memory, from disk or over the network. load() tries the
 * memory cache first, then joins or opens an entry in m_transfers, one to an address, whose source
 * is a local path, bytes from the disk cache or a running reply. Once a source is ready,
 * decodeWaited() hands it to the decoder threads by size, and decoded() caches the result and
 * answers the waiters of that size. Tickets tie a waiter to its key's current request, and serials
 * tie a decode to its entry, so late results are recognised. Handlers run last, because they may
 * call back into the loader.
 */
#include "platform/ui/ImageLoader.h"

#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/Log.h"
#include "platform/ReplyDoor.h"
#include "platform/ResetRegistry.h"
#include "platform/net/NetAccessManager.h"
#include "platform/net/NetReply.h"
#include "platform/net/NetworkModule.h"
#include "platform/ui/ImageDecode.h"
#include "platform/ui/ImageView.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <utility>

namespace kerav {

namespace {

// A guarded pointer: the application owns the loader and may delete it first, after which this
// reads null and shared() makes another.
QPointer<ImageLoader> g_shared;

const ResetRegistry::Entry g_resetLoader("ImageLoader shared", [] { ImageLoader::resetShared(); });

// Zero means no ratio is set, and shownRatio() then falls back to the widget's own.
qreal g_shownRatio = 0;
const ResetRegistry::Entry g_resetShownRatio("ImageLoader shown ratio", [] { g_shownRatio = 0; });

// Pictures in memory, counted in KiB.
constexpr int kMemoryCostKiB = 64 * 1024;
constexpr qint64 kDiskBytes = 100 * 1024 * 1024;
constexpr int kTransferTimeoutMs = 60000;

// Stops a transfer nobody waits for any more, quietly: deleting the reply
// ends its request. abort() would fail the reply, and a failure already on
// its way from the network thread would then fail it a second time.
void stopTransfer(NetReply *reply, QObject *receiver)
{
    // The reply lives until the event loop deletes it, so its signals are cut first; otherwise
    // finished() could still be called in between.
    QObject::disconnect(reply, nullptr, receiver, nullptr);
    reply->deleteLater();
}

// The cost is in KiB, and at least 1 so that a tiny picture still counts. At 4 bytes a pixel a
// 2048 x 2048 picture is 16 MiB, which costs 16384, so four of them fill the cache's 65536.
int costOf(const QImage &image)
{
    return int(qMax<qint64>(1, image.sizeInBytes() / 1024));
}

// Closes the cache's folders to others; they may have been made with the
// umask's mode.
void closeFolders(const QString &root)
{
    if (root.isEmpty() || !QFileInfo(root).isDir())
        return;
    QFile::setPermissions(root, AppFolders::kPrivateFolder);
    // Hidden folders and those at every depth are included; the files inside keep their modes.
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::setPermissions(it.next(), AppFolders::kPrivateFolder);
}

} // namespace

// The disk cache must exist before relocate() runs, since that is what gives it its folder.
// Without a network backend m_disk stays null, and the loader works from memory and transfers
// alone.
ImageLoader::ImageLoader(const QString &cacheFolder, QObject *parent) : QObject(parent)
{
    m_memory.setMaxCost(kMemoryCostKiB);
    // The disk cache makes its folders (its layout, the folder of pictures
    // being written) itself; they are closed as soon as they exist. Its
    // files are temporary files renamed, 0600 already.
    if (NetworkBackend *network = NetworkModule::backend()) {
        m_disk.reset(network->createDiskCache(closeFolders));
        m_disk->setMaximumCacheSize(kDiskBytes);
    }
    relocate(cacheFolder);
}

// The map is emptied before the replies are stopped, so nothing finds an entry while they end. The
// key connections are cut by hand because QObject's destructor would do it only after m_pending is
// gone, and a key destroyed in that gap would reach cancel().
ImageLoader::~ImageLoader()
{
    // Nobody is answered any more: the transfers end quietly.
    const auto transfers = std::exchange(m_transfers, {});
    for (const Transfer &t : transfers) {
        if (t.reply)
            stopTransfer(t.reply, this);
    }
    for (const Pending &p : std::as_const(m_pending))
        QObject::disconnect(p.keyGone);
}

QString ImageLoader::defaultCacheFolder()
{
    return QDir(AppFolders::caches()).filePath(QStringLiteral("images"));
}

// The folder is compared at each call, so a changed app root is noticed at the next use, not when
// it changes.
ImageLoader &ImageLoader::shared()
{
    if (!g_shared)
        g_shared = new ImageLoader(defaultCacheFolder(), QCoreApplication::instance());
    else if (g_shared->cacheFolder() != defaultCacheFolder())
        g_shared->relocate(defaultCacheFolder());
    return *g_shared;
}

// The setting is held between 1 ms and one day: 0 or a negative value becomes 1, and the upper
// end, 86,400,000, still fits an int.
int ImageLoader::transferDeadlineMs()
{
    return int(qBound(qint64(1), AppConfig::integer(QStringLiteral("net/picture_deadline_ms"), 120000),
                      qint64(24 * 3600 * 1000)));
}

void ImageLoader::resetShared()
{
    delete g_shared;
}

// The folders are closed again after the disk cache has been pointed at the folder, since folders
// may already stand there with wider modes. Running transfers are not stopped here; only the
// memory cache is emptied.
void ImageLoader::relocate(const QString &folder)
{
    m_folder = folder;
    AppFolders::makePrivatePath(folder);
    if (m_disk)
        m_disk->setCacheDirectory(folder);
    closeFolders(folder);
    // Pictures of another root are not this one's.
    m_memory.clear();
}

void ImageLoader::setNetworkAccessManager(NetAccessManager *manager)
{
    m_manager = manager;
}

// The manager set from outside is held by a guarded pointer, so when it is null or has been
// destroyed the loader's own is used, made at the first need.
NetAccessManager *ImageLoader::manager()
{
    if (m_manager)
        return m_manager;
    if (!m_ownManager) {
        // Connections of its own: pictures never take the server calls'.
        // No cookie jar: nothing of the session goes with a picture.
        m_ownManager = new NetAccessManager(this);
        m_ownManager->setTransferTimeout(kTransferTimeoutMs);
    }
    return m_ownManager;
}

// The fragment is not part of what is fetched, so addresses that differ only after "#" share one
// transfer and one cached picture.
QString ImageLoader::addressOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
}

// A picture shown at 200 x 100 is kept under the address followed by " @200x100". A fully encoded
// address holds no plain space, so the suffix can't be mistaken for part of another address.
QString ImageLoader::memoryKey(const QString &address, QSize shown)
{
    if (shown.isEmpty())
        return address;
    return address + QStringLiteral(" @%1x%2").arg(shown.width()).arg(shown.height());
}

// A view of 100 x 50 at a ratio of 2 asks for 200 x 100 pixels. The empty size returned otherwise
// makes load() ask for the picture's own size.
QSize ImageLoader::shownSize(const ImageView *view)
{
    // A view laid out later, or one that shows the picture at its own size,
    // gets the picture's size (bounded).
    if (!view || !view->testAttribute(Qt::WA_Resized) || view->contentMode() == ImageView::Center ||
        view->size().isEmpty())
        return {};
    return (QSizeF(view->size()) * shownRatio(view)).toSize();
}

qreal ImageLoader::shownRatio(const QWidget *widget)
{
    return g_shownRatio > 0 ? g_shownRatio : widget->devicePixelRatioF();
}

void ImageLoader::setShownRatio(qreal ratio)
{
    g_shownRatio = ratio;
}

// The key's earlier request is dropped before the address is even checked, so an empty or refused
// address also ends it. Refusals and memory hits call the handler before this returns; from the
// waiter on, the answer comes through answerWaiters().
void ImageLoader::load(QObject *key, const QUrl &url, Handler handler, QSize shown)
{
    if (key)
        cancel(key);
    // Holds the handler by reference, so it is of use only until the handler is moved into the
    // waiter below.
    const auto answer = [&handler](const QImage &image) {
        if (handler)
            handler(image);
    };
    if (url.isEmpty() || !url.isValid()) {
        answer(QImage());
        return;
    }
    // Sizes are later compared for equality, and 0 x 0 differs from a default QSize. Making every
    // empty size the default one lets such requests share a decode.
    if (shown.isEmpty())
        shown = QSize();
    const QString address = addressOf(url);
    if (const QImage *held = m_memory.object(memoryKey(address, shown))) {
        answer(*held);
        return;
    }
    const bool local = url.isLocalFile() || url.scheme() == QLatin1String("qrc");
    // Local pictures are the app's own: an address from outside names no
    // file of the user's.
    if (url.isLocalFile() && !AppFolders::holds(url.toLocalFile())) {
        answer(QImage());
        return;
    }
    if (!local && url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) {
        answer(QImage());
        return;
    }

    // The ticket is new for each request, so an old request of the same key can be told from the
    // one that replaced it. A request without a key gets no entry in m_pending and can't be
    // cancelled.
    Waiter waiter;
    waiter.ticket = ++m_nextTicket;
    waiter.shown = shown;
    waiter.handler = std::move(handler);
    if (key) {
        waiter.key = key;
        waiter.keyed = true;
        Pending pending{address, waiter.ticket, {}};
        // m_pending is keyed by the raw pointer, so the entry is still found here, although
        // guarded pointers to the key are already null when destroyed() is emitted.
        pending.keyGone = connect(key, &QObject::destroyed, this, [this, key] { cancel(key); });
        m_pending.insert(key, pending);
    }
    // Must be read before the next line, whose operator[] inserts the entry when there is none.
    const bool running = m_transfers.contains(address);
    Transfer &transfer = m_transfers[address];
    transfer.waiters.append(waiter);
    if (running) {
        // The source is already there, so a size not yet being decoded is started now. If it is
        // still on its way, finished() starts the decodes for whoever waits by then.
        if (transfer.ready)
            decodeWaited(address);
        return;
    }
    // Tells this entry from an earlier one of the same address: a decode begun for an entry since
    // erased returns with the old serial, and decoded() does not take it for this one's.
    transfer.serial = ++m_nextSerial;
    transfer.url = url;
    if (local) {
        // QFile reads resources under a leading colon, so "qrc:/a/b.png" becomes ":/a/b.png".
        transfer.path = url.isLocalFile() ? url.toLocalFile() : QLatin1Char(':') + url.path();
        transfer.ready = true;
    } else if (QByteArray bytes = fromDisk(url); !bytes.isEmpty()) {
        transfer.bytes = std::move(bytes);
        transfer.ready = true;
    }
    if (transfer.ready)
        decodeWaited(address);
    else
        startTransfer(address);
}

// Safe to call again whenever waiters are added, since sizes already being decoded are skipped. An
// entry whose source is not ready is left alone.
void ImageLoader::decodeWaited(const QString &address)
{
    const auto it = m_transfers.find(address);
    if (it == m_transfers.end() || !it->ready)
        return;
    for (const Waiter &waiter : std::as_const(it->waiters)) {
        const QSize shown = waiter.shown;
        // Two views waiting at 200 x 100 share one decode; a third at 400 x 200 gets its own from
        // the same bytes.
        if (std::any_of(it->decoding.cbegin(), it->decoding.cend(),
                        [shown](const Decoding &d) { return d.shown == shown; }))
            continue;
        // The work runs on another thread, possibly after the entry is erased, so it holds its own
        // copies of the source and never touches the map. QByteArray shares its data, so the bytes
        // are not duplicated.
        const QByteArray bytes = it->bytes;
        const QString path = it->path;
        const ImageDecode::Ticket ticket = ImageDecode::run(
            this,
            [bytes, path, shown] {
                if (!path.isEmpty())
                    return ImageDecode::decodeFile(path, shown);
                QBuffer buffer;
                buffer.setData(bytes);
                buffer.open(QIODevice::ReadOnly);
                return ImageDecode::decode(buffer, shown);
            },
            [this, address, serial = it->serial, shown](const QImage &image) {
                decoded(address, serial, shown, image);
            });
        it->decoding.append(Decoding{shown, ticket});
    }
    // Bytes that came for nobody any more.
    if (it->waiters.isEmpty() && it->decoding.isEmpty())
        m_transfers.erase(it);
}

// Runs on the main thread when one size is done. The waiters of other sizes stay in the entry,
// which lives until the last size is answered.
void ImageLoader::decoded(const QString &address, quint64 serial, QSize shown, const QImage &image)
{
    const auto it = m_transfers.find(address);
    if (it == m_transfers.end() || it->serial != serial) {
        // Nobody waits for it any more, yet it is good to hold.
        if (!image.isNull())
            remember(memoryKey(address, shown), image);
        return;
    }
    it->decoding.removeIf([shown](const Decoding &d) { return d.shown == shown; });
    // The waiters are moved out of the entry and answered at the very end: a handler may call
    // load() or cancel(), which can change m_transfers and leave the iterator invalid.
    QList<Waiter> answered;
    for (auto w = it->waiters.begin(); w != it->waiters.end();) {
        if (w->shown == shown) {
            answered.append(*w);
            w = it->waiters.erase(w);
        } else {
            ++w;
        }
    }
    if (!image.isNull()) {
        remember(memoryKey(address, shown), image);
        // Bytes reach the disk only after one decode has shown them to be a picture, and once
        // however many sizes are decoded from them.
        if (it->fromNetwork && !it->stored) {
            it->stored = true;
            store(it->url, it->bytes, it->contentType);
        }
    } else if (it->fromNetwork) {
        qCInfo(lcPlatform) << "image loader: no picture in the reply";
    } else if (it->path.isEmpty() && m_disk) {
        // The disk cache's copy is no picture.
        m_disk->remove(it->url);
    }
    if (it->waiters.isEmpty() && it->decoding.isEmpty())
        m_transfers.erase(it);
    answerWaiters(answered, image);
}

// The view serves as its own key, so another call for it replaces the first. The placeholder is
// set before load(), because a picture held in memory arrives inside that call and would otherwise
// be covered.
void ImageLoader::loadInto(ImageView *view, const QUrl &url, const QPixmap &placeholder)
{
    if (!view)
        return;
    view->setImage(placeholder);
    view->setProperty(kMissedPictureProperty, QVariant());
    QPointer<ImageView> target(view);
    const QString address = url.isEmpty() ? QString() : url.toString();
    load(
        view, url,
        [target, address](const QImage &image) {
            if (!target)
                return;
            if (!image.isNull())
                target->setImage(QPixmap::fromImage(image));
            else if (!address.isEmpty())
                target->setProperty(kMissedPictureProperty, address);
        },
        shownSize(view));
}

// Also clears the note of a missed picture, even when no request is pending, since the view is
// about to show something else. A key without a request, null included, ends at the lookup.
void ImageLoader::cancel(QObject *key)
{
    if (key && key->property(kMissedPictureProperty).isValid())
        key->setProperty(kMissedPictureProperty, QVariant());
    const auto it = m_pending.find(key);
    if (it == m_pending.end())
        return;
    const Pending pending = *it;
    m_pending.erase(it);
    QObject::disconnect(pending.keyGone);
    dropWaiter(pending.address, pending.ticket);
}

void ImageLoader::dropWaiter(const QString &address, quint64 ticket)
{
    const auto it = m_transfers.find(address);
    if (it == m_transfers.end())
        return;
    // Only the waiter goes now; the entry itself stays for the sweep, or for decoded(), to erase.
    it->waiters.removeIf([ticket](const Waiter &w) { return w.ticket == ticket; });
    // A decode under way ends the transfer when it comes.
    const bool transferring = it->reply || it->queued;
    // No sweep is needed when one is already due, when there is neither a transfer nor a decode to
    // stop, or when others still wait for the transfer. Once the source is decoding, a sweep is
    // due even with waiters left: if the one at 200 x 100 goes while another waits at 400 x 200,
    // the smaller decode may still be withdrawn.
    if (m_sweepPending || (!transferring && it->decoding.isEmpty()) ||
        (transferring && !it->waiters.isEmpty()))
        return;
    // Nobody waits for the picture (or for a size being decoded) any more:
    // the transfer stops, or the decode is withdrawn, once this pass of the
    // event loop is over, unless a row filled again in it (a reused row, a
    // reloaded list) asks for the same picture.
    m_sweepPending = true;
    QTimer::singleShot(0, this, [this] { stopUnwanted(); });
}

void ImageLoader::stopUnwanted()
{
    // Cleared first, so that a waiter dropped from here on can ask for a new sweep.
    m_sweepPending = false;
    bool stopped = false;
    for (auto it = m_transfers.begin(); it != m_transfers.end();) {
        const QList<Waiter> &waiters = it->waiters;
        it->decoding.removeIf([&waiters](const Decoding &d) {
            const bool wanted = std::any_of(waiters.cbegin(), waiters.cend(),
                                            [&d](const Waiter &w) { return w.shown == d.shown; });
            // A decode that has started can't be withdrawn and stays listed, which keeps its entry
            // alive until decoded() removes it.
            return !wanted && ImageDecode::withdraw(d.ticket);
        });
        if (!waiters.isEmpty() || !it->decoding.isEmpty()) {
            ++it;
            continue;
        }
        if (it->reply) {
            stopTransfer(it->reply, this);
            stopped = true;
        }
        m_queue.removeOne(it.key());
        it = m_transfers.erase(it);
    }
    // Waits until the loop is over, so that the freed slots are counted from the finished map.
    // Entries that were merely queued held no slot, so they don't set the flag.
    if (stopped)
        startQueued();
}

int ImageLoader::transferCount() const
{
    return int(std::count_if(m_transfers.cbegin(), m_transfers.cend(),
                             [](const Transfer &t) { return !t.waiters.isEmpty(); }));
}

QString ImageLoader::hostOf(const QUrl &url)
{
    return url.scheme() + QStringLiteral("://") + url.host() + QLatin1Char(':') +
           QString::number(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
}

// With 12 transfers running to other hosts, a 13th to one of them waits while one to the app's own
// servers may start. The limit of 4 to a host holds for both kinds.
bool ImageLoader::hasSlotFor(const QUrl &url) const
{
    // The app's own servers keep their share whatever other hosts do: the
    // cap in all counts the other hosts' transfers alone.
    const QString host = hostOf(url);
    int ofOthers = 0;
    int ofHost = 0;
    for (const Transfer &t : m_transfers) {
        // An entry that is queued or already decoding has no reply and takes no slot.
        if (!t.reply)
            continue;
        ofOthers += NetAccessManager::isOwnOrigin(t.url) ? 0 : 1;
        ofHost += hostOf(t.url) == host ? 1 : 0;
    }
    return ofHost < kMaxTransfers && (ofOthers < kMaxTransfersInAll || NetAccessManager::isOwnOrigin(url));
}

// Called for new entries and again from startQueued(). The queued flag and m_queue change
// together, so an address stands in the queue at most once.
void ImageLoader::startTransfer(const QString &address)
{
    Transfer &transfer = m_transfers[address];
    if (!hasSlotFor(transfer.url)) {
        if (!transfer.queued) {
            transfer.queued = true;
            m_queue.append(address);
        }
        return;
    }
    if (transfer.queued) {
        transfer.queued = false;
        m_queue.removeOne(address);
    }
    NetRequest request(transfer.url);
    // The loader keeps its own disk cache; the manager's (if any) stays out.
    request.setAlwaysNetwork(true);
    request.setRedirects(NetRequest::Redirects::NoLessSafe);
    request.setTransferTimeout(kTransferTimeoutMs);
    NetReply *reply = manager()->get(request);
    // Set at once, because hasSlotFor() counts replies and finished() accepts only the reply
    // recorded here.
    transfer.reply = reply;
    // The transfer timeout counts idle time only: the door ends a body past
    // the bound, or one still coming at the deadline.
    const auto passed = ReplyDoor{kMaxPictureBytes, QDeadlineTimer(transferDeadlineMs())}.watch(reply);
    connect(reply, &NetReply::finished, this,
            [this, address, reply, passed] { finished(address, reply, passed()); });
}

// Walks a copy, since startTransfer() and the removals change m_queue. An address whose host is
// full is passed over and keeps its place, so later ones to other hosts can start.
void ImageLoader::startQueued()
{
    // In the order asked, each that its host's share and the whole allow.
    const QList<QString> queue = m_queue;
    for (const QString &address : queue) {
        const auto it = m_transfers.constFind(address);
        if (it == m_transfers.cend() || !it->queued)
            m_queue.removeOne(address);
        else if (hasSlotFor(it->url))
            startTransfer(address);
    }
}

// A reply that is no longer its entry's is ignored. Success needs a 2xx status, no error and
// neither bound passed; anything else answers the waiters with a null image and caches nothing.
void ImageLoader::finished(const QString &address, NetReply *reply, ReplyDoor::Passed bound)
{
    reply->deleteLater();
    const auto it = m_transfers.find(address);
    if (it == m_transfers.end() || it->reply != reply)
        return;
    const int status = reply->status();
    const bool passedBound = bound.tooLarge || bound.timedOut;
    if (!passedBound && reply->error() == NetReply::NoError && status >= 200 && status < 300) {
        // Gives up the slot before startQueued() counts them; the entry itself stays for the
        // decodes.
        it->reply = nullptr;
        it->bytes = ReplyDoor::read(reply);
        it->url = reply->requestUrl();
        it->contentType = reply->rawHeader("Content-Type");
        it->fromNetwork = true;
        it->ready = true;
        startQueued();
        decodeWaited(address);
        return;
    }
    // Copied out before the entry is erased, so that a handler asking for the same address again
    // opens a new transfer.
    const QList<Waiter> waiters = it->waiters;
    m_transfers.erase(it);
    if (bound.tooLarge)
        qCInfo(lcPlatform) << "image loader: a picture body past its bound";
    else if (bound.timedOut)
        qCInfo(lcPlatform) << "image loader: a picture past its deadline";
    else
        qCInfo(lcPlatform) << "image loader: transfer failed" << status << reply->error();
    startQueued();
    answerWaiters(waiters, QImage());
}

// Each waiter is checked at its own turn, because a handler called just before may have cancelled
// or replaced a later one; a differing ticket shows that. The pending entry goes before the
// handler runs, so the handler may ask again with the same key without its new request being
// removed.
void ImageLoader::answerWaiters(const QList<Waiter> &waiters, const QImage &image)
{
    for (const Waiter &waiter : waiters) {
        if (waiter.keyed) {
            if (!waiter.key)
                continue;
            const auto pending = m_pending.find(waiter.key.data());
            if (pending == m_pending.end() || pending->ticket != waiter.ticket)
                continue;
            QObject::disconnect(pending->keyGone);
            m_pending.erase(pending);
        }
        if (waiter.handler)
            waiter.handler(image);
    }
}

// An empty result sends load() to the network. Expired, empty or oversized copies are removed on
// the way.
QByteArray ImageLoader::fromDisk(const QUrl &url)
{
    QDateTime expires;
    if (!m_disk || !m_disk->contains(url, &expires))
        return {};
    if (expires.isValid() && expires <= QDateTime::currentDateTimeUtc()) {
        m_disk->remove(url);
        return {};
    }
    // Asks for one byte past the bound, 20,971,521 in all, so that a copy that is too large can be
    // told from one that just fits.
    QByteArray bytes = m_disk->data(url, kMaxPictureBytes + 1);
    if (bytes.isEmpty() || bytes.size() > kMaxPictureBytes) {
        m_disk->remove(url);
        return {};
    }
    return bytes;
}

void ImageLoader::store(const QUrl &url, const QByteArray &bytes, const QByteArray &contentType)
{
    if (!m_disk)
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QPair<QByteArray, QByteArray>> headers;
    if (!contentType.isEmpty())
        headers.append({"Content-Type", contentType});
    m_disk->insert(url, bytes, now, now.addDays(kDiskAgeDays), headers);
}

// QCache owns the new QImage, which shares its pixels with the caller's. It deletes at once one
// that costs more than the whole cache, so a picture above 64 MiB is answered but not held.
void ImageLoader::remember(const QString &key, const QImage &image)
{
    m_memory.insert(key, new QImage(image), costOf(image));
}

// Looks in memory only and starts nothing. Empty sizes are made alike as in load(), so both arrive
// at the same key.
QImage ImageLoader::cachedImage(const QUrl &url, QSize shown) const
{
    const QImage *held = m_memory.object(memoryKey(addressOf(url), shown.isEmpty() ? QSize() : shown));
    return held ? *held : QImage();
}

qint64 ImageLoader::diskCacheSize() const
{
    return m_disk ? m_disk->cacheSize() : 0;
}

// Transfers and decodes under way go on, and their pictures are held again when they come.
void ImageLoader::clearMemory()
{
    m_memory.clear();
}

void ImageLoader::clearDisk()
{
    if (m_disk)
        m_disk->clear();
}

} // namespace kerav
