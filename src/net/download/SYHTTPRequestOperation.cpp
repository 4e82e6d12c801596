#include "net/download/SYHTTPRequestOperation.h"

#include "net/Log.h"
#include "net/NetworkAccess.h"
#include "net/download/DownloadManagerDelegate.h"
#include "net/download/SYDownloadManager.h"

#include <QAbstractNetworkCache>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QTimer>
#include <QUrl>

namespace kerav {

namespace {
NetworkError saveError(const QString &detail)
{
    return NetworkError{QStringLiteral("SYDownload"), -1, QStringLiteral("文件保存失败") + detail};
}
} // namespace

SYHTTPRequestOperation::SYHTTPRequestOperation(const QString &fileURL, DownloadManagerDelegate *delegate)
    : strFileURL(fileURL)
{
    setDelegate(delegate);
}

SYHTTPRequestOperation::~SYHTTPRequestOperation()
{
    m_stopped = true;
    releaseReply();
}

DownloadManagerDelegate *SYHTTPRequestOperation::delegate() const
{
    return m_delegateObject ? m_delegate : nullptr;
}

void SYHTTPRequestOperation::setDelegate(DownloadManagerDelegate *delegate)
{
    m_delegate = delegate;
    m_delegateObject = dynamic_cast<QObject *>(delegate);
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

void SYHTTPRequestOperation::startTransfer()
{
    releaseReply();
    const QString folder = SYDownloadManager::getCacheDirectory();
    const QString name = SYDownloadManager::fileNameForURL(strFileURL);
    m_finalPath = QDir(folder).filePath(name);
    m_partialPath = m_finalPath + QStringLiteral("_temp");
    m_offset = quint64(fileSizeForPath(m_partialPath));
    m_received = 0;
    m_expected = 0;
    m_headerChecked = false;
    m_accepted = false;
    m_writeError.clear();
    m_paused = false;
    m_stopped = false;

    QNetworkRequest request(QUrl(strFileURL, QUrl::TolerantMode));
    if (m_offset > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + '-');
    QNetworkAccessManager *manager = NetworkAccess::manager();
    if (QAbstractNetworkCache *cache = manager->cache())
        cache->clear();

    m_partial.setFileName(m_partialPath);
    if (!m_partial.open(QIODevice::WriteOnly | QIODevice::Append)) {
        const NetworkError error = saveError(QString());
        qCWarning(lcNet) << "download: cannot open the partial file";
        QTimer::singleShot(0, this, [this, error] {
            if (!m_stopped && !m_paused && m_failure)
                m_failure(this, error);
        });
        return;
    }
    m_reply = manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &SYHTTPRequestOperation::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &SYHTTPRequestOperation::onFinished);
}

void SYHTTPRequestOperation::onReadyRead()
{
    if (!m_reply)
        return;
    if (!m_headerChecked) {
        m_headerChecked = true;
        const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_accepted = status >= 200 && status <= 299;
        if (m_accepted && status != 206 && m_offset > 0) {
            // The server ignored the range and sends the whole file: start
            // the partial file again rather than append a second copy.
            m_partial.close();
            m_partial.open(QIODevice::WriteOnly | QIODevice::Truncate);
            m_offset = 0;
        }
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        m_expected = length.isValid() ? length.toULongLong() : 0;
    }
    const QByteArray chunk = m_reply->readAll();
    if (!m_accepted || chunk.isEmpty() || !m_writeError.isNull())
        return;
    if (m_partial.write(chunk) != chunk.size()) {
        m_writeError = m_partial.errorString();
        m_reply->abort();
        return;
    }
    m_received += quint64(chunk.size());
    if (m_progress)
        m_progress(this, m_offset + m_received, m_expected > 0 ? m_offset + m_expected : 0);
}

void SYHTTPRequestOperation::onFinished()
{
    if (m_stopped || m_paused || !m_reply)
        return;
    onReadyRead();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    m_partial.close();

    if (!m_writeError.isNull()) {
        if (m_failure)
            m_failure(this, saveError(QString()));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qCInfo(lcNet) << "download failed:" << reply->error();
        if (m_failure)
            m_failure(this, NetworkError{QStringLiteral("QNetworkReply"), int(reply->error()),
                                         reply->errorString()});
        return;
    }
    // A reply outside 200-299 that the client does not flag itself (a 3xx it
    // did not follow) carries no file: moving the partial file would pass off
    // whatever it holds as the download.
    if (!m_accepted) {
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        qCInfo(lcNet) << "download refused: status" << status;
        if (m_failure)
            m_failure(this,
                      NetworkError{QStringLiteral("QNetworkReply"), int(QNetworkReply::UnknownContentError),
                                   QStringLiteral("Request failed: unacceptable status (%1)").arg(status)});
        return;
    }
    // A stale final file would block the move.
    if (QFileInfo(m_finalPath).isFile())
        QFile::remove(m_finalPath);
    if (!QFile::rename(m_partialPath, m_finalPath)) {
        qCWarning(lcNet) << "download: moving the finished file failed";
        if (m_failure)
            m_failure(this, saveError(QString()));
        return;
    }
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
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_partial.isOpen())
        m_partial.close();
}

} // namespace kerav
