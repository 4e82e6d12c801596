/*
 * Sends the last step of the password reset with the number and code held in the shared record,
 * and reports success through resetDone.
 */
#include "login/password/ResetPwdModel.h"

#include "core/model/UserVo.h"
#include "login/password/PasswordReset.h"

namespace kerav {

ResetPwdModel::ResetPwdModel(QObject *parent) : RegisterStepModel(Write::Reset, parent)
{}

QString ResetPwdModel::check(const QString &password, const QString &again)
{
    return PasswordReset::checkPair(password, again, QStringLiteral("请输入新密码"));
}

void ResetPwdModel::commit(const QString &password)
{
    if (isSending())
        return;
    // Without a record the number and the code go out as empty strings; the call is still made.
    const std::shared_ptr<UserVo> record = registerVo();
    PasswordReset::send(record ? record->strPhoneNumber : QString(), password,
                        record ? record->strIdentifyCode : QString(),
                        writeCall(
                            QStringLiteral("请稍后..."), [this](const auto &) { emit resetDone(); },
                            QStringLiteral("找回密码"), QStringLiteral("找回密码成功")));
}

} // namespace kerav
