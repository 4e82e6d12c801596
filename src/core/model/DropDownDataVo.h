#pragma once

#include <QString>

namespace kerav {

// One choice of the suggestion list's status and department filter.
class DropDownDataVo
{
public:
    // 1000 + i for status rows, 2000 + i for department rows.
    qint64 nIndex = 0;
    // The value sent: a status code or a department id; "0" means all.
    QString strID;
    QString strName;
    qint64 nType = 0;
};

} // namespace kerav
