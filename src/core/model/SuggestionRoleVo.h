#pragma once

#include <QString>

namespace kerav {

// One role of a user in the suggestion review ("DB", "CB", "DD", "CD").
class SuggestionRoleVo
{
public:
    QString strRoleCode;
    QString strRoleName;
    // The department in which the role is held.
    QString strDepartmentID;
    QString strDeparmentName;
};

} // namespace kerav
