#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav {

// The business card's photo upload.
class CardPhotoService
{
public:
    CardPhotoService() = delete;

    // Uploads the file as part "file0" to "upload-card". data: the first
    // file's address, made whole unless it is already. The request layer's
    // failures come with its own text (a reply that is not a list of files
    // among them); an answer without a file record fails with
    // "图片上传失败，请稍后再试".
    static void uploadWeixinCardPhoto(const QString &path, WriteBlock result);
};

} // namespace kerav
