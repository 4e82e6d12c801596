#include "login/register/RegisterPwdModel.h"

#include "core/model/UserVo.h"
#include "login/signin/LoginRoutine.h"
#include "net/provider/ServerProviderRegister.h"
#include "platform/ResetRegistry.h"

#include <QList>

#include <algorithm>

namespace kerav {

namespace {

// The records whose registration the server accepted, while they live.
QList<std::weak_ptr<UserVo>> &registeredRecords()
{
    static QList<std::weak_ptr<UserVo>> records;
    return records;
}

void resetRegisteredRecords()
{
    registeredRecords().clear();
}

const ResetRegistry::Entry g_resetRegisteredRecords("RegisterPwdModel.registeredRecords",
                                                    &resetRegisteredRecords);

} // namespace

RegisterPwdModel::RegisterPwdModel(QObject *parent) : RegisterStepModel(Write::Registration, parent)
{}

bool RegisterPwdModel::isRegistered() const
{
    const std::shared_ptr<UserVo> record = registerVo();
    if (!record)
        return false;
    QList<std::weak_ptr<UserVo>> &records = registeredRecords();
    records.removeIf([](const std::weak_ptr<UserVo> &known) { return known.expired(); });
    return std::any_of(records.cbegin(), records.cend(),
                       [&record](const std::weak_ptr<UserVo> &known) { return known.lock() == record; });
}

QString RegisterPwdModel::check(const QString &password)
{
    return password.isEmpty() ? QStringLiteral("密码不可以为空") : QString();
}

void RegisterPwdModel::commit(const QString &password)
{
    const std::shared_ptr<UserVo> record = registerVo();
    if (!record || isSending())
        return;
    if (isRegistered()) {
        // The server has this registration: asking again would be refused.
        login();
        return;
    }
    record->strPassword = password;
    ServerProvider::registerUserAction(record,
                                       writeCall(
                                           QStringLiteral("请稍后..."), [this](const auto &) { login(); },
                                           QStringLiteral("注册"), QStringLiteral("注册成功"))
                                           // Known to this step opened again, whatever becomes of this one.
                                           .afterwards([record](const ServerReturnInfo &info) {
                                               if (info.bSuccess)
                                                   registeredRecords().append(record);
                                           }));
}

void RegisterPwdModel::login()
{
    // The password the server registered, whatever the field holds now. The
    // sign-in is the step's send as well: "完成" stays off until it answers.
    LoginRoutine::signIn(
        registerVo()->strPhoneNumber, registerVo()->strPassword,
        serverCall(Wait::send(QStringLiteral("请稍后...")), [this](const auto &) { emit loggedIn(); }));
}

} // namespace kerav
