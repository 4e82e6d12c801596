/*
 * Uploads one photo and folds a network error, an answer without a file and a success into one
 * ServerReturnInfo, which goes to the caller's block.
 */
#include "activity/card/CardPhotoService.h"

#include "core/model/UploadFileVo.h"
#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"

namespace kerav {

void CardPhotoService::uploadWeixinCardPhoto(const QString &path, WriteBlock result)
{
    const WritingCall call = writing(std::move(result));
    // The reply handler holds its own copy of call, so the block stays alive after this function
    // has returned.
    ServerProvider::newRequest(ServerURL::getUploadWeixinCardPhotoURL(), call)
        ->uploadBatchFileToServer({path}, [call](const QList<std::shared_ptr<UploadFileVo>> &files,
                                                 const OptionalNetworkError &error) {
            auto info = std::make_shared<ServerReturnInfo>();
            // The request layer's own failures come through with its text;
            // only an answer without a file record fails here.
            if (error) {
                info->strErrorMsg = error->localizedDescription;
            } else if (files.isEmpty() || !files.first()) {
                // An empty list and a null first record both count as no file. Testing isEmpty
                // first keeps first() off an empty list.
                info->strErrorMsg = QStringLiteral("图片上传失败，请稍后再试");
            } else {
                info->bSuccess = true;
                info->data = ServerURL::getWholeURL(files.first()->strURL);
            }
            call(info);
        });
}

} // namespace kerav
