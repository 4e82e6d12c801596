/*
 * Runs a login as a chain of two server calls, the login and then the user's detail, and stores
 * the outcome only when both have succeeded. Each way through signIn() ends in one call of result,
 * with a reply made here and not the server's own. storeLogin() does the storing and finally
 * passes on a held push. Apart from that, the file keeps one flag for the run, which limits the
 * notice about an unkept password to a single showing.
 */
#include "login/signin/LoginRoutine.h"

#include "analytics/VirIvovurere.h"
#include "chat/ChatCountDao.h"
#include "core/BusinessCommon.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/model/LoginUserVo.h"
#include "core/model/UserVo.h"
#include "login/LoginNotices.h"
#include "login/LoginUserDao.h"
#include "net/provider/ServerProviderSession.h"
#include "net/provider/ServerProviderUser.h"
#include "people/GroupAndUserDao.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"
#include "ui/AppState.h"
#include "ui/Utils.h"
#include "ui/alerts/CommonAlerts.h"

namespace kerav::LoginRoutine {

namespace {

// Whether the user was told in this run that the password cannot be kept.
bool g_toldPasswordNotKept = false;

void resetPasswordNotKept()
{
    g_toldPasswordNotKept = false;
}

// Registered during static initialisation; a reset through the registry lets the notice be shown
// again.
const ResetRegistry::Entry g_resetPasswordNotKept("LoginRoutine.passwordNotKept", &resetPasswordNotKept);

// Everything after the server accepted the login and gave the user.
void storeLogin(const std::shared_ptr<UserVo> &user, const QString &account, const QString &pwd)
{
    Common::setCurrentUserVo(user);

    LoginUserDao dao;
    std::shared_ptr<LoginUserVo> row = dao.getUserByID(user->strUserID);
    // Noted before row is replaced: afterwards row is never null and could no longer choose
    // between update and insert.
    const bool known = bool(row);
    if (!row)
        row = std::make_shared<LoginUserVo>();
    row->strUserID = user->strUserID;
    row->strUserAccount = account;
    row->strPwd = pwd;
    row->strEmail = user->strEmail;
    row->strLastLoginTime = Utils::getCurrentDateString();
    row->nIsRemember = 1;
    // Takes along only whether a password was typed, not the password itself. With an empty one
    // there was nothing to keep, so a false answer raises no notice.
    const auto saved = [typed = !pwd.isEmpty()](bool remembered) {
        if (typed && !remembered)
            passwordNotKept();
    };
    if (known) {
        dao.updateUser(*row, saved);
    } else {
        dao.insertUser(*row, saved);
        // Reached only for a user without a row here; a user already known logs in again without
        // this clearing.
        GroupAndUserDao().clearAllBufferDBData();
    }

    VirIvovurere::bindUID(account);
    ChatCountDao::initChatParaSetting();
    BusinessCommon::setJPUSHAliasAndTags();
    Common::saveString(Common::getAppVersion(), QStringLiteral("FIRST_LAUNCH_APP_FLAG"));

    // Comes last, so that whoever receives the push finds the current user set. It is posted
    // before signIn() calls result, so it goes out ahead of the caller's answer.
    const QVariantMap payload = AppState::pushPayload();
    if (!payload.isEmpty())
        NotificationCenter::defaultCenter().postNotification(LoginNotices::kPushBroadcast, payload);
}

} // namespace

void signIn(const QString &account, const QString &pwd, ServerResultBlock result)
{
    // Both calls are detached, so a caller that goes away between them does not leave an accepted
    // login unstored.
    ServerProvider::loginToRestServer(
        account, pwd, ServerResultBlock::detached([=](std::shared_ptr<ServerReturnInfo> login) {
            // The failure paths set only the text and rely on bSuccess starting out false.
            auto reply = std::make_shared<ServerReturnInfo>();
            if (!login->bSuccess) {
                reply->strErrorMsg =
                    login->strErrorMsg.isEmpty() ? QStringLiteral("登录失败，请重试") : login->strErrorMsg;
                result(reply);
                return;
            }
            ServerProvider::getUserDetail(
                login->data2.toString(),
                ServerResultBlock::detached([=](std::shared_ptr<ServerReturnInfo> detail) {
                    const std::shared_ptr<UserVo> user = recordOf<UserVo>(detail->data);
                    // A successful answer without a user record counts as a failure too, since
                    // storeLogin() uses user without checking it.
                    if (!detail->bSuccess || !user) {
                        reply->strErrorMsg = detail->strErrorMsg.isEmpty()
                                                 ? QStringLiteral("数据异常,请稍后再试")
                                                 : detail->strErrorMsg;
                        result(reply);
                        return;
                    }
                    storeLogin(user, account, pwd);
                    reply->bSuccess = true;
                    result(reply);
                }));
        }));
}

void passwordNotKept()
{
    if (g_toldPasswordNotKept)
        return;
    // Set before the alert, so a call arriving while it is up does not bring a second one.
    g_toldPasswordNotKept = true;
    Common::tipAlert(QString::fromUtf16(kPasswordNotKeptText));
}

} // namespace kerav::LoginRoutine
