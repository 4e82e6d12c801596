#pragma once

#include "net/ServerReturnInfo.h"

#include <QString>

namespace kerav::PasswordReset {

// The checks of a new password typed twice, in order: emptyText for an
// empty password, then "请输入重复密码" and "重置密码与重复密码不一致"; empty
// when they pass.
QString checkPair(const QString &password, const QString &again, const QString &emptyText);

// Sends the reset of account's password with the SMS code. After a success
// the remembered password of this account becomes the new one, whatever
// became of the screen, so the next automatic login does not fail.
void send(const QString &account, const QString &password, const QString &code, WriteBlock result);

} // namespace kerav::PasswordReset
