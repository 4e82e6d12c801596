#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav::LoginRoutine {

// The server login, the user's detail, then the current user, the
// remembered login, the analytics id, the chat counts' owner, the push
// alias, the first-launch flag and a held push payload; then result. A
// failed login or detail call answers result and stores nothing further.
// result is called exactly once. The login completes (and is stored)
// whatever became of its caller; result is guarded as the caller chose.
void signIn(const QString &account, const QString &pwd, ServerResultBlock result);

// Tells the user, once in a run, that the password cannot be kept (no
// secret service to keep it in): the next login asks for it again.
void passwordNotKept();
inline constexpr const char16_t *kPasswordNotKeptText =
    u"系统中没有可用的密钥服务，无法记住密码，下次登录需要重新输入密码";

} // namespace kerav::LoginRoutine
