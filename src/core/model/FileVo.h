#pragma once

#include <QString>

namespace kerav {

// A file that the file viewer downloads and shows.
class FileVo
{
public:
    QString strID;
    QString strFolderID;
    // Name with extension; the extension decides icon and viewer.
    QString strName;
    QString strFileURL;
    // Bytes.
    quint64 lFileSize = 0;
};

} // namespace kerav
