#pragma once

#include <QString>

namespace kerav {

// One receiver of a message: a user or a group in the To, CC or BCC field.
class ReceiverVo
{
public:
    QString strID;
    QString strName;
    // "U" a user, "S" a group.
    QString strType;
    // "T" To, "C" CC, "B" BCC.
    QString strCCType;
};

} // namespace kerav
