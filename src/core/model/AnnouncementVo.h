#pragma once

#include <QImage>
#include <QString>

namespace kerav {

// A banner notice that points to a share.
class AnnouncementVo
{
public:
    QString strID;
    QString strTitle;
    // Absolute address.
    QString strImageURL;
    QImage imgBuffer;
    // The share the notice opens.
    QString strBlogID;
    qint64 nNoticeType = 0;
    QString strCreateDate;
    // The period in which the banner is shown.
    QString strStartDate;
    QString strEndDate;
    QString strCreatorID;
    QString strCreatorName;
    QString strCreatorImage;
};

} // namespace kerav
