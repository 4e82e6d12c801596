/*
 * Maps a web address to one file on disk and runs at most one listed download per address string.
 * A call to downloadFile looks through the shared list of operations, then either joins the caller
 * to a match or lists a new operation and starts it. The operation's three callbacks pass progress
 * and the end on to its listeners, and the end also takes it off the list. The static functions
 * need no operation: they work out the path from the address alone, with "_temp" added for the
 * partial file.
 */
#include "net/download/SYDownloadManager.h"

#include "core/CommonValidate.h"
#include "core/crypto/StringMD5.h"
#include "net/download/DownloadManagerDelegate.h"
#include "net/download/SYHTTPRequestOperation.h"
#include "platform/AppFolders.h"
#include "platform/ResetRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace kerav {

SYDownloadManager *SYDownloadManager::sharedDownloadManager()
{
    static SYDownloadManager manager;
    return &manager;
}

namespace {
// A fresh run has no download running.
const ResetRegistry::Entry g_resetDownloads("SYDownloadManager downloads", [] {
    SYDownloadManager *manager = SYDownloadManager::sharedDownloadManager();
    // Loops over a copy, because stopDownload takes each operation out of the manager's own list.
    const QList<SYHTTPRequestOperation *> running = manager->aryHTTPRequest();
    for (SYHTTPRequestOperation *operation : running)
        manager->stopDownload(operation);
});
} // namespace

QList<SYHTTPRequestOperation *> SYDownloadManager::aryHTTPRequest() const
{
    return m_operations;
}

namespace {
// Tells every listener still there, each once. A listener may stop the
// download or go away while another is told.
template <class Tell> void tellListeners(SYHTTPRequestOperation *operation, Tell tell)
{
    // The copy keeps the loop steady if a callback adds a listener; one added now is first told in
    // the next round.
    const QList<SYHTTPRequestOperation::Listener> listeners = operation->listeners();
    for (const SYHTTPRequestOperation::Listener &listener : listeners) {
        if (listener.object)
            tell(listener.delegate);
    }
}
} // namespace

void SYDownloadManager::downloadFile(const QString &url, DownloadManagerDelegate *delegate)
{
    if (!delegate)
        return;
    for (SYHTTPRequestOperation *running : std::as_const(m_operations)) {
        // Addresses are compared as plain strings, so two spellings of the same address are two
        // downloads and two files.
        if (running->strFileURL != url)
            continue;
        if (!running->isPaused()) {
            running->addDelegate(delegate);
            delegate->startDownload(running);
            return;
        }
        // A paused operation is replaced by a new one. The break must follow, since remove() has
        // just changed the list this loop walks.
        remove(running);
        break;
    }

    auto *operation = new SYHTTPRequestOperation(url, delegate);
    operation->setParent(QCoreApplication::instance());
    // Listed before the start, so that a callback arriving during the start would already find it
    // in remove().
    m_operations.append(operation);
    operation->downloadFileWithProgressBlock(
        [](SYHTTPRequestOperation *op, quint64 read, quint64 expected) {
            tellListeners(op, [&](DownloadManagerDelegate *listener) {
                listener->updateDownloadProgress(op, read, expected);
            });
        },
        [this](SYHTTPRequestOperation *op) {
            tellListeners(
                op, [&](DownloadManagerDelegate *listener) { listener->finishedDownload(op, std::nullopt); });
            remove(op);
        },
        [this](SYHTTPRequestOperation *op, const NetworkError &error) {
            tellListeners(op,
                          [&](DownloadManagerDelegate *listener) { listener->finishedDownload(op, error); });
            remove(op);
        });
    if (DownloadManagerDelegate *listener = operation->delegate())
        listener->startDownload(operation);
}

void SYDownloadManager::stopDownload(SYHTTPRequestOperation *operation)
{
    // Only the pointer's value is compared, so an operation that has left the list is turned away
    // without being touched.
    if (!operation || !m_operations.contains(operation))
        return;
    operation->stopDownloadOperation();
    remove(operation);
}

void SYDownloadManager::pauseDownload(SYHTTPRequestOperation *operation)
{
    stopDownload(operation);
}

void SYDownloadManager::resumeDownload(SYHTTPRequestOperation *operation)
{
    if (operation && m_operations.contains(operation))
        operation->resumeDownloadOperation();
}

void SYDownloadManager::remove(SYHTTPRequestOperation *operation)
{
    // Only the call that takes it off the list schedules the deletion, so a listener stopping the
    // download from finishedDownload does not cause a second one.
    if (m_operations.removeOne(operation))
        operation->deleteLater(); // may be inside one of its own callbacks
}

QString SYDownloadManager::getCacheDirectory()
{
    const QString path =
        QDir(AppFolders::documents()).filePath(QStringLiteral("SYDownloadDoc/FileDirectory"));
    // Checked on each call, so a folder deleted while the program runs is made again.
    if (!QFileInfo(path).isDir())
        AppFolders::makePrivatePath(path);
    return path;
}

QString SYDownloadManager::fileNameForURL(const QString &url)
{
    // The digest covers the whole address with its query: "a.png?v=1" and "a.png?v=2" get
    // different names, both ending in ".png".
    const QString digest = StringMD5::md5HexDigest(url);
    // The extension names the file only: anything but letters, digits, "_"
    // and "-" is left out so it can never change the file's folder, nor a
    // control character.
    static const WholeMatch safe("[A-Za-z0-9_-]{1,16}");
    const QString lastComponent = QUrl(url, QUrl::TolerantMode).path().section(QLatin1Char('/'), -1);
    // Only the part after the last dot counts: "b.tar.gz" gives "gz".
    const qsizetype dot = lastComponent.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : lastComponent.mid(dot + 1);
    // "name." or an extension over 16 characters leaves the bare digest.
    if (extension.isEmpty() || !safe(extension))
        return digest;
    return digest + QLatin1Char('.') + extension;
}

QString SYDownloadManager::getFilePathByURL(const QString &url)
{
    // Also makes the folder when it is missing, so even the existence checks below can create it.
    return QDir(getCacheDirectory()).filePath(fileNameForURL(url));
}

bool SYDownloadManager::checkFileExist(const QString &url)
{
    return QFile::exists(getFilePathByURL(url));
}

bool SYDownloadManager::checkTempFileExist(const QString &url)
{
    // The suffix must stay the same as in removeTempFile.
    return QFile::exists(getFilePathByURL(url) + QStringLiteral("_temp"));
}

void SYDownloadManager::removeTempFile(const QString &url)
{
    SYHTTPRequestOperation::removePartialFile(getFilePathByURL(url) + QStringLiteral("_temp"));
}

} // namespace kerav
