#include "net/provider/AlbumConverter.h"

#include "core/model/AlbumImageInfoVO.h"
#include "core/model/AlbumImageVO.h"
#include "core/model/AlbumInfoVO.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"

#include <QJsonArray>

namespace kerav {

namespace {

QString text(const QJsonObject &obj, const char *key)
{
    return ReplyValue::text(obj.value(QLatin1String(key)));
}

QString idText(const QJsonObject &obj, const char *key)
{
    return ReplyValue::numberText(obj.value(QLatin1String(key)));
}

qint32 integer(const QJsonObject &obj, const char *key)
{
    return qint32(ReplyValue::integer(obj.value(QLatin1String(key))));
}

QString wholeURL(const QJsonObject &obj, const char *key)
{
    return ServerURL::getWholeURL(text(obj, key));
}

} // namespace

std::shared_ptr<AlbumInfoVO> AlbumConverter::getAlbumInfo(const QJsonObject &folder, bool withListMembers)
{
    auto vo = std::make_shared<AlbumInfoVO>();
    vo->albumFolderID = idText(folder, "id");
    vo->albumFolderName = text(folder, "folderName");
    vo->nAlbumFolderType = integer(folder, "folderType");
    vo->albumFolderRemark = text(folder, "remark");
    vo->bIsDefault = ReplyValue::integer(folder.value(QLatin1String("isDefault"))) != 0;
    vo->albumFolderCreator = text(folder, "createBy");
    vo->albumGroupID = text(folder, "teamId");
    vo->albumCreateDate = text(folder, "createDate");
    if (withListMembers) {
        vo->albumImageList = folder.value(QLatin1String("imageList")).toArray();
        vo->strAlbumImage = wholeURL(folder, "imageFolderCover");
    }
    return vo;
}

QList<std::shared_ptr<AlbumInfoVO>> AlbumConverter::getAlbumInfoList(const QJsonValue &reply)
{
    QList<std::shared_ptr<AlbumInfoVO>> list;
    for (const QJsonValue &folder : reply.toObject().value(QLatin1String("folders")).toArray())
        list.append(getAlbumInfo(folder.toObject()));
    return list;
}

std::shared_ptr<AlbumImageInfoVO> AlbumConverter::getAlbumImageInfo(const QJsonObject &picture)
{
    auto vo = std::make_shared<AlbumImageInfoVO>();
    vo->imageID = idText(picture, "id");
    vo->imageName = text(picture, "name");
    vo->imageType = text(picture, "type");
    vo->nImgCommentCnt = integer(picture, "commentCount");
    vo->nImgPraiseCnt = integer(picture, "praiseCount");
    vo->imageCreator = text(picture, "createId");
    vo->imageCreateDate = text(picture, "createDate");
    vo->imageMinUrl = wholeURL(picture, "minUri");
    vo->imageMidUrl = wholeURL(picture, "midUri");
    vo->imageMaxUrl = wholeURL(picture, "maxUri");
    vo->imageRemark = text(picture, "remark");
    return vo;
}

std::shared_ptr<AlbumImageVO> AlbumConverter::getAlbumImage(const QJsonValue &reply)
{
    const QJsonObject obj = reply.toObject();
    const QJsonObject folder = obj.value(QLatin1String("imageFolder")).toObject();
    auto vo = std::make_shared<AlbumImageVO>();
    vo->albumInfo = getAlbumInfo(folder, false);
    vo->userID = text(obj, "userId");
    for (const QJsonValue &picture : folder.value(QLatin1String("imageList")).toArray())
        vo->imageList.append(getAlbumImageInfo(picture.toObject()));
    return vo;
}

} // namespace kerav
