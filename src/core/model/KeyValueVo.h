#pragma once

#include <QString>

namespace kerav {

// A row of a server dictionary or of a fixed menu.
class KeyValueVo
{
public:
    QString strKey;
    // The text shown.
    QString strValue;
    // A second line or note.
    QString strRemark;
};

} // namespace kerav
