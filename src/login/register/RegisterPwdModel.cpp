#include "login/register/RegisterPwdModel.h"

#include "core/model/UserVo.h"
#include "login/signin/LoginRoutine.h"
#include "net/provider/ServerProviderRegister.h"

namespace kerav {

RegisterPwdModel::RegisterPwdModel(QObject *parent) : RegisterStepModel(Write::Registration, parent)
{}

QString RegisterPwdModel::check(const QString &password)
{
    return password.isEmpty() ? QStringLiteral("密码不可以为空") : QString();
}

void RegisterPwdModel::commit(const QString &password)
{
    const std::shared_ptr<UserVo> record = registerVo();
    if (!record || isWriting())
        return;
    if (m_registered) {
        // The server has this registration: asking again would be refused.
        login();
        return;
    }
    record->strPassword = password;
    ServerProvider::registerUserAction(record, writeCall(QStringLiteral("请稍后..."), [this](const auto &) {
                                                   m_registered = true;
                                                   login();
                                               }).sayingWhenLeft(QStringLiteral("注册成功")));
}

void RegisterPwdModel::login()
{
    // The password the server registered, whatever the field holds now.
    LoginRoutine::signIn(registerVo()->strPhoneNumber, registerVo()->strPassword,
                         tipCall([this](const auto &) { emit loggedIn(); }));
}

} // namespace kerav
