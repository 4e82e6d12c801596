#pragma once

#include <QString>

namespace kerav {

// One picture of a photo album. Addresses are whole.
class AlbumImageInfoVO
{
public:
    QString imageID;
    QString imageName;
    QString imageType;
    qint32 nImageWidth = 0;
    qint32 nImageHeight = 0;
    qint32 nImgCommentCnt = 0;
    qint32 nImgPraiseCnt = 0;
    // The creator's user id.
    QString imageCreator;
    QString imageCreateDate;
    // Small (grid), middle and full-size picture.
    QString imageMinUrl;
    QString imageMidUrl;
    QString imageMaxUrl;
    QString imageRemark;
    QString imageDateFmt;
};

} // namespace kerav
