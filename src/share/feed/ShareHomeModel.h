#pragma once

#include "ui/models/ServerModel.h"

namespace kerav {

// The share home's day sign-in without views: once a day per login, the
// day's flag and the new total kept on the current user.
class ShareHomeModel : public ServerModel
{
    Q_OBJECT
public:
    explicit ShareHomeModel(QObject *parent = nullptr);
    ~ShareHomeModel() override;

    // Whether the current user has signed in today (the button is off).
    bool signedInToday() const;
    // Signs in for the day; nothing once signed in or while the sign-in is
    // on its way.
    void signIn();

signals:
    // Signed in: the points the day gave and the account's new total.
    void signedIn(double integral, double total);
};

} // namespace kerav
