#pragma once

#include <QString>

namespace kerav {

// One custom field of an activity's sign-up form.
class FieldVo
{
public:
    // Sent back with the typed value.
    QString strID;
    // The label.
    QString strName;
    // What the user typed; never read from a reply.
    QString strValue;
    // Longest allowed input; 100 when the server gives none. Carried, not
    // enforced.
    qint64 nMaxLength = 100;
};

} // namespace kerav
