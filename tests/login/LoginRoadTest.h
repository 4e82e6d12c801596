#pragma once

#include "core/model/LoginUserVo.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "support/NetTest.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace kerav {
class FirstStartViewController;
}

namespace kerav::test {

// The login road against the fake server: the screens of the "LoginModule"
// registered, the first-start screen at the bottom of the app's window, a
// secret store of the test's own when the secret service runs.
class LoginRoadTest : public NetTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A login that the server accepts for user 1001, with its detail.
    void scriptAcceptedLogin();
    // Builds the window with the first-start screen, as the app starts.
    FirstStartViewController *start();
    // The container the window shows and what it presents, top first.
    NavigationController *rootNavigation() const;
    ViewController *topScreen() const;
    // Writes the remembered row (and its password) and waits for the store.
    void remember(const LoginUserVo &row);
    // The stored password of the user; nullopt when none.
    std::optional<QString> storedPassword(const QString &userID);
    static bool hasSecretService();

    // Messages of the alerts on screen, and closes them.
    static QStringList takeAlerts();
    // Texts of the bubble tips shown on the view.
    static QStringList bubbleTips(QWidget *view);

    std::unique_ptr<PhoneWindow> window;
};

} // namespace kerav::test
