/*
 * Keeps one list of album folders, chosen by the album type, and fills it from the server. load()
 * picks the request for the type and, on the answer, replaces the list and emits foldersChanged;
 * remove() deletes on the server first and then drops the entry here with the same signal. Two
 * notifications also lead to load(): one reloads whatever the type, the other only when it carries
 * this model's type. For type 2 setUser() has to come before load(), since the request uses the
 * stored user ID.
 */
#include "album/AlbumFolderListModel.h"

#include "album/AlbumNotices.h"
#include "core/model/AlbumInfoVO.h"
#include "net/provider/ServerProviderAlbum.h"
#include "platform/NotificationCenter.h"

#include <QVariantMap>

namespace kerav {

AlbumFolderListModel::AlbumFolderListModel(int albumType, QObject *parent)
    : ServerModel(parent), m_type(albumType)
{
    auto &centre = NotificationCenter::defaultCenter();
    centre.addObserver(AlbumNotices::kRefreshAlbumList, this, [this](const Notification &) { load(); });
    centre.addObserver(AlbumNotices::kRefreshAlbumFolders, this, [this](const Notification &notification) {
        const QVariantMap values = notification.object.toMap();
        const QVariant type = values.value(AlbumNotices::kNotifyData);
        // A missing type is ignored on purpose: toInt() would turn it into 0, and my albums would
        // reload.
        if (type.isValid() && type.toInt() == m_type)
            load();
    });
}

AlbumFolderListModel::~AlbumFolderListModel()
{
    // The observers capture this, so they have to be gone before the model is.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void AlbumFolderListModel::setUser(const QString &userID, const QString &userName)
{
    m_userID = userID;
    m_userName = userName;
}

QString AlbumFolderListModel::title() const
{
    switch (m_type) {
    case 0:
        return QStringLiteral("我的相册");
    case 1:
        return QStringLiteral("公共相册");
    case 2:
        return m_userName.isEmpty() ? QStringLiteral("相册") : QStringLiteral("%1的相册").arg(m_userName);
    case 3:
        return QStringLiteral("群组相册");
    default:
        return QString();
    }
}

bool AlbumFolderListModel::canDelete(const AlbumInfoVO &album) const
{
    return m_type == 0 && !album.bIsDefault;
}

QString AlbumFolderListModel::deleteQuestion(const AlbumInfoVO &album)
{
    if (album.albumImageList.isEmpty())
        return QStringLiteral("你确定要删除该相册？");
    return QStringLiteral("你确定要删除该相册,该相册包含了 %1 张相片？").arg(album.albumImageList.size());
}

void AlbumFolderListModel::load()
{
    // Makes the answer block on demand: serverCall() runs only in a case that sends a request, so
    // a type without one starts no wait that no answer would end.
    const auto answered = [this] {
        return serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_folders = listOf<AlbumInfoVO>(info->data);
            emit foldersChanged();
        });
    };
    switch (m_type) {
    case 0:
        ServerProvider::getMyAlbumInfo(answered());
        break;
    case 1:
        ServerProvider::getPublicAlbumInfo(answered());
        break;
    case 2:
        ServerProvider::getAlbumInfoByID(m_userID, answered());
        break;
    default:
        // Nothing lists a group's albums: the grid stays as it is.
        break;
    }
}

void AlbumFolderListModel::remove(const std::shared_ptr<AlbumInfoVO> &album)
{
    if (!album || !canDelete(*album))
        return;
    ServerProvider::removeAlbumFolder(
        album->albumFolderID,
        serverCall(Wait::overlay(), [this, album](const std::shared_ptr<ServerReturnInfo> &) {
            // Matches the shared pointer itself, not the folder ID, so callers must pass the very
            // pointer that folders() holds.
            m_folders.removeOne(album);
            emit foldersChanged();
        }).whenLeft(QStringLiteral("删除相册"), QStringLiteral("删除成功")));
}

} // namespace kerav
