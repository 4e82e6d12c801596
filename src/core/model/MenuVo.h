#pragma once

#include <QString>

namespace kerav {

// One row of a menu (discovery, personal, filters). Text fields start null,
// flags false.
class MenuVo
{
public:
    // The row's code, e.g. "0", "A", "B" in a state filter.
    QString strID;
    QString strName;
    QString strImageName;
    QString strLinkClass;
    QString strRemark;
    bool bSelected = false;
    bool bBoolValue = false;
};

} // namespace kerav
