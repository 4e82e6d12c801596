#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <memory>

namespace kerav {

class AlbumImageInfoVO;
class AlbumImageVO;
class AlbumInfoVO;

// Album records from the album replies. Texts missing or null read as "",
// addresses are made whole.
class AlbumConverter
{
public:
    AlbumConverter() = delete;

    // One folder object; withListMembers also reads "imageList" (kept as it
    // came) and the cover "imageFolderCover".
    static std::shared_ptr<AlbumInfoVO> getAlbumInfo(const QJsonObject &folder, bool withListMembers = true);
    // A folder list reply: every element of "folders", in order.
    static QList<std::shared_ptr<AlbumInfoVO>> getAlbumInfoList(const QJsonValue &reply);
    static std::shared_ptr<AlbumImageInfoVO> getAlbumImageInfo(const QJsonObject &picture);
    // The album detail reply: "userId" and the folder "imageFolder" with its
    // pictures.
    static std::shared_ptr<AlbumImageVO> getAlbumImage(const QJsonValue &reply);
};

} // namespace kerav
