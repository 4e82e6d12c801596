/*
 * Fetches one album's pictures and uploads picked ones into it. load() keeps the server's records
 * for the grid and derives the viewer's list from them, which can be shorter; m_viewerGrid maps
 * one to the other. upload() writes JPEG files in the background, sends their paths, and ends in
 * one answer block on success and failure alike; m_uploading bars a second upload until then.
 * m_uploaded and m_left decide whether leave() or a late answer tells the folder grid to reload.
 */
#include "album/AlbumImageListModel.h"

#include "album/AlbumFolderListModel.h"
#include "album/AlbumNotices.h"
#include "core/CommonDate.h"
#include "core/model/AlbumImageInfoVO.h"
#include "core/model/AlbumImageVO.h"
#include "core/model/AlbumInfoVO.h"
#include "net/provider/ServerProviderAlbum.h"
#include "platform/Dispatch.h"
#include "platform/NotificationCenter.h"
#include "ui/Utils.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QVariantMap>

namespace kerav {

namespace {

// Spaces and other characters escaped; escapes already there are kept.
QUrl escaped(const QString &address)
{
    return QUrl(address, QUrl::TolerantMode);
}

} // namespace

// A null album is replaced by an empty one, so m_album is never null and the other methods use it
// unchecked.
AlbumImageListModel::AlbumImageListModel(const std::shared_ptr<AlbumInfoVO> &album, int albumType,
                                         QObject *parent)
    : ServerModel(parent), m_album(album ? album : std::make_shared<AlbumInfoVO>()), m_type(albumType)
{}

AlbumImageListModel::~AlbumImageListModel() = default;

QString AlbumImageListModel::title() const
{
    return m_album->albumFolderName;
}

int AlbumImageListModel::viewerIndex(int gridIndex) const
{
    // m_viewerGrid holds the grid index of each viewer entry. If picture 1 of four was skipped it
    // is {0, 2, 3}: cell 2 gives 1, and cell 1 gives -1.
    return int(m_viewerGrid.indexOf(gridIndex));
}

QList<AlbumImageListModel::ViewerEntry>
AlbumImageListModel::viewerEntries(const QList<std::shared_ptr<AlbumImageInfoVO>> &photos,
                                   QList<int> *gridIndexes)
{
    QList<ViewerEntry> entries;
    for (int i = 0; i < photos.size(); ++i) {
        const auto &photo = photos.at(i);
        if (!photo || photo->imageMaxUrl.isEmpty() || photo->imageMinUrl.isEmpty())
            continue;
        const ViewerEntry entry{escaped(photo->imageMaxUrl), escaped(photo->imageMinUrl)};
        if (!entry.full.isValid() || !entry.small.isValid())
            continue;
        // The entry and its grid index are appended together, as viewerIndex() relies on both
        // lists having the same order. gridIndexes is only added to, so the caller has to pass it
        // empty.
        entries.append(entry);
        if (gridIndexes)
            gridIndexes->append(i);
    }
    return entries;
}

QSize AlbumImageListModel::uploadSize(const QSize &size)
{
    // Both sides have to exceed 1200: 4000 x 1000 keeps its size, while 3000 x 4000 becomes 1024 x
    // 1365 (4096000 / 3000, cut down). The product is taken in 64 bits so that a great height
    // cannot overflow int.
    if (size.width() > 1200 && size.height() > 1200)
        return QSize(1024, int(qint64(size.height()) * 1024 / size.width()));
    return size;
}

QStringList AlbumImageListModel::writeUploads(const QList<QImage> &images, const QString &folder)
{
    QStringList paths;
    for (int i = 0; i < images.size(); ++i) {
        const QImage &image = images.at(i);
        // A picture already at its upload size is not resampled. IgnoreAspectRatio is enough for
        // the others, because uploadSize() has already kept the proportions.
        const QImage scaled =
            image.size() == uploadSize(image.size())
                ? image
                : image.scaled(uploadSize(image.size()), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString path = QDir(folder).filePath(Common::createImageNameByDateTimeAndPara(i + 1));
        // One picture that fails drops the whole batch; upload() reads the empty list as failure.
        // Files written before it stay until the folder is removed.
        if (scaled.isNull() || !scaled.save(path, "JPEG", 80))
            return {};
        paths.append(path);
    }
    return paths;
}

void AlbumImageListModel::load()
{
    ServerProvider::getImageFolderFromID(
        m_album->albumFolderID,
        serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            const auto album = recordOf<AlbumImageVO>(info->data);
            // An answer without a record empties the grid. The viewer's list is rebuilt before the
            // signal, so that slots find both lists in step.
            m_photos = album ? album->imageList : QList<std::shared_ptr<AlbumImageInfoVO>>();
            m_viewerGrid.clear();
            m_viewer = viewerEntries(m_photos, &m_viewerGrid);
            emit photosChanged();
        }));
}

void AlbumImageListModel::upload(const QList<QImage> &picked)
{
    if (!canUpload() || m_uploading || picked.isEmpty())
        return;
    // Only the answer block clears this, so each path from here on has to end in answered().
    m_uploading = true;
    const QList<QImage> images = picked.mid(0, kMaxPick);
    // A folder of this upload's own: nothing else writes or wipes it.
    QDir().mkpath(Utils::tmpDirectory());
    // Shared by the worker and the answer block: QTemporaryDir deletes its directory when
    // destroyed, so the files last as long as either still holds it, even without the model.
    auto folder = std::make_shared<QTemporaryDir>(
        QDir(Utils::tmpDirectory()).filePath(QStringLiteral("AlbumUpload-XXXXXX")));
    const QString albumID = m_album->albumFolderID;
    std::function<QStringList()> work = [images, folder] {
        return folder->isValid() ? writeUploads(images, folder->path()) : QStringList();
    };
    // Busy from the pictures' writing to the upload's answer.
    const WriteBlock answered =
        serverAnswer(Wait::overlay(),
                     [this](const std::shared_ptr<ServerReturnInfo> &info) {
                         // Failures come here too, including the one made below when no files were
                         // written.
                         m_uploading = false;
                         if (!info->bSuccess) {
                             tip(info->strErrorMsg);
                             emit uploadFinished(false);
                             return;
                         }
                         // Set before the signal, so that a slot which leaves the album at once
                         // still makes leave() notify.
                         m_uploaded = true;
                         emit uploadFinished(true);
                         load();
                     })
            .whenLeft(QStringLiteral("上传图片"), QStringLiteral("上传成功"))
            .afterwards([self = QPointer<AlbumImageListModel>(this), folder,
                         type = m_type](const ServerReturnInfo &info) {
                folder->remove();
                // The folders' grid shows the new pictures: told as the album
                // leaves, or now once it has left.
                if (info.bSuccess && (!self || self->m_left))
                    NotificationCenter::defaultCenter().postNotification(
                        AlbumNotices::kRefreshAlbumFolders, QVariantMap{{AlbumNotices::kNotifyData, type}});
            });
    // Captures the album's ID and the answer block but not this, since the model may be gone when
    // the files are ready.
    std::function<void(QStringList)> done = [albumID, answered](const QStringList &paths) {
        // No paths means that the folder or a picture failed. The failure made here takes the same
        // way as one from the server, so the busy flag and the folder are dealt with in one place.
        if (paths.isEmpty()) {
            auto failure = std::make_shared<ServerReturnInfo>();
            failure->bSuccess = false;
            failure->strErrorMsg = QStringLiteral("图片处理失败，请重试");
            answered(failure);
            return;
        }
        ServerProvider::addImagesIntoFolder(paths, albumID, answered);
    };
    // The pictures' writing is part of the write: it goes on to the upload
    // whatever becomes of the album (the block tells once it has gone).
    Dispatch::global<QStringList>(std::move(work), std::move(done));
}

void AlbumImageListModel::leave()
{
    // Set even when nothing has been uploaded yet: an upload still running finds it in its answer
    // and then posts the notification itself.
    m_left = true;
    if (!m_uploaded)
        return;
    NotificationCenter::defaultCenter().postNotification(AlbumNotices::kRefreshAlbumFolders,
                                                         QVariantMap{{AlbumNotices::kNotifyData, m_type}});
}

} // namespace kerav
