/*
 * Checks a password change locally, sends it, and brings the stored copies of the password in line
 * once the server accepts it. The static checks run first, and only an empty message lets change()
 * send. The request is registered under the signed-in user's id, so the sending state belongs to
 * that user and not to one instance of the model. Success is told twice: by a signal for the open
 * screen, and by a step tied to the request that updates the session and the remembered login.
 */
#include "settings/options/EditPasswordModel.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "login/LoginUserDao.h"
#include "net/provider/ServerProviderRegister.h"
#include "platform/NotificationCenter.h"
#include "settings/SettingsNotices.h"
#include "ui/models/WritesInFlight.h"

namespace kerav {

namespace {

// A change in flight is known by its user's id.
constexpr WritesInFlight kChanges{SettingsNotices::kPasswordChangeInFlight,
                                  WritesInFlight::Tell::BeginAndEnd};

// Works out the id anew at each call, so the sending state follows whoever is signed in at that
// moment; with nobody signed in the key is an empty string.
QString changeKey()
{
    const auto user = Common::getCurrentUserVo();
    return user ? user->strUserID : QString();
}

} // namespace

EditPasswordModel::EditPasswordModel(QObject *parent) : ServerModel(parent)
{
    sendsKnownAs(kChanges.notice(), [] { return kChanges.contains(changeKey()); });
}

EditPasswordModel::~EditPasswordModel() = default;

QString EditPasswordModel::checkPasswords(const QString &current, const QString &newPwd,
                                          const QString &confirm, const QString &loginPwd)
{
    // The order decides which message wins: with a correct current password, "b" as the new one
    // and nothing in the confirmation, the user reads that the confirmation is empty, not that the
    // two differ.
    if (current.isEmpty())
        return QStringLiteral("当前密码不能为空");
    if (current != loginPwd)
        return QStringLiteral("当前密码不正确");
    if (newPwd.isEmpty())
        return QStringLiteral("新密码不能为空");
    if (confirm.isEmpty())
        return QStringLiteral("确认密码不能为空");
    if (newPwd != confirm)
        return QStringLiteral("新密码与确认密码不一致");
    return QString();
}

bool EditPasswordModel::canSubmit(const QString &current, const QString &newPwd, const QString &confirm)
{
    return !current.isEmpty() && !newPwd.isEmpty() && !confirm.isEmpty();
}

void EditPasswordModel::change(const QString &current, const QString &newPwd, const QString &confirm)
{
    if (isSending())
        return;
    const QString message = checkPasswords(current, newPwd, confirm, Common::getUserPwd());
    if (!message.isEmpty()) {
        tip(message);
        return;
    }
    // Held until the answer, because the session may belong to somebody else by then.
    const auto user = Common::getCurrentUserVo();
    ServerProvider::editUserPassword(
        user ? user->strUserID : QString(), newPwd, current,
        kChanges.out(
            changeKey(),
            serverCall(Wait::send(), [this](const std::shared_ptr<ServerReturnInfo> &) { emit changed(); })
                .whenLeft(QStringLiteral("修改密码"), QStringLiteral("密码修改成功"))
                .afterwards([newPwd, user](const ServerReturnInfo &info) {
                    // The login's password and the remembered one become the new
                    // one whatever became of this screen, so the next automatic
                    // login does not send the old.
                    if (info.bSuccess) {
                        // The session's password changes only if the same user is still signed in,
                        // or if there was no user when sending. If user 7 sent the change and user
                        // 9 is signed in when it is answered, the session stays as it is, but the
                        // remembered login of 7 still gets the new password.
                        const auto current = Common::getCurrentUserVo();
                        if (!user || (current && current->strUserID == user->strUserID))
                            Common::setUserPwd(newPwd);
                        if (user)
                            LoginUserDao().replaceRememberedPassword(user->strLoginAccount, newPwd);
                    }
                })));
}

} // namespace kerav
