/*
 * Gives the first frame of a video address to its callers, from a picture file kept under the
 * address's hash or else from the video. The first request for an address starts a worker read,
 * and later ones join its waiting list. When the read ends, the waiters are called first and a
 * newly read frame is then written to the folder.
 */
#include "core/video/BufferVideoFirstImage.h"

#include "core/Log.h"
#include "core/video/VideoFrameReader.h"
#include "platform/AppFolders.h"
#include "platform/Dispatch.h"
#include "platform/ui/ImageDecode.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>

#include <map>
#include <memory>
#include <vector>

namespace kerav {

namespace {

struct Waiter
{
    BufferVideoFirstImage::Finished finished;
    QPointer<QObject> context;
    // Tells a waiter that gave no context, which is called regardless, from one whose context has
    // since been destroyed, which is skipped; the pointer is null in both cases.
    bool guarded = false;
};

// Addresses whose frame is being read, with who waits for it. Main thread
// only.
std::map<QString, std::vector<Waiter>> &inFlight()
{
    static std::map<QString, std::vector<Waiter>> waiting;
    return waiting;
}

} // namespace

QString BufferVideoFirstImage::fileNameForURL(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString BufferVideoFirstImage::cacheFolder()
{
    return AppFolders::inDocuments(QStringLiteral("KeravBufferImage"));
}

void BufferVideoFirstImage::getFirstFrameImageFromURL(const QString &url, Finished finished, QObject *context)
{
    if (url.isEmpty() || !finished)
        return;
    const QString path = cacheFolder() + QLatin1Char('/') + fileNameForURL(url);
    // Requests for one address while its frame is read share that one read.
    Waiter waiter{std::move(finished), QPointer<QObject>(context), context != nullptr};
    auto &waiting = inFlight();
    const auto found = waiting.find(url);
    if (found != waiting.end()) {
        found->second.push_back(std::move(waiter));
        return;
    }
    // This entry marks the read as running, so it must exist before the work is dispatched.
    waiting[url].push_back(std::move(waiter));
    // A cached frame is read on the worker too, and not written again.
    auto cached = std::make_shared<bool>(false);
    Dispatch::global<QImage>(
        [url, path, cached] {
            if (QFileInfo(path).isFile()) {
                QImage image = ImageDecode::decodeOwnFile(path, {});
                *cached = !image.isNull();
                // A kept file that does not decode falls through to the video, and the new frame
                // then replaces it.
                if (*cached)
                    return image;
            }
            return VideoFrameReader::frameAt(url, 0, QSize(kMaxSide, kMaxSide));
        },
        [url, path, cached](QImage image) {
            // Taken out before the callbacks run, so one that asks for the same address again
            // starts a new read instead of growing the list being walked.
            auto node = inFlight().extract(url);
            // After a failed read no waiter is called, but the entry is gone, so a later request
            // tries again.
            if (image.isNull() || node.empty())
                return;
            for (const Waiter &w : node.mapped())
                if (!w.guarded || w.context)
                    w.finished(image);
            if (*cached)
                return;
            AppFolders::makePrivatePath(QFileInfo(path).absolutePath());
            // The target changes only on commit, so a failed write leaves no partial picture
            // there.
            QSaveFile file(path);
            // The temporary file takes the umask's mode.
            if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(AppFolders::kPrivateFile) ||
                !image.save(&file, "JPG", 100) || !file.commit())
                qCWarning(lcCore) << "could not keep a first frame";
        });
}

int BufferVideoFirstImage::readsInFlight()
{
    return int(inFlight().size());
}

} // namespace kerav
