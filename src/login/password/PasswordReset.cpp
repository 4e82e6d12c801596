/*
 * Checks a new password typed twice and sends its reset, keeping the locally remembered password
 * in step with the server's.
 */
#include "login/password/PasswordReset.h"

#include "login/LoginUserDao.h"
#include "net/provider/ServerProviderRegister.h"

namespace kerav::PasswordReset {

// Both empty checks come before the comparison, so "abc" with an empty repeat is reported as
// missing and not as different.
QString checkPair(const QString &password, const QString &again, const QString &emptyText)
{
    if (password.isEmpty())
        return emptyText;
    if (again.isEmpty())
        return QStringLiteral("请输入重复密码");
    if (password != again)
        return QStringLiteral("重置密码与重复密码不一致");
    return QString();
}

void send(const QString &account, const QString &password, const QString &code, WriteBlock result)
{
    ServerProvider::resetLoginPwd(account, password, code,
                                  result.afterwards([account, password](const ServerReturnInfo &info) {
                                      // A failed reset leaves the remembered password as it was,
                                      // since the old one still applies.
                                      if (info.bSuccess)
                                          LoginUserDao().replaceRememberedPassword(account, password);
                                  }));
}

} // namespace kerav::PasswordReset
