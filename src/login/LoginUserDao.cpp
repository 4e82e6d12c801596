/*
 * Keeps the remembered login in two places: the row in SQLite and the password in the secret
 * store, under a key made from the user id. No transaction spans both, so insertUser() and
 * updateUser() touch the password only after the table write has succeeded. The secret store
 * answers later through callbacks; a returned bool therefore speaks of the table, not of the
 * password.
 */
#include "login/LoginUserDao.h"

#include "login/Log.h"
#include "platform/Dispatch.h"
#include "platform/SecretStore.h"

#include <QPointer>
#include <QRegularExpression>

namespace kerav {

namespace {

// IS_REMEMBER by its leading digits; 0 for none.
qint32 leadingInteger(const QString &text)
{
    // toInt() alone would turn a text such as "1x" into 0; cutting out the leading part first
    // gives 1. "abc" has no match and gives 0, as does a number too large for an int.
    static const QRegularExpression digits(QStringLiteral("^\\s*[-+]?\\d+"));
    const QRegularExpressionMatch match = digits.match(text);
    return match.hasMatch() ? match.captured().trimmed().toInt() : 0;
}

// Only the first row counts, so with several rows the query's order decides. The password is not
// filled in here; that is left to loadPassword().
std::shared_ptr<LoginUserVo> firstRow(const SqlRows &rows)
{
    if (rows.isEmpty())
        return nullptr;
    const SqlRow &row = rows.first();
    auto vo = std::make_shared<LoginUserVo>();
    vo->strUserID = row.value(QStringLiteral("USER_ID"));
    vo->strUserAccount = row.value(QStringLiteral("USER_ACCOUNT"));
    vo->strEmail = row.value(QStringLiteral("USER_EMAIL"));
    vo->strLastLoginTime = row.value(QStringLiteral("LAST_LOGIN_TIME"));
    vo->nIsRemember = leadingInteger(row.value(QStringLiteral("IS_REMEMBER")));
    return vo;
}

// Keeps the user's password in the secret store, or drops it when empty.
void savePassword(const LoginUserVo &user, LoginUserDao::PasswordSaved saved)
{
    const QString key = LoginUserDao::passwordKey(user.strUserID);
    if (user.strPwd.isEmpty()) {
        // The answer is false however the deletion went, since an empty password is not a
        // remembered one.
        SecretStore::deleteSecret(key, [saved = std::move(saved)](bool, const QString &) {
            if (saved)
                saved(false);
        });
        return;
    }
    SecretStore::writeSecret(key, user.strPwd, [saved = std::move(saved)](bool ok, const QString &error) {
        if (!ok)
            qCWarning(lcLogin) << "password not remembered:" << error;
        if (saved)
            saved(ok);
    });
}

void notSaved(const LoginUserDao::PasswordSaved &saved)
{
    // A failure met before the secret store is asked still gets its answer on the main thread. The
    // callback is copied into the block because the caller's reference may be gone by then.
    if (saved)
        Dispatch::main([saved] { saved(false); });
}

} // namespace

LoginUserDao::LoginUserDao() : dbOperator(SQLiteDBOperator::getDBInstance())
{}

QString LoginUserDao::passwordKey(const QString &userID)
{
    return QStringLiteral("login/") + userID;
}

std::shared_ptr<LoginUserVo> LoginUserDao::getUserByID(const QString &userID)
{
    return firstRow(
        dbOperator->QueryInfoFromSQL(QStringLiteral("SELECT * FROM T_LOGIN_USER WHERE USER_ID=?"), {userID}));
}

std::shared_ptr<LoginUserVo> LoginUserDao::getLastLoginUser()
{
    return firstRow(dbOperator->QueryInfoFromSQL(
        QStringLiteral("SELECT * FROM T_LOGIN_USER ORDER BY LAST_LOGIN_TIME DESC")));
}

void LoginUserDao::loadPassword(std::shared_ptr<LoginUserVo> user, QObject *context, PasswordLoaded done)
{
    // Once a context is destroyed its QPointer reads null, just as if none had been given. This
    // flag keeps the two apart: without a context done still runs, with a destroyed one it does
    // not.
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    if (!user) {
        Dispatch::main([done = std::move(done)] { done(nullptr); }, context);
        return;
    }
    SecretStore::readSecret(passwordKey(user->strUserID), [user, guard, guarded, done = std::move(done)](
                                                              const std::optional<QString> &secret) {
        if (guarded && !guard)
            return;
        user->strPwd = secret.value_or(QString(QLatin1String("")));
        done(user);
    });
}

bool LoginUserDao::insertUser(const LoginUserVo &user, PasswordSaved saved)
{
    // The ids are gathered before the delete, as afterwards the table no longer tells whose
    // passwords to drop. The new user's own id is left out, because savePassword() deals with that
    // key and a deletion could undo its write.
    QStringList replaced;
    for (const SqlRow &row :
         dbOperator->QueryInfoFromSQL(QStringLiteral("SELECT USER_ID FROM T_LOGIN_USER"))) {
        if (row.value(QStringLiteral("USER_ID")) != user.strUserID)
            replaced.append(row.value(QStringLiteral("USER_ID")));
    }
    // IMMEDIATE takes the write lock at once, so a locked database fails here, before anything is
    // deleted and with no transaction to roll back.
    bool ok = dbOperator->executeSql(QStringLiteral("BEGIN IMMEDIATE"));
    if (!ok) {
        notSaved(saved);
        return false;
    }
    // The chain stops at the first failure, so COMMIT is reached only when both the delete and the
    // insert went through.
    ok = dbOperator->executeSql(QStringLiteral("delete from T_LOGIN_USER")) &&
         dbOperator->executeSql(
             QStringLiteral(
                 "INSERT INTO T_LOGIN_USER (USER_ID,USER_ACCOUNT,PASSWORD,USER_EMAIL,LAST_LOGIN_TIME,"
                 "IS_REMEMBER) VALUES (?,?,'',?,?,?)"),
             {user.strUserID, user.strUserAccount, user.strEmail, user.strLastLoginTime, user.nIsRemember}) &&
         dbOperator->executeSql(QStringLiteral("COMMIT"));
    if (!ok) {
        // This also covers a COMMIT that failed, which can leave the transaction open.
        dbOperator->executeSql(QStringLiteral("ROLLBACK"));
        notSaved(saved);
        return false;
    }
    // Done only after the commit: a rollback would bring back the old row but not a deleted
    // password.
    for (const QString &userID : replaced)
        SecretStore::deleteSecret(passwordKey(userID));
    savePassword(user, std::move(saved));
    return true;
}

bool LoginUserDao::updateUser(const LoginUserVo &user, PasswordSaved saved)
{
    // An UPDATE that matches no row still succeeds, so the row's existence is asked separately.
    // For an unknown id the method returns true, saves no password and tells saved false.
    const bool exists =
        dbOperator->QueryItemsCountSQL(QStringLiteral("SELECT 1 FROM T_LOGIN_USER WHERE USER_ID=?"),
                                       {user.strUserID}) > 0;
    const bool ok = dbOperator->executeSql(
        QStringLiteral("UPDATE T_LOGIN_USER SET USER_ACCOUNT=?,PASSWORD='',USER_EMAIL=?,LAST_LOGIN_TIME=?,"
                       "IS_REMEMBER=? WHERE USER_ID=?"),
        {user.strUserAccount, user.strEmail, user.strLastLoginTime, user.nIsRemember, user.strUserID});
    if (!ok || !exists) {
        notSaved(saved);
        return ok;
    }
    savePassword(user, std::move(saved));
    return true;
}

bool LoginUserDao::updateUserRememberPwdState(qint32 state, const QString &userID, std::function<void()> done)
{
    const bool ok = dbOperator->executeSql(
        QStringLiteral("UPDATE T_LOGIN_USER SET IS_REMEMBER=? WHERE USER_ID=?"), {state, userID});
    // The password goes whatever the UPDATE returned, while ok reports on the table alone. Any
    // other state leaves the stored password as it is.
    if (state == 0) {
        SecretStore::deleteSecret(passwordKey(userID), [done = std::move(done)](bool, const QString &) {
            if (done)
                done();
        });
    } else if (done) {
        Dispatch::main(std::move(done));
    }
    return ok;
}

bool LoginUserDao::replaceRememberedPassword(const QString &account, const QString &password,
                                             PasswordSaved saved)
{
    const std::shared_ptr<LoginUserVo> row = getLastLoginUser();
    // The account must match, so resetting the password of another account leaves the remembered
    // one alone. On this path saved is not called; the returned false is the whole answer.
    if (!row || row->nIsRemember != 1 || row->strUserAccount != account)
        return false;
    row->strPwd = password;
    // Only the secret is written; the row, with its time and flag, stays unchanged.
    savePassword(*row, std::move(saved));
    return true;
}

void LoginUserDao::deleteAllLoginUser()
{
    const SqlRows rows = dbOperator->QueryInfoFromSQL(QStringLiteral("SELECT USER_ID FROM T_LOGIN_USER"));
    // When the delete fails the rows remain, and their passwords are kept with them.
    if (!dbOperator->executeSql(QStringLiteral("delete from T_LOGIN_USER")))
        return;
    for (const SqlRow &row : rows)
        SecretStore::deleteSecret(passwordKey(row.value(QStringLiteral("USER_ID"))));
}

} // namespace kerav
