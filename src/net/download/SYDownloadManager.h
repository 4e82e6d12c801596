#pragma once

#include <QList>
#include <QString>

namespace kerav {

class DownloadManagerDelegate;
class SYHTTPRequestOperation;

// The one download manager of the process: names and places the downloaded
// files (Documents/SYDownloadDoc/FileDirectory, named by the MD5 of their
// address), starts a download for an address or hands a running one to a
// new listener, and stops downloads. Main thread only.
class SYDownloadManager
{
public:
    static SYDownloadManager *sharedDownloadManager();

    // Starts or joins the download of url; a null listener does nothing.
    // Every listener of a download hears its progress and its end.
    void downloadFile(const QString &url, DownloadManagerDelegate *delegate);
    // Cancel the transfer and drop it; the partial file stays.
    void stopDownload(SYHTTPRequestOperation *operation);
    void pauseDownload(SYHTTPRequestOperation *operation);
    void resumeDownload(SYHTTPRequestOperation *operation);

    QList<SYHTTPRequestOperation *> aryHTTPRequest() const;

    static QString getFilePathByURL(const QString &url);
    static bool checkFileExist(const QString &url);
    static bool checkTempFileExist(const QString &url);
    // Removes the partial file and what is kept with it, so that the next
    // download starts from the first byte.
    static void removeTempFile(const QString &url);
    // The MD5 of the address in lower-case hex, "." and the extension of the
    // address's path (no "." when it has none; the query is not part of it).
    static QString fileNameForURL(const QString &url);
    static QString getCacheDirectory();

    SYDownloadManager(const SYDownloadManager &) = delete;
    SYDownloadManager &operator=(const SYDownloadManager &) = delete;

private:
    SYDownloadManager() = default;
    void remove(SYHTTPRequestOperation *operation);

    // Owned: an operation is deleted (later) when it leaves the list.
    QList<SYHTTPRequestOperation *> m_operations;
};

} // namespace kerav
