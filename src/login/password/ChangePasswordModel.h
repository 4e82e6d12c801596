#pragma once

#include "ui/models/ServerModel.h"

namespace kerav {

// "找回密码" on one screen: the code sent to the number on every ask, the
// checks of the four fields, and the reset.
class ChangePasswordModel : public ServerModel
{
    Q_OBJECT
public:
    explicit ChangePasswordModel(QObject *parent = nullptr);

    // The first check of the fields that fails, as its message; empty when
    // all pass.
    static QString check(const QString &phone, const QString &code, const QString &password,
                         const QString &again);

    // Sends a code to the number (every ask sends one); an empty number is
    // tipped "请输入手机号码" and sends nothing.
    void sendCode(const QString &phone);
    // Sends the reset when the checks pass (else tips the first that
    // fails); resetDone on success. Nothing while a reset is out.
    void reset(const QString &phone, const QString &code, const QString &password, const QString &again);

signals:
    void resetDone();
};

} // namespace kerav
