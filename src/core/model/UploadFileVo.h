#pragma once

#include <QString>

namespace kerav {

// One file as the upload endpoint answered it.
class UploadFileVo
{
public:
    // Later requests refer to the file by this id.
    QString strID;
    QString strPrefix;
    // "image", "document" or another word.
    QString strFileType;
    // Address prefix the paths below are relative to.
    QString strDomain;
    // Path of the file (of the full picture for "image").
    QString strURL;
    // Middle-sized and small pictures ("image" only).
    QString strMidURL;
    QString strMinURL;
};

} // namespace kerav
