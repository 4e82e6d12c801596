#pragma once

#include "ui/models/ServerModel.h"

#include <QString>

namespace kerav {

// Changing the current user's password without views: the current one
// typed again, the new one twice, and the change sent.
class EditPasswordModel : public ServerModel
{
    Q_OBJECT
public:
    explicit EditPasswordModel(QObject *parent = nullptr);
    ~EditPasswordModel() override;

    // The first failing check's message, in order; empty when all pass.
    static QString checkPasswords(const QString &current, const QString &newPwd, const QString &confirm,
                                  const QString &loginPwd);
    // Whether "完成" is on: all three fields hold something.
    static bool canSubmit(const QString &current, const QString &newPwd, const QString &confirm);

    // Checks against the signed-in password and sends the change (busy until
    // answered, a failure tipped); a failed check is tipped and sends
    // nothing; nothing either while a change of the signed-in user's
    // password is out (isSending(), from here or from this screen left
    // before). Once changed, the new password is the session's and the
    // remembered login's.
    void change(const QString &current, const QString &newPwd, const QString &confirm);

signals:
    void changed();
};

} // namespace kerav
