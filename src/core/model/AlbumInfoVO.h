#pragma once

#include <QJsonArray>
#include <QString>

namespace kerav {

// One photo album (an image folder on the server).
class AlbumInfoVO
{
public:
    QString albumFolderID;
    QString albumFolderName;
    // 1 public, 2 a group's album (created with a team id), 3 the user's own.
    qint32 nAlbumFolderType = 0;
    QString albumFolderRemark;
    // A default album cannot be deleted.
    bool bIsDefault = false;
    // The creator's user id and the group's id.
    QString albumFolderCreator;
    QString albumGroupID;
    QString albumCreateDate;
    // The picture objects as the server sent them; only their number is used.
    QJsonArray albumImageList;
    // Whole address of the cover picture.
    QString strAlbumImage;
};

} // namespace kerav
