#pragma once

#include <QString>

namespace kerav {

// One workflow role of a user in the suggestion review: "DB" first
// evaluation, "CB" verification, "DD" subsidiary award (each held in one
// department) and "CD" head-office award (held everywhere).
class SuggestionRoleVo
{
public:
    QString strRoleCode;
    // The server's name of the role; no screen shows it.
    QString strRoleName;
    // The department in which the role is held.
    QString strDepartmentID;
    // Never filled.
    QString strDeparmentName;
};

} // namespace kerav
