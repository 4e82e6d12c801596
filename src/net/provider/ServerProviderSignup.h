#pragma once

#include "core/model/UserVo.h"
#include "net/ServerReturnInfo.h"

namespace kerav::ServerProvider {

// POST "mobile/meeting/signup": the old activity sign-up form. Reads
// strMeetingID, strUserName, gender, strPhoneNumber, strEmail,
// strDepartmentId and the custom fields of aryCustomField, each a map with
// the field's "strID" and typed "strValue". No data.
void signupMeeting(const UserVo &form, WriteBlock result);

} // namespace kerav::ServerProvider
