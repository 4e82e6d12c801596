#include "net/download/SYHTTPRequestOperation.h"

#include "net/Log.h"
#include "net/NetworkAccess.h"
#include "net/download/DownloadManagerDelegate.h"
#include "net/download/SYDownloadManager.h"
#include "platform/AppFolders.h"
#include "platform/Dispatch.h"
#include "platform/ReplyDoor.h"
#include "platform/ResetRegistry.h"
#include "platform/net/NetAccessManager.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>
#include <limits>

#include <sys/statvfs.h>

namespace kerav {

namespace {
NetworkError saveError(const QString &detail)
{
    return NetworkError{QStringLiteral("SYDownload"), -1, QStringLiteral("文件保存失败") + detail};
}

NetworkError tooLargeError()
{
    return NetworkError::make(NetworkError::kReplyTooLarge, QStringLiteral("文件过大,无法下载"));
}

NetworkError stalledError()
{
    return NetworkError::make(NetworkError::kTimedOut, QStringLiteral("下载停滞,请稍后再试"));
}

NetworkError changedError()
{
    return NetworkError{QStringLiteral("SYDownload"), -1, QStringLiteral("文件已改变,请重新下载")};
}

SYHTTPRequestOperation::FreeSpace &freeSpace()
{
    static SYHTTPRequestOperation::FreeSpace probe;
    return probe;
}

const ResetRegistry::Entry g_resetFreeSpace("SYHTTPRequestOperation free space", [] { freeSpace() = {}; });

// The bytes free where path goes; -1 when unknown.
qint64 freeBytesAt(const QString &path)
{
    if (freeSpace())
        return freeSpace()(path);
    // statvfs alone: asked for every chunk, it costs microseconds where a
    // QStorageInfo reads the mount table each time.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    struct statvfs disk
    {};
    int result = 0;
    do
        result = ::statvfs(folder.constData(), &disk);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        return -1;
    return qint64(qMin<quint64>(quint64(disk.f_bavail) * quint64(disk.f_frsize),
                                quint64(std::numeric_limits<qint64>::max())));
}

// "bytes first-last/complete" or "bytes */complete"; -1 for a part missing.
struct ContentRange
{
    bool valid = false;
    qint64 first = -1;
    qint64 last = -1;
    qint64 complete = -1;
};

ContentRange contentRange(const QByteArray &header)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*bytes\\s+(?:(\\d+)-(\\d+)|\\*)/(\\d+|\\*)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = pattern.match(QString::fromLatin1(header));
    ContentRange range;
    if (!m.hasMatch())
        return range;
    bool ok = true;
    if (m.hasCaptured(1)) {
        range.first = m.captured(1).toLongLong(&ok);
        range.last = ok ? m.captured(2).toLongLong(&ok) : -1;
    }
    if (ok && m.captured(3) != QLatin1String("*"))
        range.complete = m.captured(3).toLongLong(&ok);
    range.valid = ok;
    return range;
}

QByteArray readValidator(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray value = file.read(1024).trimmed();
    // A header value never spans lines.
    return value.contains('\n') || value.contains('\r') ? QByteArray() : value;
}

// The length of the whole file that the answer which began the partial file
// named; -1 when it named none.
qint64 readLength(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    const qint64 length = file.read(32).trimmed().toLongLong(&ok);
    return ok && length >= 0 ? length : -1;
}

// Whether the length is kept (or, unknown, none is); a partial file whose
// length cannot be kept could never be resumed safely.
bool keepLength(const QString &path, qint64 length)
{
    if (length < 0) {
        QFile::remove(path);
        return !QFileInfo::exists(path);
    }
    QFile file(path);
    const QByteArray value = QByteArray::number(length);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate, AppFolders::kPrivateFile) &&
        file.write(value) == value.size() && file.flush())
        return true;
    qCWarning(lcNet) << "download: cannot keep the file's length";
    file.close();
    QFile::remove(path);
    return false;
}

// Keeps the reply's strong ETag, else its Last-Modified, as the partial
// file's validator; a whole file without one leaves none.
void keepValidator(const QString &path, const NetReply &reply, bool partial)
{
    QByteArray value = reply.rawHeader("ETag").trimmed();
    if (value.isEmpty() || value.startsWith("W/"))
        value = reply.rawHeader("Last-Modified").trimmed();
    if (value.isEmpty() || value.contains('\n') || value.contains('\r')) {
        if (!partial)
            QFile::remove(path);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate, AppFolders::kPrivateFile) ||
        file.write(value) != value.size())
        qCWarning(lcNet) << "download: cannot keep the file's validator";
}
} // namespace

SYHTTPRequestOperation::SYHTTPRequestOperation(const QString &fileURL, DownloadManagerDelegate *delegate)
    : strFileURL(fileURL)
{
    addDelegate(delegate);
}

SYHTTPRequestOperation::~SYHTTPRequestOperation()
{
    m_stopped = true;
    releaseReply();
}

DownloadManagerDelegate *SYHTTPRequestOperation::delegate() const
{
    for (auto it = m_listeners.crbegin(); it != m_listeners.crend(); ++it) {
        if (it->object)
            return it->delegate;
    }
    return nullptr;
}

void SYHTTPRequestOperation::addDelegate(DownloadManagerDelegate *delegate)
{
    auto *object = dynamic_cast<QObject *>(delegate);
    m_listeners.removeIf(
        [delegate](const Listener &listener) { return !listener.object || listener.delegate == delegate; });
    m_listeners.append(Listener{object, delegate});
}

void SYHTTPRequestOperation::downloadFileWithProgressBlock(ProgressBlock progress, SuccessBlock success,
                                                           FailureBlock failure)
{
    m_progress = std::move(progress);
    m_success = std::move(success);
    m_failure = std::move(failure);
    startTransfer();
}

qint64 SYHTTPRequestOperation::fileSizeForPath(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

void SYHTTPRequestOperation::setFreeSpace(FreeSpace probe)
{
    freeSpace() = std::move(probe);
}

QString SYHTTPRequestOperation::validatorPathFor(const QString &partialPath)
{
    return partialPath + QStringLiteral(".validator");
}

QString SYHTTPRequestOperation::lengthPathFor(const QString &partialPath)
{
    return partialPath + QStringLiteral(".length");
}

void SYHTTPRequestOperation::removePartialFile(const QString &partialPath)
{
    QFile::remove(partialPath);
    QFile::remove(validatorPathFor(partialPath));
    QFile::remove(lengthPathFor(partialPath));
}

void SYHTTPRequestOperation::startTransfer()
{
    releaseReply();
    const QString folder = SYDownloadManager::getCacheDirectory();
    const QString name = SYDownloadManager::fileNameForURL(strFileURL);
    m_finalPath = QDir(folder).filePath(name);
    m_partialPath = m_finalPath + QStringLiteral("_temp");
    m_offset = quint64(fileSizeForPath(m_partialPath));
    // A partial file is resumed only as part of the file whose length the
    // answer that began it named: without that length nothing tells a part
    // of another file, or a cut one, from the rest of this one.
    if (m_offset > 0 && readLength(lengthPathFor(m_partialPath)) < 0) {
        qCInfo(lcNet) << "download: a partial file of no known length, starting again";
        removePartialFile(m_partialPath);
        m_offset = 0;
    }
    m_restarted = false;
    sendRequest();
}

void SYHTTPRequestOperation::sendRequest()
{
    m_received = 0;
    m_expected = 0;
    m_headerChecked = false;
    m_accepted = false;
    m_badRange = false;
    m_otherFile = false;
    m_noRoom = false;
    m_writeError.clear();
    m_paused = false;
    m_stopped = false;

    NetRequest request(QUrl(strFileURL, QUrl::TolerantMode));
    if (m_offset > 0) {
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + '-');
        const QByteArray validator = readValidator(validatorPathFor(m_partialPath));
        if (!validator.isEmpty())
            request.setRawHeader("If-Range", validator);
    }
    // The address came from server data: it goes without the session.
    NetAccessManager *manager = NetworkAccess::fetcher();

    m_partial.setFileName(m_partialPath);
    // Unbuffered: a write that fails fails there, not at a later flush.
    if (!m_partial.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                        AppFolders::kPrivateFile) ||
        !AppFolders::makePrivateFile(m_partialPath)) {
        m_partial.close();
        const NetworkError error = saveError(QString());
        qCWarning(lcNet) << "download: cannot open the partial file";
        Dispatch::main(
            [this, error] {
                if (!m_stopped && !m_paused && m_failure)
                    m_failure(this, error);
            },
            this);
        return;
    }
    m_reply = manager->get(request);
    // The headers are looked at as they come, the free room among them,
    // before a byte is written (a redirect's are not the file's), and before
    // the door weighs the length they announce: a whole file in answer to a
    // resume moves the bound first.
    connect(m_reply, &NetReply::metaDataChanged, this, [this] {
        const int status = m_reply ? m_reply->status() : 0;
        if (status >= 200 && status <= 299)
            checkHeader();
    });
    // The bound counts the whole file, the partial file's bytes included;
    // the body goes to the file as it comes.
    ReplyBounds bounds = ReplyBounds::of(TransferKind::Document);
    bounds.maxBytes = qMax<qint64>(0, bounds.maxBytes - qint64(m_offset));
    m_passed = bounds.watch(m_reply);
    ReplyDoor::onArrival(m_reply, this, [this] { onReadyRead(); });
    connect(m_reply, &NetReply::finished, this, &SYHTTPRequestOperation::onFinished);
}

bool SYHTTPRequestOperation::restartFromZero()
{
    if (m_restarted)
        return false;
    qCInfo(lcNet) << "download: the partial file does not fit the server's file, starting again";
    releaseReply();
    removePartialFile(m_partialPath);
    m_restarted = true;
    m_offset = 0;
    sendRequest();
    return true;
}

// Looks at the reply's status once; false when the transfer started again.
bool SYHTTPRequestOperation::checkHeader()
{
    if (m_headerChecked)
        return true;
    m_headerChecked = true;
    const int status = m_reply->status();
    m_accepted = status >= 200 && status <= 299;
    const qint64 length = m_reply->contentLength();
    m_expected = length >= 0 ? quint64(length) : 0;
    // Whether the body is the file from its first byte.
    bool fromStart = m_accepted;
    if (status == 206) {
        // A part running to the end of the file it names, within the bound:
        // the whole file in one part is taken as a 200 would be; otherwise
        // only the rest of the file from where the partial file ends may be
        // appended to it, and only of a file as long as the answer that
        // began the partial file said. A request that asked for no range
        // takes no other part of a file.
        const ContentRange range = contentRange(m_reply->rawHeader("Content-Range"));
        const qint64 bound = ReplyBounds::maxBytesOf(TransferKind::Document);
        const bool toTheEnd = range.valid && range.first >= 0 && range.last >= range.first &&
                              range.last + 1 == range.complete && range.complete <= bound &&
                              (length < 0 || length == range.last - range.first + 1);
        fromStart = toTheEnd && range.first == 0;
        const bool continues = toTheEnd && m_offset > 0 && range.first == qint64(m_offset);
        if (!fromStart && !continues) {
            if (m_offset > 0 && restartFromZero())
                return false;
            m_accepted = false;
            m_badRange = true;
            m_reply->abort();
            return true;
        }
        if (!fromStart && !isKeptLength(range.complete)) {
            m_accepted = false;
            m_otherFile = true;
            m_reply->abort();
            return true;
        }
        m_expected = quint64(range.last - range.first + 1);
    }
    if (m_accepted && fromStart && m_offset > 0) {
        // The server ignored the range (or the file changed and If-Range
        // said so) and sends the whole file: start the partial file again,
        // under the whole bound, rather than append a second copy.
        m_partial.resize(0);
        m_offset = 0;
        ReplyBounds::setMaxBytes(m_reply, ReplyBounds::maxBytesOf(TransferKind::Document));
        if (!m_reply)
            return true;
    }
    if (m_accepted) {
        keepValidator(validatorPathFor(m_partialPath), *m_reply, !fromStart);
        // A resume ends only at the length this answer names.
        if (fromStart &&
            !keepLength(lengthPathFor(m_partialPath), status == 206 ? qint64(m_expected) : length)) {
            m_accepted = false;
            m_writeError = QStringLiteral("the file's length");
            m_reply->abort();
            return true;
        }
    }
    if (m_accepted && !roomFor(m_expected)) {
        m_accepted = false;
        m_noRoom = true;
        m_reply->abort();
    }
    return true;
}

void SYHTTPRequestOperation::onReadyRead()
{
    // Checking may start the transfer again or end this reply.
    if (!m_reply || !checkHeader() || !m_reply)
        return;
    const QByteArray chunk = ReplyDoor::read(m_reply);
    if (!m_accepted || chunk.isEmpty() || !m_writeError.isNull())
        return;
    // A reply longer than the part it named would spoil the file.
    if (m_expected > 0 && m_received + quint64(chunk.size()) > m_expected) {
        m_accepted = false;
        m_badRange = true;
        m_reply->abort();
        return;
    }
    // The free room is checked as the body comes, announced or not.
    if (!roomFor(quint64(chunk.size()))) {
        m_accepted = false;
        m_noRoom = true;
        m_reply->abort();
        return;
    }
    if (m_partial.write(chunk) != chunk.size()) {
        m_writeError = m_partial.errorString();
        m_reply->abort();
        return;
    }
    m_received += quint64(chunk.size());
    if (m_progress)
        m_progress(this, m_offset + m_received, m_expected > 0 ? m_offset + m_expected : 0);
}

bool SYHTTPRequestOperation::isKeptLength(qint64 complete) const
{
    const qint64 kept = readLength(lengthPathFor(m_partialPath));
    return kept >= 0 && kept == complete;
}

bool SYHTTPRequestOperation::roomFor(quint64 bytes) const
{
    // Asked each time: other downloads, and the app, write to the same disk.
    const qint64 room = freeBytesAt(m_partialPath);
    return room < 0 || bytes <= quint64(room);
}

void SYHTTPRequestOperation::dropPartialFile()
{
    m_partial.close();
    removePartialFile(m_partialPath);
}

void SYHTTPRequestOperation::fail(const NetworkError &error)
{
    if (m_failure)
        m_failure(this, error);
}

void SYHTTPRequestOperation::onFinished()
{
    if (m_stopped || m_paused || !m_reply)
        return;
    NetReply *current = m_reply;
    onReadyRead();
    if (m_reply != current)
        return; // started again
    NetReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    m_partial.close();
    const ReplyBounds::Passed bound = m_passed();

    // A disk that is full, or that failed, gets back what the download took.
    if (!m_writeError.isNull()) {
        qCWarning(lcNet) << "download: writing the file failed:" << m_writeError;
        dropPartialFile();
        fail(saveError(QString()));
        return;
    }
    if (m_noRoom) {
        qCInfo(lcNet) << "download refused: no room for the file";
        dropPartialFile();
        fail(saveError(QStringLiteral(",存储空间不足")));
        return;
    }
    if (bound.tooLarge) {
        qCInfo(lcNet) << "download ended at its bound, having written" << m_offset + m_received << "bytes";
        dropPartialFile();
        fail(tooLargeError());
        return;
    }
    if (bound.timedOut) {
        qCInfo(lcNet) << "download stalled at" << m_received << "bytes";
        fail(stalledError());
        return;
    }
    if (m_otherFile) {
        qCInfo(lcNet) << "download refused: a resume of a file of another length";
        dropPartialFile();
        fail(changedError());
        return;
    }
    if (m_badRange) {
        qCInfo(lcNet) << "download refused: a partial reply that does not continue the file";
        fail(NetworkError{QStringLiteral("QNetworkReply"), int(NetReply::UnknownContentError),
                          QStringLiteral("Request failed: unexpected Content-Range")});
        return;
    }
    const int status = reply->status();
    if (status == 416) {
        // Nothing is left to send when the partial file already holds the
        // whole file; any other size means the partial file is not that file,
        // and one other than the answer that began it named, that the file
        // changed.
        const ContentRange range = contentRange(reply->rawHeader("Content-Range"));
        if (range.complete >= 0 && !isKeptLength(range.complete)) {
            qCInfo(lcNet) << "download refused: the file's length changed";
            dropPartialFile();
            fail(changedError());
            return;
        }
        if (m_offset > 0 && range.complete == qint64(m_offset)) {
            finishWithPartialFile();
            return;
        }
        if (restartFromZero())
            return;
    }
    if (reply->error() != NetReply::NoError) {
        qCInfo(lcNet) << "download failed:" << reply->error();
        fail(reply->redirectRefused()
                 ? NetworkError::redirectRefused()
                 : NetworkError{QStringLiteral("QNetworkReply"), int(reply->error()), reply->errorString()});
        return;
    }
    // A reply outside 200-299 that the client does not flag itself (a 3xx it
    // did not follow) carries no file: moving the partial file would pass off
    // whatever it holds as the download.
    if (!m_accepted) {
        qCInfo(lcNet) << "download refused: status" << status;
        fail(NetworkError{QStringLiteral("QNetworkReply"), int(NetReply::UnknownContentError),
                          QStringLiteral("Request failed: unacceptable status (%1)").arg(status)});
        return;
    }
    // The HTTP client ends a reply whose connection closed mid-body as if it
    // were complete: a short transfer keeps its partial file to resume from.
    if (m_received < m_expected) {
        qCInfo(lcNet) << "download broke off:" << m_received << "of" << m_expected << "bytes";
        fail(NetworkError{QStringLiteral("QNetworkReply"), int(NetReply::RemoteHostClosedError),
                          QStringLiteral("Request failed: the transfer broke off")});
        return;
    }
    finishWithPartialFile();
}

void SYHTTPRequestOperation::finishWithPartialFile()
{
    // A stale final file would block the move.
    if (QFileInfo(m_finalPath).isFile())
        QFile::remove(m_finalPath);
    if (!QFile::rename(m_partialPath, m_finalPath)) {
        qCWarning(lcNet) << "download: moving the finished file failed";
        fail(saveError(QString()));
        return;
    }
    removePartialFile(m_partialPath);
    if (m_success)
        m_success(this);
}

void SYHTTPRequestOperation::pauseDownloadOperation()
{
    if (!m_reply)
        return;
    m_paused = true;
    releaseReply();
}

void SYHTTPRequestOperation::resumeDownloadOperation()
{
    if (m_paused)
        startTransfer();
}

void SYHTTPRequestOperation::stopDownloadOperation()
{
    m_stopped = true;
    releaseReply();
}

bool SYHTTPRequestOperation::isPaused() const
{
    return !m_reply || m_paused;
}

void SYHTTPRequestOperation::releaseReply()
{
    if (m_reply) {
        NetReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_partial.isOpen())
        m_partial.close();
}

} // namespace kerav
