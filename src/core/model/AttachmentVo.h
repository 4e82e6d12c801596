#pragma once

#include <QImage>
#include <QString>

namespace kerav {

// An attachment of a message, share or activity, or a file just picked to
// attach.
class AttachmentVo
{
public:
    QString strID;
    // The file name shown to the user.
    QString strAttachmentName;
    // The file's whole web address.
    QString strAttachmentURL;
    // Bytes.
    qint64 lAttachmentSize = 0;
    // Kind of a picked attachment: 0 picture, 1 video.
    qint32 nAttachType = 0;
    // Local file of a picked attachment (deleted when the user removes it).
    QString strAttachLocalPath;
    // The picked picture itself (certificate upload).
    QImage imgAttach;
};

} // namespace kerav
