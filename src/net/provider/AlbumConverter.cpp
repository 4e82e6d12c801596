/*
 * Turns the JSON of album replies into newly made shared records. The detail reply goes through
 * the same folder reader as the folder list, but its pictures become typed records, while a list
 * folder keeps its pictures as raw JSON. Nothing is remembered between calls and no error is
 * reported: JSON of another type reads as an empty object or array, so a caller gets an empty list
 * or a sparse record, not a null pointer.
 */
#include "net/provider/AlbumConverter.h"

#include "core/model/AlbumImageInfoVO.h"
#include "core/model/AlbumImageVO.h"
#include "core/model/AlbumInfoVO.h"
#include "net/ReplyFields.h"

#include <QJsonArray>

namespace kerav {

std::shared_ptr<AlbumInfoVO> AlbumConverter::getAlbumInfo(const QJsonObject &object, bool withListMembers)
{
    const ReplyFields folder(object);
    auto vo = std::make_shared<AlbumInfoVO>();
    vo->albumFolderID = folder.id("id");
    vo->albumFolderName = folder.text("folderName");
    vo->nAlbumFolderType = qint32(folder.integer("folderType"));
    vo->albumFolderRemark = folder.text("remark");
    vo->bIsDefault = folder.integer("isDefault") != 0;
    vo->albumFolderCreator = folder.text("createBy");
    vo->albumGroupID = folder.text("teamId");
    vo->albumCreateDate = folder.text("createDate");
    // getAlbumImage passes false and reads "imageList" into picture records itself, so the raw
    // array and the cover stay unset there.
    if (withListMembers) {
        vo->albumImageList = folder.value("imageList").toArray();
        vo->strAlbumImage = folder.whole("imageFolderCover");
    }
    return vo;
}

QList<std::shared_ptr<AlbumInfoVO>> AlbumConverter::getAlbumInfoList(const QJsonValue &reply)
{
    QList<std::shared_ptr<AlbumInfoVO>> list;
    // An element that is not an object still adds a record, read from an empty object, so the list
    // is as long as the array.
    for (const QJsonValue &folder : reply.toObject().value(QLatin1String("folders")).toArray())
        list.append(getAlbumInfo(folder.toObject()));
    return list;
}

std::shared_ptr<AlbumImageInfoVO> AlbumConverter::getAlbumImageInfo(const QJsonObject &object)
{
    const ReplyFields picture(object);
    auto vo = std::make_shared<AlbumImageInfoVO>();
    vo->imageID = picture.id("id");
    vo->imageName = picture.text("name");
    vo->imageType = picture.text("type");
    vo->nImgCommentCnt = qint32(picture.count("commentCount"));
    vo->nImgPraiseCnt = qint32(picture.count("praiseCount"));
    vo->imageCreator = picture.text("createId");
    vo->imageCreateDate = picture.text("createDate");
    vo->imageMinUrl = picture.whole("minUri");
    vo->imageMidUrl = picture.whole("midUri");
    vo->imageMaxUrl = picture.whole("maxUri");
    vo->imageRemark = picture.text("remark");
    return vo;
}

std::shared_ptr<AlbumImageVO> AlbumConverter::getAlbumImage(const QJsonValue &reply)
{
    const ReplyFields in(reply.toObject());
    const QJsonObject folder = in.value("imageFolder").toObject();
    auto vo = std::make_shared<AlbumImageVO>();
    vo->albumInfo = getAlbumInfo(folder, false);
    vo->userID = in.text("userId");
    // The pictures sit inside the folder object, while "userId" is beside it at the top of the
    // reply.
    for (const QJsonValue &picture : folder.value(QLatin1String("imageList")).toArray())
        vo->imageList.append(getAlbumImageInfo(picture.toObject()));
    return vo;
}

} // namespace kerav
