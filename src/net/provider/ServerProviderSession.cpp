/*
 * Logs the user in and out, and lets the request layer repeat the login by itself. A successful
 * login stores what later calls need, the password among it. The handler set by installReloginHook
 * feeds the stored account and password back into the same login function, so both ways in end
 * with the same storing steps.
 */
#include "net/provider/ServerProviderSession.h"

#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/UserVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ProviderSupport.h"

#include <QJsonObject>

namespace kerav::ServerProvider {

void installReloginHook()
{
    VNetworkFramework::setReloginHandler([](VNetworkFramework::ReloginDone done) {
        // Account and password are read when the handler runs, not when it is installed, so it
        // uses the latest stored ones. Without a current user the account is empty.
        const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
        loginToRestServer(user ? user->strLoginAccount : QString(), Common::getUserPwd(),
                          ServerResultBlock::detached(
                              [done](std::shared_ptr<ServerReturnInfo> info) { done(info->bSuccess); }));
    });
}

void loginToRestServer(const QString &account, const QString &password, ServerResultBlock result)
{
    installReloginHook();
    const QJsonObject body{
        {QStringLiteral("username"), account},
        {QStringLiteral("password"), password},
        {QStringLiteral("client_flag"), QStringLiteral("ios")},
        {QStringLiteral("model"), Common::getDevicePlatform()},
    };
    // A sign-in whose screen has gone signs nobody in: it reads.
    const ReadingCall call = reading(std::move(result));
    newRequest(ServerURL::getLoginToRESTServerURL(), call)
        ->loginToRestServer(body, [password, call](const QJsonValue &json,
                                                   const OptionalNetworkError &error) {
            // The filler refers to the copy of password held by the outer callback, so it must run
            // before that callback returns.
            answer(call, json, error, [&password](ServerReturnInfo &info, const QJsonValue &reply) {
                const QJsonObject obj = reply.toObject();
                const QJsonValue version = Common::checkStrValue(obj.value(QStringLiteral("version")));
                info.data = version.toVariant();
                Common::setServerAppVersion(ReplyValue::text(version));
                info.data2 = Common::checkStrValue(obj.value(QStringLiteral("id"))).toVariant();
                ServerURL::setVersionUpdateURL(ReplyValue::text(obj.value(QStringLiteral("iospath"))));
                Common::setUserPwd(password);
                // Any value whose text is not "false" counts as complete.
                Common::setInfoCompleteState(ReplyValue::text(obj.value(QStringLiteral("trueNameCheck"))) !=
                                             QLatin1String("false"));
            });
        });
}

void logoutAction(WriteBlock result)
{
    getFromServer(ServerURL::getLogoutActionURL(), writing(result));
}

} // namespace kerav::ServerProvider
