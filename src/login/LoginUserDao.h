#pragma once

#include "core/db/SQLiteDBOperator.h"
#include "core/model/LoginUserVo.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace kerav {

// The remembered login: the account, e-mail, time and remember flag in
// T_LOGIN_USER (one row at most), the password in the system's secret store
// under the row's user id. The table's PASSWORD column stays empty. Main
// thread only; make one for each use.
class LoginUserDao
{
public:
    // Whether the password is now in the secret store; delivered once on the
    // main thread after the secret store answered.
    using PasswordSaved = std::function<void(bool remembered)>;
    using PasswordLoaded = std::function<void(std::shared_ptr<LoginUserVo> user)>;

    LoginUserDao();

    SQLiteDBOperator *dbOperator = nullptr;

    // The row, without its password (strPwd empty); null when there is none.
    std::shared_ptr<LoginUserVo> getUserByID(const QString &userID);
    std::shared_ptr<LoginUserVo> getLastLoginUser();
    // Fills user's strPwd from the secret store ("" when it has none or
    // cannot be reached) and hands the record to done; a null user is handed
    // on as it is. Nothing is called once context is destroyed.
    static void loadPassword(std::shared_ptr<LoginUserVo> user, QObject *context, PasswordLoaded done);

    // Replaces whatever row there is by this one (one transaction: a failure
    // keeps the old row) and keeps its password, dropping the old row's.
    bool insertUser(const LoginUserVo &user, PasswordSaved saved = {});
    // Rewrites the row of strUserID and its password; false when the
    // statement fails.
    bool updateUser(const LoginUserVo &user, PasswordSaved saved = {});
    // The remember flag of the row of userID; 0 (logout) also deletes the
    // password from the secret store. done, when given, runs once the secret
    // store has answered.
    bool updateUserRememberPwdState(qint32 state, const QString &userID, std::function<void()> done = {});
    // After a password reset: when the row is remembered (flag 1) for this
    // account, its password becomes the new one. True when it was replaced.
    bool replaceRememberedPassword(const QString &account, const QString &password, PasswordSaved saved = {});
    // Deletes every row and their passwords.
    void deleteAllLoginUser();

    // The secret store key of a user's password.
    static QString passwordKey(const QString &userID);
};

} // namespace kerav
