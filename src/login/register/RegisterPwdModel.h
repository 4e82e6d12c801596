#pragma once

#include "login/register/RegisterStepModel.h"

namespace kerav {

// Registration's last step: the password, the registration request and the
// login after it.
class RegisterPwdModel : public RegisterStepModel
{
    Q_OBJECT
public:
    explicit RegisterPwdModel(QObject *parent = nullptr);

    // What "完成" says for the password; empty when it may go.
    static QString check(const QString &password);
    // Whether "完成" is on: a password typed and no registration out.
    bool canCommit(const QString &password) const { return !password.isEmpty() && !isSending(); }
    // Whether the server has accepted the registration of the record, sent
    // from here or from this step opened before (then "完成" only logs in).
    bool isRegistered() const;

    // Registers the record with password under "请稍后...", then logs in; once
    // registered, only logs in (with the password the server registered).
    // Nothing without a record or while the registration is out.
    void commit(const QString &password);

signals:
    void loggedIn();

private:
    void login();
};

} // namespace kerav
