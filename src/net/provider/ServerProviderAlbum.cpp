/*
 * Builds the photo-album requests and hands them to the shared request helpers, with the caller's
 * block wrapped by reading or writing. The album lists share one reply converter, while a single
 * album's pictures have their own. Adding pictures takes two steps: the upload has to finish
 * first, because its reply holds the file ids that the attach request sends.
 */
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

// Shared by the three list calls, so info.data holds the same type whichever list was asked for.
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
                       WriteBlock result)
{
    QJsonObject body{
        {QStringLiteral("folderName"), name},
        {QStringLiteral("folderType"), QString::number(type)},
        {QStringLiteral("remark"), remark},
    };
    // For any other type the teamID argument is ignored, so callers may pass an empty one.
    if (type == 2)
        body.insert(QStringLiteral("teamId"), teamID);
    postToServer(ServerURL::getCreateAlbumFolderURL(), body, writing(result));
}

void removeAlbumFolder(const QString &albumID, WriteBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getRemoveAlbumFolderURL(), albumID), writing(result));
}

void getMyAlbumInfo(ServerResultBlock result)
{
    getFromServer(ServerURL::getMyAlbumFolderInfoURL(), reading(result), answerAlbumList);
}

void getAlbumInfoByID(const QString &userID, ServerResultBlock result)
{
    // Same endpoint as getMyAlbumInfo; the user id added to the path is what selects another
    // user's albums.
    getFromServer(ServerURL::appendPath(ServerURL::getMyAlbumFolderInfoURL(), userID), reading(result),
                  answerAlbumList);
}

void getPublicAlbumInfo(ServerResultBlock result)
{
    postToServer(ServerURL::getPublicAlbumFolderInfoURL(),
                 QJsonObject{{QStringLiteral("folderType"), QStringLiteral("1")}}, reading(result),
                 answerAlbumList);
}

void getImageFolderFromID(const QString &albumID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getImageFolderFromIDURL(), albumID), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(AlbumConverter::getAlbumImage(reply));
                  });
}

void addImagesIntoFolder(const QStringList &paths, const QString &albumID, WriteBlock result)
{
    // Made once and used by both steps, so an upload error and the attach request's outcome reach
    // the same block. If it is already cancelled, no upload starts.
    const WritingCall call = writing(std::move(result));
    if (call.isCancelled())
        return;
    // The count is taken now and captured by value, because paths is a reference that may be gone
    // when the upload answers.
    const qsizetype pictureCount = paths.size();
    newRequest(ServerURL::getFormUploadFileURL(), call)
        ->uploadBatchFileToServer(
            paths, [albumID, pictureCount, call](const QList<std::shared_ptr<UploadFileVo>> &files,
                                                 const OptionalNetworkError &error) {
                // Tested before the count, so a failed upload reports its own error and not the
                // mismatch text.
                if (error) {
                    answer(call, QJsonValue(), error);
                    return;
                }
                // Attaching fewer pictures than were chosen would lose some
                // silently: the whole upload fails instead.
                if (files.size() != pictureCount) {
                    // For example, three paths answered by two files end here with kDataError, and
                    // the album stays as it was.
                    answer(call, QJsonValue(),
                           NetworkError::make(NetworkError::kDataError, uploadMismatchText()));
                    return;
                }
                // Keeps the order of the answered files: ids 7 and 9 are sent as the one string
                // "7,9".
                QStringList ids;
                for (const auto &file : files)
                    ids.append(file->strID);
                const QJsonObject body{
                    {QStringLiteral("folderId"), albumID},
                    {QStringLiteral("imageIds"), ids.join(QLatin1Char(','))},
                };
                postToServer(ServerURL::getAddImagesIntoFolderURL(), body, call);
            });
}

} // namespace kerav::ServerProvider
