#pragma once

#include "net/NetworkError.h"
#include "net/ReplyBounds.h"

#include "platform/net/NetReply.h"
#include <QFile>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

class DownloadManagerDelegate;

// One download of one address into its partial file, resumed from the
// partial file's size with a Range header and moved to the final name when
// complete. The body goes to the file as it comes, through a small buffer.
// The validator the server gave (ETag or Last-Modified) is kept
// beside the partial file and sent as If-Range, so that a file changed on
// the server is fetched whole rather than spliced. A download takes no more
// than its announced length, and is bounded (ReplyBounds,
// TransferKind::Document): one announcing or bringing more than the
// document bound ends there and its partial file goes (no resume could
// finish it); one that stalls ends and keeps it; one that finds no room on
// the disk, announced or as it comes, or whose write fails, ends and its
// partial file goes. A resume takes only a 206 whose Content-Range
// continues the partial file to the end of the file it names, that file as
// long as the answer that began the partial file said (kept beside it):
// one of another length, or a 416 naming another, fails and leaves nothing;
// a partial file whose length is not known (none named, or its record lost)
// is not resumed but started again, and one whose length cannot be kept
// fails as a failed write does. A 206 carrying the whole file is taken as a
// 200 is. Lives on the main thread.
class SYHTTPRequestOperation : public QObject
{
    Q_OBJECT
public:
    using ProgressBlock = std::function<void(SYHTTPRequestOperation *, quint64 read, quint64 expected)>;
    using SuccessBlock = std::function<void(SYHTTPRequestOperation *)>;
    using FailureBlock = std::function<void(SYHTTPRequestOperation *, const NetworkError &)>;

    // delegate must be a QObject as well (see DownloadManagerDelegate).
    SYHTTPRequestOperation(const QString &fileURL, DownloadManagerDelegate *delegate);
    ~SYHTTPRequestOperation() override;

    QString strFileURL;

    // A listener, said nothing more to once its object is gone.
    struct Listener
    {
        QPointer<QObject> object;
        DownloadManagerDelegate *delegate = nullptr;
    };
    // The last listener still there, or null.
    DownloadManagerDelegate *delegate() const;
    // Every listener, in the order they came (each once); some may be gone.
    QList<Listener> listeners() const { return m_listeners; }
    // Another listener for the same transfer; one already listening is not
    // added twice.
    void addDelegate(DownloadManagerDelegate *delegate);

    // Builds and starts the transfer; each block runs on the main thread.
    void downloadFileWithProgressBlock(ProgressBlock progress, SuccessBlock success, FailureBlock failure);

    // Pausing ends the transfer and keeps the partial file; resuming starts
    // a new transfer from it with the same blocks.
    void pauseDownloadOperation();
    void resumeDownloadOperation();
    // Cancels the transfer; nothing more is reported.
    void stopDownloadOperation();
    // True before the transfer starts and while it is paused.
    bool isPaused() const;

    static qint64 fileSizeForPath(const QString &path);
    // Where the validator of the partial file at partialPath is kept.
    static QString validatorPathFor(const QString &partialPath);
    // Where the whole file's length that the answer which began the partial
    // file at partialPath named is kept.
    static QString lengthPathFor(const QString &partialPath);
    // Removes the partial file and what is kept beside it.
    static void removePartialFile(const QString &partialPath);
    // The bytes free on the disk where a path goes (-1: unknown), asked
    // instead of the disk itself (tests give a small disk).
    using FreeSpace = std::function<qint64(const QString &path)>;
    static void setFreeSpace(FreeSpace probe);

private:
    void startTransfer();
    void sendRequest();
    // Drops the partial file and fetches the whole file, once per start.
    bool restartFromZero();
    bool checkHeader();
    // Whether a file of complete bytes is the one the partial file began as
    // (false when its length is not known).
    bool isKeptLength(qint64 complete) const;
    // Whether the disk has room for bytes more.
    bool roomFor(quint64 bytes) const;
    void dropPartialFile();
    void finishWithPartialFile();
    void fail(const NetworkError &error);
    void onReadyRead();
    void onFinished();
    void releaseReply();

    QList<Listener> m_listeners;
    ProgressBlock m_progress;
    SuccessBlock m_success;
    FailureBlock m_failure;
    QPointer<NetReply> m_reply;
    QFile m_partial;
    QString m_partialPath;
    QString m_finalPath;
    quint64 m_offset = 0;   // bytes already in the partial file at the start
    quint64 m_received = 0; // bytes written by this transfer
    quint64 m_expected = 0; // bytes this transfer expects; 0 when unknown
    bool m_headerChecked = false;
    bool m_paused = false;
    bool m_stopped = false;
    bool m_accepted = false;  // the reply's body belongs in the file
    bool m_restarted = false; // this start already went back to byte 0
    bool m_badRange = false;  // a 206 that does not continue the file
    bool m_otherFile = false; // a 206 continuing a file of another length
    bool m_noRoom = false;    // the disk has no room for what comes
    std::function<ReplyBounds::Passed()> m_passed;
    QString m_writeError; // set when the partial file could not be written
};

} // namespace kerav
