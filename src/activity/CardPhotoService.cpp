/*
 * Uploads one picture by giving the batch upload a list of one path, then turns its answer into a
 * ServerReturnInfo holding either the photo's whole address or an error text.
 */
#include "activity/CardPhotoService.h"

#include "core/CommonText.h"
#include "core/model/UploadFileVo.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

namespace kerav {

namespace {

// Compared with the error's text below, so it must stay equal to the request layer's wording, or
// the card's own message is not chosen.
QString noFilesText()
{
    return Common::localStr(QStringLiteral("ERROR_TO_DATA"), QStringLiteral("数据异常,请稍后再试"));
}

} // namespace

void CardPhotoService::uploadWeixinCardPhoto(const QString &path, ServerResultBlock result)
{
    ServerProvider::newRequest(ServerURL::getUploadWeixinCardPhotoURL(), result)
        ->uploadBatchFileToServer({path}, [result](const QList<std::shared_ptr<UploadFileVo>> &files,
                                                   const OptionalNetworkError &error) {
            auto info = std::make_shared<ServerReturnInfo>();
            // The request layer fails a reply without files with its
            // general data text; the card says what failed.
            const bool noFiles = error ? error->code == NetworkError::kDataError &&
                                             error->localizedDescription == noFilesText()
                                       : files.isEmpty() || !files.first();
            if (noFiles) {
                info->strErrorMsg = QStringLiteral("图片上传失败，请稍后再试");
            } else if (error) {
                info->strErrorMsg = error->localizedDescription;
            } else {
                info->bSuccess = true;
                info->data = ServerURL::getWholeURL(files.first()->strURL);
            }
            result(info);
        });
}

} // namespace kerav
