#pragma once

#include <QString>

namespace kerav {

// One editable profile row: its label, the field's key (also the member
// name sent to the server), the shown text, the coded value where it
// differs (gender, company), the length cap (0 none) and whether it may be
// empty.
class UserEditVo
{
public:
    QString strTitle;
    QString strKey;
    QString strValue;
    QString strValueID;
    qint64 nMaxLength = 0;
    bool bRequired = false;
};

} // namespace kerav
