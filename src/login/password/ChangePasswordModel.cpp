/*
 * Checks the fields of the password reset, asks the server for a code and sends the reset.
 * Refusals found here are shown as tips and cause no request; a refusal by the server is tipped
 * with its own message. Success of the reset is told through resetDone().
 */
#include "login/password/ChangePasswordModel.h"

#include "login/password/PasswordReset.h"
#include "net/provider/ServerProviderRegister.h"

namespace kerav {

namespace {

const char16_t *const kNoPhone = u"请输入手机号码";

} // namespace

ChangePasswordModel::ChangePasswordModel(QObject *parent) : ServerModel(parent)
{}

QString ChangePasswordModel::check(const QString &phone, const QString &code, const QString &password,
                                   const QString &again)
{
    // The order decides which message appears: with phone and code both empty, only the phone's is
    // returned. The two passwords are compared last.
    if (phone.isEmpty())
        return QString::fromUtf16(kNoPhone);
    if (code.isEmpty())
        return QStringLiteral("请输入验证码");
    return PasswordReset::checkPair(password, again, QStringLiteral("请输入重置密码"));
}

void ChangePasswordModel::sendCode(const QString &phone)
{
    if (phone.isEmpty()) {
        tip(QString::fromUtf16(kNoPhone));
        return;
    }
    ServerProvider::sendChangePwdIdentifyingCode(
        phone, serverCall(Wait::overlay(), {})
                   .whenLeft(QStringLiteral("发送验证码"), QStringLiteral("验证码已发送")));
}

void ChangePasswordModel::reset(const QString &phone, const QString &code, const QString &password,
                                const QString &again)
{
    // Tested before the fields, so a second tap during a reset shows no tip either.
    if (isSending())
        return;
    const QString refusal = check(phone, code, password, again);
    if (!refusal.isEmpty()) {
        tip(refusal);
        return;
    }
    PasswordReset::send(phone, password, code,
                        serverAnswer(Wait::send(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
                            // The handler gets refusals as well as successes, so bSuccess must be
                            // looked at before resetDone is emitted.
                            if (!info->bSuccess)
                                tip(info->strErrorMsg);
                            else
                                emit resetDone();
                        }).whenLeft(QStringLiteral("找回密码"), QStringLiteral("找回密码成功")));
}

} // namespace kerav
