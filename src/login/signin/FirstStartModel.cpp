#include "login/signin/FirstStartModel.h"

#include "chat/conversation/ChatDrafts.h"
#include "core/BusinessCommon.h"
#include "core/CommonSession.h"
#include "core/model/LoginUserVo.h"
#include "core/model/UserVo.h"
#include "login/LoginUserDao.h"
#include "login/signin/LoginRoutine.h"
#include "net/VNetworkFramework.h"
#include "net/provider/ServerProviderSession.h"
#include "ui/AppState.h"
#include "users/BusinessCommonSync.h"

namespace kerav {

FirstStartModel::FirstStartModel(QObject *parent) : ServerModel(parent)
{}

void FirstStartModel::load()
{
    const std::shared_ptr<LoginUserVo> last = LoginUserDao().getLastLoginUser();
    if (last)
        m_account = last->strUserAccount;
    if (last && last->nIsRemember == 1) {
        // The password comes from the secret store; the check waits for it.
        LoginUserDao::loadPassword(last, this, [this](std::shared_ptr<LoginUserVo> row) {
            m_password = row ? row->strPwd : QString();
            emit loaded();
        });
    } else {
        emit loaded();
    }
}

void FirstStartModel::autoLogin()
{
    if (m_triedAutoLogin || !canAutoLogin())
        return;
    m_triedAutoLogin = true;
    // Success or not, nothing is said.
    LoginRoutine::signIn(m_account, m_password,
                         serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
                             emit autoLoginEnded(info->bSuccess);
                         }));
}

void FirstStartModel::logout()
{
    // Nobody waits on it: the session ends here whatever it answers.
    ServerProvider::logoutAction(
        ServerResultBlock::detached(nullptr).whenLeft(QStringLiteral("退出登录"), nothingToTell));
    // The logout request above carries the session cookie already; after it
    // no cookie and no chat session id outlive the user.
    VNetworkFramework::deleteCookies();
    Common::setChatSessionID(QString());

    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    // Flag 0 also deletes the remembered password from the secret store.
    LoginUserDao().updateUserRememberPwdState(0, user ? user->strUserID : QString());
    BusinessCommon::clearJPUSHAliasAndTags();
    // The next user's sync must not wait for this user's.
    BusinessCommon::setRunningUpdateState(false);
    // Nobody's unsent words stay on the device after their logout.
    ChatDrafts::forgetAccount();
    AppState::setHomeViewController(nullptr);
    Common::setUserPwd(QString());
    Common::setCurrentUserVo(nullptr);
    AppState::setPushPayload({});
}

} // namespace kerav
