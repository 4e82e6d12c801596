#pragma once

#include "ui/models/ServerModel.h"

namespace kerav {

// The first screen's decisions: the one automatic login with the
// remembered account and password, and the logout.
class FirstStartModel : public ServerModel
{
    Q_OBJECT
public:
    explicit FirstStartModel(QObject *parent = nullptr);

    // Reads the remembered account and, when it is remembered, its password
    // from the secret store; loaded follows (at once when no password is
    // waited for).
    void load();
    // Whether an account and a password are there to log in with.
    bool canAutoLogin() const { return !m_account.isEmpty() && !m_password.isEmpty(); }
    // The login routine with them, once: autoLoginEnded with its outcome,
    // which nobody is told of.
    void autoLogin();
    // Whether the automatic login was sent.
    bool triedAutoLogin() const { return m_triedAutoLogin; }

    // Ends the session: the logout request, then no cookie, chat session,
    // remembered password, push alias, chat draft, home screen, user or held
    // push left.
    static void logout();

signals:
    void loaded();
    void autoLoginEnded(bool success);

private:
    QString m_account;
    QString m_password;
    bool m_triedAutoLogin = false;
};

} // namespace kerav
