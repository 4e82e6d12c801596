// A newcomer's first try: the sample server's account logs in through the
// screens and reaches the home screen.
#include "LoginRoadTest.h"

#include "SampleServer.h"

#include "login/CommitButtonView.h"
#include "login/signin/FirstStartViewController.h"
#include "login/signin/HomePlaceholderViewController.h"
#include "login/signin/LoginViewController.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"

#include <QLineEdit>

using namespace kerav;
using namespace kerav::test;

namespace {

// Loads the sample data into a server, points the app's REST base at that server, then clicks
// through the start screen and the login form until the home screen is on top. The address is
// overridden and ServerURL initialised before start() brings up the first screen.
TEST_F(LoginRoadTest, SampleAccountReachesTheHomeScreen)
{
    kerav::sample::SampleServer sample;
    QString error;
    ASSERT_TRUE(sample.load(QStringLiteral(KERAV_SAMPLE_DATA), &error)) << error.toStdString();
    AppConfig::setOverride(QStringLiteral("rest_base"), sample.baseUrl(QStringLiteral("kvr/")));
    ServerURL::initServerURL();

    FirstStartViewController *first = start();
    WAIT_FOR(first->isShowingButtons());
    first->loginButton()->click();
    drainEvents();
    // The cast gives null when another screen is on top, so the assertion stops the test before
    // the form is used.
    auto *login = qobject_cast<LoginViewController *>(topScreen());
    ASSERT_TRUE(login);
    login->phoneField()->setText(sample.loginName());
    login->passwordField()->setText(sample.password());
    login->commitBar()->btnRight->click();
    WAIT_FOR(qobject_cast<HomePlaceholderViewController *>(topScreen()));
    // Reaching home is not enough: an alert still open over it fails the test too.
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

} // namespace
