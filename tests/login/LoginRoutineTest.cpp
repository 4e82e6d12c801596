// The first start, the login routine and the login screen, and the logout,
// against the fake server.
#include "LoginRoadTest.h"
#include "NoSecretService.h"

#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/Notices.h"
#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/LoginNotices.h"
#include "login/LoginUserDao.h"
#include "login/register/RegisterPhoneViewController.h"
#include "login/signin/FirstStartViewController.h"
#include "login/signin/HomePlaceholderViewController.h"
#include "login/signin/LoginRoutine.h"
#include "login/signin/LoginViewController.h"
#include "net/NetworkAccess.h"
#include "net/SharedCookieJar.h"
#include "people/GroupAndUserDao.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/PushClient.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "support/ManualTimer.h"
#include "support/RunningAnimation.h"
#include "ui/AppState.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>

using namespace kerav;
using namespace kerav::test;

namespace {

const QString kLogin = QStringLiteral("mobilelogin");
const QString kDetail = QStringLiteral("mobile/webUser/userDetail/1001");

LoginUserVo row(const QString &account, const QString &password, qint32 remember)
{
    LoginUserVo vo;
    vo.strUserID = QStringLiteral("1001");
    vo.strUserAccount = account;
    vo.strPwd = password;
    vo.strLastLoginTime = QStringLiteral("2026-01-02 03:04:05");
    vo.nIsRemember = remember;
    return vo;
}

class LoginRoutineTest : public LoginRoadTest
{
protected:
    // Opens the login screen from the first start's button.
    LoginViewController *openLogin(FirstStartViewController *first)
    {
        first->loginButton()->click();
        drainEvents();
        auto *login = qobject_cast<LoginViewController *>(topScreen());
        EXPECT_NE(login, nullptr);
        return login;
    }
    // Logs in by typing, and waits for the home screen.
    LoginViewController *typedLogin(FirstStartViewController *first)
    {
        LoginViewController *login = openLogin(first);
        if (!login)
            return nullptr;
        login->phoneField()->setText(QStringLiteral("13800138000"));
        login->passwordField()->setText(QStringLiteral("123456"));
        login->commitBar()->btnRight->click();
        EXPECT_TRUE(waitUntil([this] { return qobject_cast<HomePlaceholderViewController *>(topScreen()); }));
        return login;
    }
};

TEST_F(LoginRoutineTest, ColdStartWithRememberedLoginSendsOneLoginAndShowsHome)
{
    if (!hasSecretService())
        GTEST_SKIP() << "needs the secret service of scripts/secret-session";
    remember(row(QStringLiteral("13800138000"), QStringLiteral("123456"), 1));
    scriptAcceptedLogin();

    FirstStartViewController *first = start();
    WAIT_FOR(qobject_cast<HomePlaceholderViewController *>(topScreen()));
    drainEvents();

    EXPECT_EQ(server->countOf(rest(kLogin)), 1);
    EXPECT_EQ(server->countOf(rest(kDetail)), 1);
    const auto login = server->requestsTo(rest(kLogin)).at(0).json.toObject();
    EXPECT_EQ(login.value("username").toString(), "13800138000");
    EXPECT_EQ(login.value("password").toString(), "123456");
    EXPECT_TRUE(takeAlerts().isEmpty());
    // Pushed onto the first start's own container, kept by the application object.
    ASSERT_EQ(rootNavigation()->viewControllers().size(), 2);
    EXPECT_EQ(rootNavigation()->viewControllers().at(0), first);
    EXPECT_EQ(AppState::homeViewController(), topScreen());
}

TEST_F(LoginRoutineTest, WrongStoredPasswordShowsTheButtonsAfterTheDelaysAndNoMessage)
{
    if (!hasSecretService())
        GTEST_SKIP() << "needs the secret service of scripts/secret-session";
    remember(row(QStringLiteral("13800138000"), QStringLiteral("old"), 1));
    server->on(QStringLiteral("POST"), rest(kLogin),
               FakeServer::Reply::json(QJsonObject{{"msg", "用户名或密码错误"}}, 201));

    // The screen's own clock is ticked by hand.
    QPointer<ManualTimer> pause;
    ManualTimer::installFor<FirstStartViewController>(&pause);
    const auto realClocks = qScopeGuard([] { RepeatingTimer::setFactory({}); });
    FirstStartViewController *first = start();
    // The refusal has been handled: the buttons wait 0.8 s, then move for
    // 0.5 s.
    WAIT_FOR(answered(rest(kLogin)) == 1 && pause);
    EXPECT_TRUE(pause->isActive());
    EXPECT_EQ(pause->interval(), 800);
    drainEvents();
    EXPECT_EQ(runningAnimation(first), nullptr);
    pause->tick();
    QVariantAnimation *move = runningAnimation(first);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->duration(), 500);
    EXPECT_FALSE(first->isShowingButtons());
    move->setCurrentTime(move->duration());
    EXPECT_TRUE(first->isShowingButtons());
    EXPECT_EQ(server->countOf(rest(kLogin)), 1);

    EXPECT_TRUE(takeAlerts().isEmpty());
    EXPECT_EQ(server->countOf(rest(kDetail)), 0);
    EXPECT_EQ(topScreen(), first);
    EXPECT_EQ(Common::getCurrentUserVo(), nullptr);
    // The remembered row stays as it was.
    const auto kept = LoginUserDao().getLastLoginUser();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->nIsRemember, 1);
}

TEST_F(LoginRoutineTest, NoAutomaticLoginWithoutARememberedPassword)
{
    struct Case
    {
        const char *name;
        bool hasRow;
        QString password;
        qint32 remember;
    };
    const Case cases[] = {
        {"no row", false, {}, 0},
        {"after a logout (flag 0)", true, QStringLiteral("123456"), 0},
        {"flag 1 with no password", true, QString(), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoginUserDao().deleteAllLoginUser();
        if (c.hasRow)
            remember(row(QStringLiteral("13800138000"), c.password, c.remember));
        server->clearRequests();
        FirstStartViewController *first = start();
        WAIT_FOR(first->isShowingButtons());
        EXPECT_EQ(server->requests().size(), 0);
        EXPECT_FALSE(first->triedAutoLogin());
    }
}

TEST_F(LoginRoutineTest, LoginScreenPrefillsTheRememberedAccountOnly)
{
    remember(row(QStringLiteral("13800138000"), QStringLiteral("123456"), 0));
    LoginViewController *login = openLogin(start());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->phoneField()->text(), "13800138000");
    EXPECT_TRUE(login->passwordField()->text().isEmpty());
    EXPECT_TRUE(login->commitBar()->btnRight->isEnabled()) << "enabled from the start";

    login->phoneField()->clear();
    EXPECT_FALSE(login->commitBar()->btnRight->isEnabled());
    login->phoneField()->setText(QStringLiteral("a"));
    login->passwordField()->setText(QStringLiteral("b"));
    EXPECT_TRUE(login->commitBar()->btnRight->isEnabled());
}

TEST_F(LoginRoutineTest, RoutineStoresEverythingBeforeItsResultAndTheScreenPushesHomeAfter)
{
    scriptAcceptedLogin();
    FirstStartViewController *first = start();
    LoginViewController *login = openLogin(first);
    ASSERT_TRUE(login);
    AppState::setPushPayload(QVariantMap{{"type", 15}});

    QStringList order;
    NotificationCenter::defaultCenter().addObserver(LoginNotices::kPushBroadcast, login,
                                                    [&](const Notification &) { order << "broadcast"; });
    int answers = 0;
    LoginRoutine::signIn(QStringLiteral("13800138000"), QStringLiteral("123456"),
                         ServerResultBlock::detached([&](std::shared_ptr<ServerReturnInfo> info) {
                             ++answers;
                             order << "result";
                             EXPECT_TRUE(info->bSuccess);
                             EXPECT_TRUE(info->strErrorMsg.isEmpty());
                             // Everything is in place when the caller hears of it.
                             ASSERT_TRUE(Common::getCurrentUserVo());
                             EXPECT_EQ(Common::getCurrentUserVo()->strUserID, "1001");
                             const auto stored = LoginUserDao().getUserByID(QStringLiteral("1001"));
                             ASSERT_TRUE(stored);
                             EXPECT_EQ(stored->strUserAccount, "13800138000");
                             EXPECT_EQ(stored->strEmail, "xiaohe@example.com");
                             EXPECT_EQ(stored->nIsRemember, 1);
                             EXPECT_EQ(PushClient::tags(), QSet<QString>{QStringLiteral("1")});
                             EXPECT_EQ(PushClient::alias(), "13800138000");
                             EXPECT_EQ(Common::getStringByKey(QStringLiteral("FIRST_LAUNCH_APP_FLAG")),
                                       Common::getAppVersion());
                         }));
    WAIT_FOR(answers == 1);
    drainEvents();
    EXPECT_EQ(order, (QStringList{"broadcast", "result"}));
    // The routine pushes no screen; the payload stays held.
    EXPECT_EQ(topScreen(), login);
    EXPECT_FALSE(AppState::pushPayload().isEmpty());

    // The login screen's own login puts the home screen above it, in its
    // container.
    login->phoneField()->setText(QStringLiteral("13800138000"));
    login->passwordField()->setText(QStringLiteral("123456"));
    login->commitBar()->btnRight->click();
    WAIT_FOR(qobject_cast<HomePlaceholderViewController *>(topScreen()));
    drainEvents();
    NavigationController *modal = login->navigationController();
    ASSERT_TRUE(modal);
    EXPECT_NE(modal, rootNavigation());
    EXPECT_EQ(rootNavigation()->viewControllers(), QList<ViewController *>{first});
    ASSERT_EQ(modal->viewControllers().size(), 2);
    EXPECT_EQ(modal->viewControllers().at(0), login);
    EXPECT_EQ(AppState::homeViewController(), modal->viewControllers().at(1));
}

TEST_F(LoginRoutineTest, TypedLoginWritesTheRememberedRowAsTyped)
{
    scriptAcceptedLogin();
    LoginViewController *login = typedLogin(start());
    ASSERT_TRUE(login);
    QStringList alerts = takeAlerts();
    if (!hasSecretService())
        alerts.removeAll(QString::fromUtf16(LoginRoutine::kPasswordNotKeptText));
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_EQ(server->countOf(rest(kLogin)), 1);
    const auto stored = LoginUserDao().getLastLoginUser();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->strUserID, "1001");
    EXPECT_EQ(stored->strUserAccount, "13800138000");
    if (hasSecretService()) {
        EXPECT_EQ(storedPassword(QStringLiteral("1001")), QString("123456"));
    }
}

// Without a reachable secret service the login goes through and the user is
// told, once in a run, that the password is not kept. Run in a child process
// whose session bus address leads nowhere.
TEST_F(LoginRoutineTest, APasswordThatCannotBeKeptIsToldOnce)
{
    if (!withoutSecretService()) {
        runWithoutSecretService(QStringLiteral("LoginRoutineTest.APasswordThatCannotBeKeptIsToldOnce"));
        return;
    }
    const QString told = QString::fromUtf16(LoginRoutine::kPasswordNotKeptText);
    scriptAcceptedLogin();
    ASSERT_TRUE(typedLogin(start()));
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(takeAlerts(), QStringList{told});
    EXPECT_EQ(LoginUserDao().getLastLoginUser()->strUserAccount, "13800138000");

    // A second login in the same run says nothing more.
    bool answered = false;
    LoginRoutine::signIn(QStringLiteral("13800138000"), QStringLiteral("123456"),
                         ServerResultBlock::detached([&answered](std::shared_ptr<ServerReturnInfo> info) {
                             answered = true;
                             EXPECT_TRUE(info->bSuccess);
                         }));
    WAIT_FOR(answered);
    // The store answers in order: once this read is answered, so is the save.
    storedPassword(QStringLiteral("1001"));
    drainEvents();
    EXPECT_TRUE(takeAlerts().isEmpty());
}

TEST_F(LoginRoutineTest, AnotherUsersLoginEmptiesTheCachedContactsTheSameUsersKeepsThem)
{
    struct Case
    {
        const char *name;
        QString rememberedID;
        qsizetype contactsAfter;
    };
    const Case cases[] = {
        {"another user was remembered", QStringLiteral("2002"), 0},
        {"the same user again", QStringLiteral("1001"), 1},
    };
    scriptAcceptedLogin();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoginUserVo remembered = row(QStringLiteral("someone"), QString(), 0);
        remembered.strUserID = c.rememberedID;
        remember(remembered);
        UserVo followed;
        followed.strUserID = QStringLiteral("3003");
        followed.strUserName = QStringLiteral("关注的人");
        ASSERT_TRUE(GroupAndUserDao().insertAndUpdateUserData(followed));
        ASSERT_EQ(GroupAndUserDao().getDBUserList(true).size(), 1);

        ASSERT_TRUE(typedLogin(start()));
        EXPECT_EQ(GroupAndUserDao().getDBUserList(true).size(), c.contactsAfter);
        const auto stored = LoginUserDao().getLastLoginUser();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->strUserID, "1001");
        EXPECT_EQ(stored->strUserAccount, "13800138000");
        GroupAndUserDao().clearAllBufferDBData();
    }
}

TEST_F(LoginRoutineTest, FailedLoginShowsItsTextAndStoresNothing)
{
    struct Case
    {
        const char *name;
        FakeServer::Reply login;
        FakeServer::Reply detail;
        QString message;
        int detailRequests;
    };
    const Case cases[] = {
        {"refused", FakeServer::Reply::json(QJsonObject{{"msg", "用户名或密码错误"}}, 201),
         FakeServer::Reply::json(QJsonObject{}), QStringLiteral("用户名或密码错误"), 0},
        {"server error", FakeServer::Reply::json(QJsonObject{}, 500), FakeServer::Reply::json(QJsonObject{}),
         QStringLiteral("网络错误,请稍后再试"), 0},
        {"detail without user", FakeServer::Reply::json(QJsonObject{{"id", 1001}}),
         FakeServer::Reply::json(QJsonObject{}), QStringLiteral("数据异常,请稍后再试"), 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on(QStringLiteral("POST"), rest(kLogin), c.login);
        server->on(QStringLiteral("GET"), rest(kDetail), c.detail);
        LoginViewController *login = openLogin(start());
        ASSERT_TRUE(login);
        login->phoneField()->setText(QStringLiteral("13800138000"));
        login->passwordField()->setText(QStringLiteral("wrong"));
        login->commitBar()->btnRight->click();
        WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(takeAlerts(), QStringList{c.message});
        EXPECT_EQ(server->countOf(rest(kDetail)), c.detailRequests);
        EXPECT_EQ(topScreen(), login);
        EXPECT_EQ(Common::getCurrentUserVo(), nullptr);
        EXPECT_EQ(LoginUserDao().getLastLoginUser(), nullptr);
        EXPECT_EQ(PushClient::registrationCount(), 0);
    }
}

TEST_F(LoginRoutineTest, LogoutClearsTheSessionAndDoesNotLogInAgain)
{
    scriptAcceptedLogin();
    server->on(QStringLiteral("GET"), rest(QStringLiteral("mobilelogout")),
               FakeServer::Reply::json(QJsonObject{}));
    FirstStartViewController *first = start();
    ASSERT_TRUE(typedLogin(first));
    ASSERT_FALSE(NetworkAccess::cookieJar()->cookies().isEmpty());
    AppState::setPushPayload(QVariantMap{{"type", 6}});

    NotificationCenter::defaultCenter().postNotification(Notices::kExitApp);
    WAIT_FOR(answered(rest(QStringLiteral("mobilelogout"))) == 1);
    EXPECT_EQ(server->countOf(rest(QStringLiteral("mobilelogout"))), 1);

    // The logout still went with the session; nothing of it is left after.
    EXPECT_EQ(server->requestsTo(rest(QStringLiteral("mobilelogout"))).at(0).cookies.value("JSESSIONID"),
              "session-1");
    EXPECT_TRUE(NetworkAccess::cookieJar()->cookies().isEmpty());
    EXPECT_TRUE(Common::getChatSessionID().isEmpty());
    EXPECT_EQ(Common::getCurrentUserVo(), nullptr);
    EXPECT_TRUE(Common::getUserPwd().isEmpty());
    const auto stored = LoginUserDao().getLastLoginUser();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->nIsRemember, 0);
    EXPECT_EQ(stored->strUserAccount, "13800138000");
    if (hasSecretService()) {
        EXPECT_EQ(storedPassword(QStringLiteral("1001")), std::nullopt);
    }
    EXPECT_TRUE(PushClient::tags().isEmpty());
    EXPECT_TRUE(PushClient::alias().isEmpty());
    EXPECT_EQ(AppState::homeViewController(), nullptr);
    EXPECT_TRUE(AppState::pushPayload().isEmpty());
    // Back on the first-start screen, which does not try again.
    EXPECT_EQ(topScreen(), first);
    EXPECT_EQ(server->countOf(rest(kLogin)), 1);
}

TEST_F(LoginRoutineTest, PushBroadcastReturnsTheLoginContainerToItsRoot)
{
    struct Case
    {
        const char *name;
        QVariantMap payload;
        bool toRoot;
    };
    const Case cases[] = {
        {"type 6 without refId", {{"type", 6}}, true},
        {"type 13 with a null refId", {{"type", "13"}, {"refId", QVariant::fromValue(nullptr)}}, true},
        {"type 6 with an empty refId", {{"type", 6}, {"refId", ""}}, false},
        {"type 15", {{"type", 15}}, false},
        {"no type", {{"refId", "7"}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoginViewController *login = openLogin(start());
        ASSERT_TRUE(login);
        login->commitBar()->btnLeft->click(); // "忘记密码？"
        drainEvents();
        ASSERT_TRUE(qobject_cast<RegisterPhoneViewController *>(topScreen()));
        NotificationCenter::defaultCenter().postNotification(LoginNotices::kPushBroadcast, c.payload);
        drainEvents();
        EXPECT_EQ(topScreen() == login, c.toRoot);
    }
}

} // namespace
