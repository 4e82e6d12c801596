#pragma once

#include "core/model/UserVo.h"
#include "net/ServerReturnInfo.h"

#include <QString>

#include <memory>

// Registration, SMS code and password calls, made before or without a login.
// A reply of status 200 is a success whatever it holds; the calls below the
// company list hand its "code" on as data (as it comes, unset when missing)
// and its "msg" as data2 (text, unset when missing) for the screens to check.
namespace kerav::ServerProvider {

// GET "register/deptList". data: QList<std::shared_ptr<DepartmentVo>>.
void getAllCompanyList(ServerResultBlock result);

// GET "register/checkLoginName?loginName=<phone>". A "code" of "true" means
// the number is already registered.
void checkPhone(const QString &phoneNumber, ServerResultBlock result);
// GET "register/validateCode?phoneNumber=<phone>": the server sends the code.
void sendIdentifyingCode(const QString &phoneNumber, WriteBlock result);
// The same request, for a password change.
void sendChangePwdIdentifyingCode(const QString &phoneNumber, WriteBlock result);
// POST "register/validate/phone".
void validatePhoneAndCode(const QString &phoneNumber, const QString &code, ServerResultBlock result);
// POST "register" from the fields collected in the record; birthday, address
// and e-mail only when not empty.
void registerUserAction(const std::shared_ptr<UserVo> &user, WriteBlock result);
// POST "register/resetpw".
void resetLoginPwd(const QString &loginName, const QString &newPassword, const QString &code,
                   WriteBlock result);
// POST "mobile/account/user/updateSelfPasswd" for the logged-in user.
void editUserPassword(const QString &userID, const QString &newPassword, const QString &oldPassword,
                      WriteBlock result);

} // namespace kerav::ServerProvider
