#pragma once

#include "net/ServerReturnInfo.h"

namespace kerav::ServerProvider {

// GET "register/deptList". data: QList<std::shared_ptr<DepartmentVo>>.
void getAllCompanyList(ServerResultBlock result);

} // namespace kerav::ServerProvider
