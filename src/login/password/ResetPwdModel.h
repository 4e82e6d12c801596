#pragma once

#include "login/register/RegisterStepModel.h"

namespace kerav {

// The password reset's last step: the new password twice, sent with the
// number and code of the steps before.
class ResetPwdModel : public RegisterStepModel
{
    Q_OBJECT
public:
    explicit ResetPwdModel(QObject *parent = nullptr);

    // What "完成" says for the two fields; empty when they pass.
    static QString check(const QString &password, const QString &again);
    // Whether "完成" is on: both typed and no reset out.
    bool canCommit(const QString &password, const QString &again) const
    {
        return !password.isEmpty() && !again.isEmpty() && !isSending();
    }

    // Sends the reset under "请稍后..."; resetDone on success. Nothing while
    // a reset is out.
    void commit(const QString &password);

signals:
    void resetDone();
};

} // namespace kerav
