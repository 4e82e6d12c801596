#pragma once

#include <QString>

namespace kerav {

// The login this device remembers: the one row of T_LOGIN_USER. The password
// is kept in the system's secret store, never in the table.
class LoginUserVo
{
public:
    QString strUserID;
    // The account and the password exactly as typed at the login.
    QString strUserAccount;
    QString strPwd;
    QString strEmail;
    // Local time of the login, "yyyy-MM-dd HH:mm:ss".
    QString strLastLoginTime;
    // 1: the password may be used for an automatic login.
    qint32 nIsRemember = 0;
};

} // namespace kerav
