#pragma once

#include <QString>

namespace kerav {

// A content-type row of the search home.
class ContentTypeVo
{
public:
    qint64 nType = 0;
    QString strName;
    // The picture of the row's icon.
    QString strImageName;
};

} // namespace kerav
