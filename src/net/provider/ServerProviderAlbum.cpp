#include "net/provider/ServerProviderAlbum.h"

#include "core/model/AlbumImageVO.h"
#include "core/model/AlbumInfoVO.h"
#include "core/model/UploadFileVo.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/AlbumConverter.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonObject>

namespace kerav::ServerProvider {

namespace {

void answerAlbumList(ServerReturnInfo &info, const QJsonValue &reply)
{
    info.data = QVariant::fromValue(AlbumConverter::getAlbumInfoList(reply));
}

QString uploadMismatchText()
{
    return QStringLiteral("图片上传失败，请稍后再试");
}

} // namespace

void createAlbumFolder(const QString &name, qint32 type, const QString &teamID, const QString &remark,
                       ServerResultBlock result)
{
    QJsonObject body{
        {QStringLiteral("folderName"), name},
        {QStringLiteral("folderType"), QString::number(type)},
        {QStringLiteral("remark"), remark},
    };
    if (type == 2)
        body.insert(QStringLiteral("teamId"), teamID);
    postToServer(ServerURL::getCreateAlbumFolderURL(), body, result);
}

void removeAlbumFolder(const QString &albumID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getRemoveAlbumFolderURL(), albumID), result);
}

void getMyAlbumInfo(ServerResultBlock result)
{
    getFromServer(ServerURL::getMyAlbumFolderInfoURL(), result, answerAlbumList);
}

void getAlbumInfoByID(const QString &userID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getMyAlbumFolderInfoURL(), userID), result,
                  answerAlbumList);
}

void getPublicAlbumInfo(ServerResultBlock result)
{
    postToServer(ServerURL::getPublicAlbumFolderInfoURL(),
                 QJsonObject{{QStringLiteral("folderType"), QStringLiteral("1")}}, result, answerAlbumList);
}

void getImageFolderFromID(const QString &albumID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getImageFolderFromIDURL(), albumID), result,
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(AlbumConverter::getAlbumImage(reply));
                  });
}

void addImagesIntoFolder(const QStringList &paths, const QString &albumID, ServerResultBlock result)
{
    if (result.isCancelled())
        return;
    const qsizetype pictureCount = paths.size();
    newRequest(ServerURL::getFormUploadFileURL(), result)
        ->uploadBatchFileToServer(
            paths, [albumID, pictureCount, result](const QList<std::shared_ptr<UploadFileVo>> &files,
                                                   const OptionalNetworkError &error) {
                if (error) {
                    answer(result, QJsonValue(), error);
                    return;
                }
                // Attaching fewer pictures than were chosen would lose some
                // silently: the whole upload fails instead.
                if (files.size() != pictureCount) {
                    answer(result, QJsonValue(),
                           NetworkError::make(NetworkError::kDataError, uploadMismatchText()));
                    return;
                }
                QStringList ids;
                for (const auto &file : files)
                    ids.append(file->strID);
                const QJsonObject body{
                    {QStringLiteral("folderId"), albumID},
                    {QStringLiteral("imageIds"), ids.join(QLatin1Char(','))},
                };
                postToServer(ServerURL::getAddImagesIntoFolderURL(), body, result);
            });
}

} // namespace kerav::ServerProvider
