/*
 * Answers the login screen's questions without touching its widgets, and hands the login to
 * LoginRoutine::signIn(), whose success comes back as loggedIn.
 */
#include "login/signin/LoginModel.h"

#include "analytics/VirIvovurere.h"
#include "core/model/LoginUserVo.h"
#include "login/LoginUserDao.h"
#include "login/signin/LoginRoutine.h"

namespace kerav {

namespace {

bool isPresent(const QVariant &value)
{
    // A missing key gives an invalid QVariant, and a key held as null a valid one that is null;
    // both count as absent.
    return value.isValid() && !value.isNull();
}

} // namespace

LoginModel::LoginModel(QObject *parent) : ServerModel(parent)
{}

QString LoginModel::lastAccount()
{
    const std::shared_ptr<LoginUserVo> last = LoginUserDao().getLastLoginUser();
    return last ? last->strUserAccount : QString();
}

bool LoginModel::canLogin(const QString &account, const QString &password)
{
    return !account.isEmpty() && !password.isEmpty();
}

bool LoginModel::returnsToRoot(const QVariantMap &payload)
{
    const QVariant type = payload.value(QStringLiteral("type"));
    if (!isPresent(type))
        return false;
    const int kind = type.toInt();
    // Type 6 with a "refId" of 5 gives false, type 13 with none gives true, and type 7 gives false
    // either way.
    return (kind == 6 || kind == 13) && !isPresent(payload.value(QStringLiteral("refId")));
}

void LoginModel::login(const QString &account, const QString &password)
{
    VirIvovurere::event(QStringLiteral("loginButton"));
    LoginRoutine::signIn(
        account, password,
        serverCall(Wait::overlay(QStringLiteral("登录中...")), [this, account](const auto &) {
            VirIvovurere::bindUID(account);
            emit loggedIn();
        }));
}

} // namespace kerav
