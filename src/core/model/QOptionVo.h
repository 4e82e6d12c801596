#pragma once

#include <QString>

namespace kerav {

// One option of a questionnaire question.
class QOptionVo
{
public:
    // The option's key; linked questions share keys for the same choices.
    QString strID;
    QString strName;
    // The user's answer.
    bool bChecked = false;
};

} // namespace kerav
