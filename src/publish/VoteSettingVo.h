#pragma once

#include <QString>

namespace kerav {

// One setting row of the vote editor.
class VoteSettingVo
{
public:
    // 0 multiple choice (a switch), 1 minimum, 2 maximum, 3 deadline.
    qint64 nID = 0;
    QString strTitle;
    // "1"/"0" for the switch.
    QString strValue;
    // Minimum, maximum (0 "不限") or deadline days.
    qint64 nNumValue = 0;
    // The wheel row last chosen (minimum and maximum).
    qint64 nRow = 0;
};

} // namespace kerav
