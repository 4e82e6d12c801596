#pragma once

#include "ui/models/ServerModel.h"

#include <QVariantMap>

namespace kerav {

// The login screen's decisions: the account it is opened with, when "登录"
// may be pressed, the login itself and which pushes close the road.
class LoginModel : public ServerModel
{
    Q_OBJECT
public:
    explicit LoginModel(QObject *parent = nullptr);

    // The account of the last login, to fill in; empty for none.
    static QString lastAccount();
    static bool canLogin(const QString &account, const QString &password);
    // Whether a held push, replayed by a login, sends the road back to its
    // root: a type 6 or 13 without a "refId".
    static bool returnsToRoot(const QVariantMap &payload);

    // The login routine, waited on under "登录中...": loggedIn on success,
    // the failure's text as a tip.
    void login(const QString &account, const QString &password);

signals:
    void loggedIn();
};

} // namespace kerav
