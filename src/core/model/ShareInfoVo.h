#pragma once

#include <QImage>
#include <QString>

namespace kerav {

// What is shared out to an outside platform.
class ShareInfoVo
{
public:
    // Id of the shared item; the points-for-sharing call takes it.
    QString strResID;
    QString strTitle;
    // Web address of the picture to fetch first, and the picture once there.
    QString strImageURL;
    QImage imgData;
    QString strContent;
    // The address the share opens.
    QString strLinkURL;
};

} // namespace kerav
