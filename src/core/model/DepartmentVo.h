#pragma once

#include <QString>

namespace kerav {

// A department or company of the group.
class DepartmentVo
{
public:
    QString strDepartmentID;
    QString strDepartmentName;
};

} // namespace kerav
