#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>
#include <QStringList>

// The photo-album calls.
namespace kerav::ServerProvider {

// POST "mobile/imageFolder/addImageFolder": "folderName", "folderType" as
// text, "remark", and "teamId" for a group's album (type 2) only. No data.
void createAlbumFolder(const QString &name, qint32 type, const QString &teamID, const QString &remark,
                       WriteBlock result);
// GET "mobile/imageFolder/deleteImageFolder/<album id>". No data.
void removeAlbumFolder(const QString &albumID, WriteBlock result);
// The current user's albums, another user's, the public ones.
// data: QList<std::shared_ptr<AlbumInfoVO>>, empty without "folders".
void getMyAlbumInfo(ServerResultBlock result);
void getAlbumInfoByID(const QString &userID, ServerResultBlock result);
void getPublicAlbumInfo(ServerResultBlock result);
// GET "mobile/imageFolder/findImageFolderById/<album id>".
// data: std::shared_ptr<AlbumImageVO>.
void getImageFolderFromID(const QString &albumID, ServerResultBlock result);
// Uploads the pictures, then attaches the returned files to the album
// ("folderId", "imageIds" joined by ","). When the upload answers another
// number of files than pictures it fails and attaches nothing. No data.
void addImagesIntoFolder(const QStringList &paths, const QString &albumID, WriteBlock result);

} // namespace kerav::ServerProvider
