// Registration and password reset driven through their screens against the
// fake server.
#include "LoginRoadTest.h"
#include "support/LeftWritesTold.h"
#include "support/ManualTimer.h"

#include "core/model/UserVo.h"
#include "login/CommitButtonView.h"
#include "login/LoginUserDao.h"
#include "login/password/ResetPwdViewController.h"
#include "login/register/CodeCountdown.h"
#include "login/register/RegisterCheckMark.h"
#include "login/register/RegisterCodeViewController.h"
#include "login/register/RegisterCompanyViewController.h"
#include "login/register/RegisterNameViewController.h"
#include "login/register/RegisterPhoneViewController.h"
#include "login/register/RegisterPwdViewController.h"
#include "login/signin/FirstStartViewController.h"
#include "login/signin/HomePlaceholderViewController.h"
#include "login/signin/LoginViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"

#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <algorithm>

using namespace kerav;
using namespace kerav::test;

namespace {

// Paths relative to the service; the tests pass them through rest() to script a reply or count
// requests.
const QString kCheck = QStringLiteral("register/checkLoginName");
const QString kSend = QStringLiteral("register/validateCode");
const QString kValidate = QStringLiteral("register/validate/phone");
const QString kRegister = QStringLiteral("register");
const QString kReset = QStringLiteral("register/resetpw");
const QString kLogin = QStringLiteral("mobilelogin");

// Drives the registration or the reset from the start screen to the step a test is about. The
// helpers build on one another, phoneStep, codeStep, then afterCodeStep, and their reset flag
// picks the road. SetUp scripts accepting replies except for the number lookup and the login,
// which depend on the test; a test that needs a refusal replaces the reply before it sends the
// request.
class RegistrationTest : public LoginRoadTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the replies below are scripted on its server.
        LoginRoadTest::SetUp();
        // The code's countdown by hand; other waits run on real clocks.
        ManualTimer::installFor<CodeCountdown>(&timer);
        // Two departments make three picker rows, because row 0 is the blank choice: row 1 is id
        // 11 and row 2 is id 12.
        server->on(
            QStringLiteral("GET"), rest(QStringLiteral("register/deptList")),
            FakeServer::Reply::json(QJsonArray{QJsonObject{{"id", 11}, {"departmentName", "青禾科技"}},
                                               QJsonObject{{"id", 12}, {"departmentName", "青禾贸易"}}}));
        server->on(QStringLiteral("GET"), rest(kSend), FakeServer::Reply::json(QJsonObject{}));
        server->on(QStringLiteral("POST"), rest(kValidate), FakeServer::Reply::json(QJsonObject{}));
        server->on(QStringLiteral("POST"), rest(kRegister), FakeServer::Reply::json(QJsonObject{}));
        server->on(QStringLiteral("POST"), rest(kReset), FakeServer::Reply::json(QJsonObject{}));
    }

    // Waits until the top screen is of the given type. On a timeout it records a failure and
    // returns null, so callers check the result before they use it.
    template <class Screen> Screen *waitFor()
    {
        Screen *screen = nullptr;
        // The predicate stores the cast as it tests it, so the screen returned is the very one
        // that ended the wait.
        EXPECT_TRUE(waitUntil([&] { return (screen = qobject_cast<Screen *>(topScreen())) != nullptr; }))
            << "no " << Screen::staticMetaObject.className() << " on top";
        drainEvents();
        return screen;
    }
    // ASSERT returns from this helper and not from the test: with the button off, the failure is
    // recorded, no click is sent and the test goes on.
    static void next(LoginStepViewController *screen)
    {
        ASSERT_TRUE(screen->commitBar()->btnRight->isEnabled());
        screen->commitBar()->btnRight->click();
    }
    // Takes a QJsonValue because the lookup may answer with a string or with a JSON boolean, and
    // both are tested.
    void checkReplies(const QJsonValue &code)
    {
        server->on(QStringLiteral("GET"), rest(kCheck), FakeServer::Reply::json(QJsonObject{{"code", code}}));
    }
    // The phone step of the road, reached by the login screen ("忘记密码？")
    // or by the name and company steps.
    RegisterPhoneViewController *phoneStep(bool reset)
    {
        // Begins again from the first screen at each call, which lets a test with several cases
        // walk the road once per case.
        FirstStartViewController *first = start();
        if (reset) {
            first->loginButton()->click();
            drainEvents();
            auto *login = qobject_cast<LoginViewController *>(topScreen());
            login->commitBar()->btnLeft->click();
            return waitFor<RegisterPhoneViewController>();
        }
        first->registerButton()->click();
        auto *name = waitFor<RegisterNameViewController>();
        name->findChild<QLineEdit *>("txtName")->setText(QStringLiteral("林小禾"));
        next(name);
        auto *company = waitFor<RegisterCompanyViewController>();
        // The departments come from the server after the step has opened. Before they are there,
        // row 2 does not exist to be chosen.
        EXPECT_TRUE(waitUntil([company] { return company->numberOfRowsInComponent(nullptr, 0) == 3; }))
            << "the departments did not come";
        // Calling the delegate method plays the user's choice, and selectRow puts the picker
        // itself on the same row. Row 2 is the department with id 12.
        company->didSelectRow(company->departmentPicker(), 2, 0);
        company->departmentPicker()->selectRow(2, 0);
        next(company);
        return waitFor<RegisterPhoneViewController>();
    }
    RegisterCodeViewController *codeStep(bool reset)
    {
        // The lookup tells whether the number is free. Registration needs "true", a new number;
        // the reset needs "false", a registered one. The other answer would keep the road on the
        // phone step.
        checkReplies(reset ? QStringLiteral("false") : QStringLiteral("true"));
        RegisterPhoneViewController *phone = phoneStep(reset);
        if (!phone)
            return nullptr;
        phone->findChild<QLineEdit *>("txtPhone")->setText(QStringLiteral("13900139000"));
        next(phone);
        return waitFor<RegisterCodeViewController>();
    }
    // The step after the code step, reached with the code "123456".
    template <class Screen> Screen *afterCodeStep(bool reset)
    {
        RegisterCodeViewController *code = codeStep(reset);
        if (!code)
            return nullptr;
        code->codeField()->insert(QStringLiteral("123456"));
        next(code);
        return waitFor<Screen>();
    }

    // Becomes null when the countdown deletes its timer, which is why tests check the pointer
    // before they ask whether it is active.
    QPointer<ManualTimer> timer;
};

TEST_F(RegistrationTest, RoadFromNameToHome)
{
    // The login needs a reply too, because an accepted registration signs the new user in without
    // another click.
    scriptAcceptedLogin();
    RegisterCodeViewController *code = codeStep(false);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->findChild<QLabel *>("lblCodeTip")->text(), "短信验证码已发送至 13900139000");
    // Opening the code step sends the first code by itself; nothing was clicked for it.
    WAIT_FOR(server->countOf(rest(kSend)) == 1);
    EXPECT_EQ(server->requestsTo(rest(kSend)).at(0).query.queryItemValue("phoneNumber"), "13900139000");

    QTest::keyClicks(code->codeField(), QStringLiteral("123456"));
    next(code);
    auto *password = waitFor<RegisterPwdViewController>();
    ASSERT_TRUE(password);
    // Compares the whole object, so a surplus field in the request fails as well.
    EXPECT_EQ(server->requestsTo(rest(kValidate)).at(0).json.toObject(),
              (QJsonObject{{"phoneNumber", "13900139000"}, {"validateCode", "123456"}}));

    password->findChild<QLineEdit *>("txtPwd")->setText(QStringLiteral("secret'1"));
    next(password);
    WAIT_FOR(qobject_cast<HomePlaceholderViewController *>(topScreen()));

    // The body gathers what the earlier steps collected: the name goes out twice, as aliasName and
    // trueName, and the number twice, as loginName and phoneNumber. The department id came as the
    // number 12 and leaves as the string "12".
    const QJsonObject body = server->requestsTo(rest(kRegister), "POST").at(0).json.toObject();
    EXPECT_EQ(body.value("aliasName"), "林小禾");
    EXPECT_EQ(body.value("trueName"), "林小禾");
    EXPECT_EQ(body.value("loginName"), "13900139000");
    EXPECT_EQ(body.value("phoneNumber"), "13900139000");
    EXPECT_EQ(body.value("validateCode"), "123456");
    EXPECT_EQ(body.value("departmentId"), "12");
    EXPECT_EQ(body.value("plainPassword"), "secret'1");
    // The login uses the number and password just registered; the quote in the password must
    // arrive unchanged in both requests.
    const QJsonObject login = server->requestsTo(rest(kLogin)).at(0).json.toObject();
    EXPECT_EQ(login.value("username"), "13900139000");
    EXPECT_EQ(login.value("password"), "secret'1");
    EXPECT_TRUE(takeAlerts().isEmpty());
}

TEST_F(RegistrationTest, PhoneLookupDecidesByViewType)
{
    struct Case
    {
        const char *name;
        bool reset;
        QJsonValue code;
        QString tip; // empty: the code step opens
    };
    // Of these answers, the string "true" and JSON true mean a free number. The comparison is
    // case-sensitive, so "TRUE" counts as registered. The same answer opens the code step on one
    // road and shows a tip on the other.
    const Case cases[] = {
        {"new number", false, QStringLiteral("true"), {}},
        {"new number, JSON true", false, true, {}},
        {"registered number", false, QStringLiteral("false"), QStringLiteral("手机号存在")},
        {"upper case counts as registered", false, QStringLiteral("TRUE"), QStringLiteral("手机号存在")},
        {"reset of a registered number", true, QStringLiteral("false"), {}},
        {"reset of an unknown number", true, QStringLiteral("true"), QStringLiteral("手机号不存在")},
        {"reset of an unknown number, JSON true", true, true, QStringLiteral("手机号不存在")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Counts start from zero in each case, so the expected numbers below do not depend on the
        // cases before.
        server->clearRequests();
        checkReplies(c.code);
        RegisterPhoneViewController *phone = phoneStep(c.reset);
        ASSERT_TRUE(phone);
        // View type 1 is the reset and 0 the registration. The phone step hands its type on to the
        // code step, where it is checked again.
        EXPECT_EQ(phone->viewType(), c.reset ? 1u : 0u);
        phone->findChild<QLineEdit *>("txtPhone")->setText(QStringLiteral("13900139000"));
        next(phone);
        WAIT_FOR(server->countOf(rest(kCheck)) == 1);
        if (c.tip.isEmpty()) {
            auto *code = waitFor<RegisterCodeViewController>();
            ASSERT_TRUE(code);
            EXPECT_EQ(code->viewType(), c.reset ? 1u : 0u);
            EXPECT_TRUE(waitUntil([this] { return server->countOf(rest(kSend)) == 1; }));
            // The code expires before the next case, which sends to the same number.
            WAIT_FOR(timer && timer->isActive());
            // From 0 to 60 makes 61 ticks; after 60 the countdown would still be running.
            for (int tick = 0; tick <= 60; ++tick)
                timer->tick();
        } else {
            WAIT_FOR(!bubbleTips(phone).isEmpty());
            // Gives a wrongly opened code step or a wrongly sent code the time to show up before
            // the checks below.
            drainEvents();
            EXPECT_EQ(bubbleTips(phone), QStringList{c.tip});
            EXPECT_EQ(topScreen(), phone);
            EXPECT_EQ(server->countOf(rest(kSend)), 0);
            // The number is in the record all the same.
            ASSERT_TRUE(phone->registerVo());
            EXPECT_EQ(phone->registerVo()->strPhoneNumber, "13900139000");
        }
    }
}

TEST_F(RegistrationTest, CountdownTitlesTickBySecondUntilTheResendComesBack)
{
    RegisterCodeViewController *code = codeStep(false);
    ASSERT_TRUE(code);
    // The countdown starts when the send is answered, not when the step opens, so there is no
    // active timer to tick before that.
    WAIT_FOR(timer && timer->isActive());
    EXPECT_EQ(bubbleTips(code), QStringList{"验证码已发送"});
    EXPECT_EQ(timer->interval(), 1000);
    Button *resend = code->resendButton();
    EXPECT_FALSE(resend->isEnabled());
    // The full 60 is shown before the first tick.
    EXPECT_EQ(resend->title(Button::Disabled), "60秒后 重新发送验证码");

    QStringList titles;
    // The first tick repeats 60, so after tick n the title reads 61 - n: tick 2 gives 59 and tick
    // 60 gives 1. It therefore takes a 61st tick to switch the button on.
    for (int tick = 1; tick <= 60; ++tick) {
        timer->tick();
        titles << resend->title(Button::Disabled);
        ASSERT_FALSE(resend->isEnabled()) << "tick " << tick;
    }
    EXPECT_EQ(titles.at(0), "60秒后 重新发送验证码");
    EXPECT_EQ(titles.at(1), "59秒后 重新发送验证码");
    EXPECT_EQ(titles.at(59), "1秒后 重新发送验证码");

    timer->tick(); // the 61st
    EXPECT_TRUE(resend->isEnabled());
    EXPECT_EQ(resend->title(), "重新发送验证码");
    // Either end is accepted: the timer may be stopped or already deleted.
    EXPECT_TRUE(timer.isNull() || !timer->isActive());
}

TEST_F(RegistrationTest, ResendStartsTheCountdownEvenWhenTheSendFails)
{
    RegisterCodeViewController *code = codeStep(false);
    ASSERT_TRUE(code);
    WAIT_FOR(timer && timer->isActive());
    for (int tick = 0; tick < 61; ++tick)
        timer->tick();
    ASSERT_TRUE(code->resendButton()->isEnabled());

    // Status 201 with a "msg" is how the fake server refuses a request; the screen shows the text
    // as an alert.
    server->on(QStringLiteral("GET"), rest(kSend),
               FakeServer::Reply::json(QJsonObject{{"msg", "发送太频繁"}}, 201));
    code->resendButton()->click();
    // Checked right after the click and before the failure arrives: the button does not wait for
    // the answer to go off and show 60.
    EXPECT_FALSE(code->resendButton()->isEnabled());
    EXPECT_EQ(code->resendButton()->title(Button::Disabled), "60秒后 重新发送验证码");
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(takeAlerts(), QStringList{"发送太频繁"});
    // The failed send leaves the countdown running, so the user still has to wait before trying
    // again.
    EXPECT_TRUE(timer && timer->isActive());
    // One send from opening the step and one from the click.
    EXPECT_EQ(server->countOf(rest(kSend)), 2);
}

TEST_F(RegistrationTest, NoResendWhileTheFirstCodeIsOut)
{
    // The hold has to be set before the step opens, as opening it is what sends the code.
    server->holdNext(QStringLiteral("GET"), rest(kSend));
    RegisterCodeViewController *code = codeStep(false);
    ASSERT_TRUE(code);
    WAIT_FOR(server->countOf(rest(kSend)) == 1);
    // Makes sure the reply is really held; had it come back already, the click below would test
    // the countdown and not the pending send.
    ASSERT_EQ(answered(rest(kSend)), 0);
    EXPECT_FALSE(code->resendButton()->isEnabled());
    // A click on the disabled button must not reach the server; the count at the end, still 1,
    // shows that it did not.
    code->resendButton()->click();
    ASSERT_TRUE(server->releaseWhenWaiting());
    // The answer starts the countdown, which keeps it off.
    WAIT_FOR(timer && timer->isActive());
    EXPECT_FALSE(code->resendButton()->isEnabled());
    EXPECT_EQ(server->countOf(rest(kSend)), 1);
}

// The code step left for the phone step and opened again on the same number:
// no second code while the first is out or still valid, one once it expired.
TEST_F(RegistrationTest, AReopenedCodeStepSendsOnlyOnceTheLastCodeExpired)
{
    struct Case
    {
        const char *name;
        bool held; // the first send still out when the step opens again
        int ticks; // seconds counted before the step is left
        int sends; // codes sent once the step is open again
    };
    // With 30 ticks the code is still valid and with the send held it is still out, so reopening
    // adds no send. After 61 ticks it has expired and reopening sends the second one.
    const Case cases[] = {
        {"counting", false, 30, 1},
        {"first send out", true, 0, 1},
        {"expired", false, 61, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        // A base to compare with, since earlier cases have had answers of their own; the held case
        // later shows that none was added.
        const int answersAtStart = answered(rest(kSend));
        // Held while the step is left and opened again.
        if (c.held)
            server->holdNext(QStringLiteral("GET"), rest(kSend));
        RegisterCodeViewController *code = codeStep(false);
        ASSERT_TRUE(code);
        WAIT_FOR(server->countOf(rest(kSend)) == 1);
        if (!c.held) {
            WAIT_FOR(timer && timer->isActive());
            for (int tick = 0; tick < c.ticks; ++tick)
                timer->tick();
        }
        ASSERT_TRUE(code->navigationController()->popViewController(false));
        RegisterPhoneViewController *phone = waitFor<RegisterPhoneViewController>();
        ASSERT_TRUE(phone);
        const int answersBefore = answered(rest(kSend));
        // The phone step still holds the number and the lookup reply is still scripted, so one
        // click leads back to the code step for the same number.
        next(phone);
        auto *again = waitFor<RegisterCodeViewController>();
        // It has to be a new screen. What it shows of the countdown then cannot come from the
        // state of the one that was left.
        ASSERT_TRUE(again && again != code);
        if (c.held) {
            ASSERT_EQ(answersBefore, answersAtStart)
                << "the first send came back before the step was opened again";
            EXPECT_FALSE(again->resendButton()->isEnabled());
            ASSERT_TRUE(server->releaseWhenWaiting());
        }
        // Waits until no request is under way as well, so that a surplus send has been counted
        // before the number is checked.
        WAIT_FOR(server->countOf(rest(kSend)) == c.sends && nothingInFlight());
        WAIT_FOR(timer && timer->isActive());
        EXPECT_EQ(server->countOf(rest(kSend)), c.sends);
        EXPECT_FALSE(again->resendButton()->isEnabled());
        // The first tick repeats 60, hence ticks - 1: after 30 ticks 31 seconds are left, and with
        // none counted max() keeps it at 60. After expiry the new send starts again at 60.
        const QString left =
            c.sends == 1 ? QString::number(60 - std::max(c.ticks - 1, 0)) : QStringLiteral("60");
        EXPECT_EQ(again->resendButton()->title(Button::Disabled), left + "秒后 重新发送验证码");
        takeAlerts();
        // The code expires before the next case.
        for (int tick = 0; tick <= 60; ++tick)
            timer->tick();
        ASSERT_TRUE(again->resendButton()->isEnabled());
    }
}

TEST_F(RegistrationTest, TheCodeSentIsWhatTheFieldHolds)
{
    RegisterCodeViewController *code = codeStep(false);
    ASSERT_TRUE(code);
    // Renders the boxes as one string with "_" for an empty one, so that a digit in the wrong box
    // shows up as well as a missing one.
    const auto boxes = [code] {
        QString shown;
        for (QLabel *box : code->boxes())
            shown += box->text().isEmpty() ? QStringLiteral("_") : box->text();
        return shown;
    };

    // A paste fills every box.
    code->codeField()->insert(QStringLiteral("654321"));
    EXPECT_EQ(boxes(), "654321");
    EXPECT_TRUE(code->commitBar()->btnRight->isEnabled());
    // A seventh character is refused.
    QTest::keyClick(code->codeField(), Qt::Key_9);
    EXPECT_EQ(code->codeField()->text(), "654321");
    // Deleting the last empties the sixth box and disables "下一步".
    QTest::keyClick(code->codeField(), Qt::Key_Backspace);
    EXPECT_EQ(boxes(), "65432_");
    EXPECT_FALSE(code->commitBar()->btnRight->isEnabled());
    // An edit in the middle moves what follows.
    code->codeField()->setCursorPosition(0);
    QTest::keyClick(code->codeField(), Qt::Key_7);
    EXPECT_EQ(boxes(), "765432");

    next(code);
    WAIT_FOR(server->countOf(rest(kValidate)) == 1);
    // The request carries the text as edited, not the code that was pasted first.
    EXPECT_EQ(server->requestsTo(rest(kValidate)).at(0).json.toObject().value("validateCode"), "765432");
}

TEST_F(RegistrationTest, AcceptedRegistrationWithARefusedLoginRetriesOnlyTheLogin)
{
    // Registration keeps its accepting reply from SetUp; the login alone is refused.
    server->on(QStringLiteral("POST"), rest(kLogin),
               FakeServer::Reply::json(QJsonObject{{"msg", "账号审核中"}}, 201));
    auto *password = afterCodeStep<RegisterPwdViewController>(false);
    ASSERT_TRUE(password);
    password->findChild<QLineEdit *>("txtPwd")->setText(QStringLiteral("pw"));

    // The first click registers and then logs in; the second logs in only. So the register count
    // stays at 1 while the login count equals the attempt. Registering the same number again is
    // what this prevents.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        next(password);
        WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
        EXPECT_EQ(takeAlerts(), QStringList{"账号审核中"});
        EXPECT_EQ(server->countOf(rest(kRegister), "POST"), 1);
        EXPECT_EQ(server->countOf(rest(kLogin)), attempt);
        EXPECT_EQ(topScreen(), password);
    }
    EXPECT_TRUE(password->isRegistered());
}

// The login that follows an accepted registration is the step's send too:
// a second click meanwhile starts no second sign-in.
TEST_F(RegistrationTest, TheLoginAfterTheRegistrationTakesNoSecondClick)
{
    // The reply is held until the test releases it, which keeps the login pending long enough to
    // click into it.
    server->on(
        QStringLiteral("POST"), rest(kLogin),
        FakeServer::Reply(FakeServer::Reply::json(QJsonObject{{"msg", "账号审核中"}}, 201)).untilReleased());
    auto *password = afterCodeStep<RegisterPwdViewController>(false);
    ASSERT_TRUE(password);
    password->findChild<QLineEdit *>("txtPwd")->setText(QStringLiteral("pw"));
    next(password);
    // Once the registration is answered and noted by the step, the request still pending is the
    // login, and the disabled button below is due to that one.
    WAIT_FOR(answered(rest(kRegister)) == 1 && password->isRegistered());
    drainEvents();
    EXPECT_FALSE(password->commitBar()->btnRight->isEnabled());
    password->commitBar()->btnRight->click();
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(takeAlerts(), QStringList{"账号审核中"});
    // Counted after the held reply has come back and its alert has been shown, so a second sign-in
    // started by the click would appear here.
    EXPECT_EQ(server->countOf(rest(kLogin)), 1);
    EXPECT_TRUE(password->commitBar()->btnRight->isEnabled()) << "a refused login may be tried again";
}

TEST_F(RegistrationTest, RefusedRegistrationStaysOnThePasswordStep)
{
    // The refusal comes from the registration itself, so the login that would follow it must not
    // be sent.
    server->on(QStringLiteral("POST"), rest(kRegister),
               FakeServer::Reply::json(QJsonObject{{"msg", "验证码已过期"}}, 201));
    auto *password = afterCodeStep<RegisterPwdViewController>(false);
    ASSERT_TRUE(password);
    password->findChild<QLineEdit *>("txtPwd")->setText(QStringLiteral("pw"));
    next(password);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(takeAlerts(), QStringList{"验证码已过期"});
    EXPECT_EQ(server->countOf(rest(kLogin)), 0);
    EXPECT_EQ(password->findChild<QLineEdit *>("txtPwd")->text(), "pw");
    // The flag stays false, unlike after an accepted registration with a refused login.
    EXPECT_FALSE(password->isRegistered());
}

// The last step's write held by the server: its button stays off, a second
// tap sends nothing, and so it is on the same step left and opened again
// from the code step while the write is out; the answer, told once, puts it
// back on.
TEST_F(RegistrationTest, AStepsButtonStaysOffWhileItsWriteIsOut)
{
    struct Case
    {
        const char *name;
        bool reset;
        QString write;
        QStringList fields;
        LeftWritesTold::Told told;
    };
    // The last member is what must have been told about the write whose step was left: success and
    // its message, one time. The reset has two password fields to fill, the registration one.
    const Case cases[] = {
        {"registration", false, kRegister, {"txtPwd"}, {{true, "注册成功"}}},
        {"password reset", true, kReset, {"txtNewPwd", "txtAgainPwd"}, {{true, "找回密码成功"}}},
    };
    // The registration case ends with a sign-in, which has to succeed to reach the home screen.
    scriptAcceptedLogin();
    LeftWritesTold left;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        left.told.clear();
        // The two branches yield different pointer types; casting one to the shared base lets the
        // conditional convert the other.
        LoginStepViewController *step =
            c.reset ? static_cast<LoginStepViewController *>(afterCodeStep<ResetPwdViewController>(true))
                    : afterCodeStep<RegisterPwdViewController>(false);
        ASSERT_TRUE(step);
        // Both reset fields get the same text, as different ones would be refused before a write
        // is sent.
        const auto fill = [&c](LoginStepViewController *screen) {
            for (const QString &field : c.fields)
                screen->findChild<QLineEdit *>(field)->setText(QStringLiteral("pw"));
        };
        fill(step);
        // Held while the step is left and opened again.
        server->holdNext(QStringLiteral("POST"), rest(c.write));
        next(step);
        EXPECT_FALSE(step->commitBar()->btnRight->isEnabled());
        // A tap on the step that started the write; the one POST counted at the end covers this
        // tap and the one on the reopened step.
        step->commitBar()->btnRight->click();

        // Back to the code step, and on to the step again.
        ASSERT_TRUE(step->navigationController()->popViewController(false));
        auto *code = waitFor<RegisterCodeViewController>();
        ASSERT_TRUE(code);
        // The code was already validated on the way here, so the wait below looks for one request
        // more than this count.
        const int validations = server->countOf(rest(kValidate));
        next(code);
        // waitFor cannot serve here because the type of the step depends on the case. The code
        // step is a LoginStepViewController too and has to be excluded by its pointer.
        ASSERT_TRUE(waitUntil([&] {
            auto *top = qobject_cast<LoginStepViewController *>(topScreen());
            return top && top != code && server->countOf(rest(kValidate)) == validations + 1;
        }));
        auto *again = qobject_cast<LoginStepViewController *>(topScreen());
        // Filled again, so that a disabled button can only be due to the pending write and not to
        // empty fields.
        fill(again);
        ASSERT_EQ(answered(rest(c.write)), 0) << "the write came back before the step was opened again";
        EXPECT_FALSE(again->commitBar()->btnRight->isEnabled());
        again->commitBar()->btnRight->click();
        ASSERT_TRUE(server->releaseWhenWaiting());

        // The old step sent the write, yet its answer has to switch on the button of the new one.
        WAIT_FOR(again->commitBar()->btnRight->isEnabled());
        EXPECT_EQ(left.told, c.told);
        EXPECT_EQ(server->countOf(rest(c.write), "POST"), 1);
        if (!c.reset) {
            // The registration went through while its step was gone: "完成"
            // on the step opened again only logs in.
            next(again);
            WAIT_FOR(qobject_cast<HomePlaceholderViewController *>(topScreen()));
            EXPECT_EQ(server->countOf(rest(kRegister), "POST"), 1);
        }
        // Clears the alerts so that none is left over for the next case.
        takeAlerts();
    }
}

TEST_F(RegistrationTest, CompanyStepFollowsThePickedRow)
{
    checkReplies(QStringLiteral("true"));
    FirstStartViewController *first = start();
    first->registerButton()->click();
    auto *name = waitFor<RegisterNameViewController>();
    ASSERT_TRUE(name);
    // One character is enough for the name; the check mark and the button follow the field in both
    // directions.
    name->findChild<QLineEdit *>("txtName")->setText(QStringLiteral("林"));
    EXPECT_TRUE(name->findChild<RegisterCheckMark *>()->isShown());
    name->findChild<QLineEdit *>("txtName")->clear();
    EXPECT_FALSE(name->findChild<RegisterCheckMark *>()->isShown());
    EXPECT_FALSE(name->commitBar()->btnRight->isEnabled());
    name->findChild<QLineEdit *>("txtName")->setText(QStringLiteral("林"));
    next(name);
    auto *company = waitFor<RegisterCompanyViewController>();
    ASSERT_TRUE(company);
    WAIT_FOR(company->numberOfRowsInComponent(nullptr, 0) == 3);
    // The step's own row count is 3 already; the picker has to agree, which shows that it was
    // reloaded after the departments came.
    EXPECT_EQ(company->departmentPicker()->numberOfRowsInComponent(0), 3);
    // The list is there but nothing has been chosen, so the button stays off.
    EXPECT_FALSE(company->commitBar()->btnRight->isEnabled());
    // The bar at the window's foot as on the name step, the picker above it.
    const auto bottomOf = [](QWidget *w) { return w->mapTo(w->window(), QPoint(0, w->height())).y(); };
    EXPECT_EQ(bottomOf(company->commitBar()), bottomOf(name->commitBar()));
    // The picker may reach at most one pixel below the top of the bar.
    EXPECT_LE(bottomOf(company->departmentPicker()),
              company->commitBar()->mapTo(company->window(), QPoint()).y() + 1);

    // Row 1 is the first department because of the blank row above it.
    company->didSelectRow(company->departmentPicker(), 1, 0);
    EXPECT_EQ(company->findChild<QLineEdit *>("txtCompany")->text(), "青禾科技");
    EXPECT_TRUE(company->commitBar()->btnRight->isEnabled());
    // Going back to the blank row takes the choice away: the field is emptied and the button goes
    // off.
    company->didSelectRow(company->departmentPicker(), 0, 0);
    EXPECT_TRUE(company->findChild<QLineEdit *>("txtCompany")->text().isEmpty());
    EXPECT_FALSE(company->commitBar()->btnRight->isEnabled());
}

// A company chosen, a step back to the name and forward again: the company
// step comes back as it was left, and the registration carries the company;
// a number typed on the phone step is still there after a step back to the
// company and forward again.
TEST_F(RegistrationTest, AStepBackAndForwardKeepsTheCompanyAndThePhone)
{
    checkReplies(QStringLiteral("true"));
    FirstStartViewController *first = start();
    first->registerButton()->click();
    auto *name = waitFor<RegisterNameViewController>();
    ASSERT_TRUE(name);
    QTest::keyClicks(name->findChild<QLineEdit *>("txtName"), QStringLiteral("Lin"));
    next(name);
    auto *company = waitFor<RegisterCompanyViewController>();
    ASSERT_TRUE(company);
    WAIT_FOR(company->numberOfRowsInComponent(nullptr, 0) == 3);
    // The picker is moved as well as the delegate told, because its own position is checked after
    // the return.
    company->departmentPicker()->selectRow(2, 0);
    company->didSelectRow(company->departmentPicker(), 2, 0);
    ASSERT_EQ(company->findChild<QLineEdit *>("txtCompany")->text(), "青禾贸易");

    // Escape on the window is the way back used here, instead of popping the controller directly.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    // The name step is the same object as before, so its text was simply kept.
    ASSERT_EQ(waitFor<RegisterNameViewController>(), name);
    EXPECT_EQ(name->findChild<QLineEdit *>("txtName")->text(), "Lin");
    next(name);
    company = waitFor<RegisterCompanyViewController>();
    ASSERT_TRUE(company);
    EXPECT_EQ(company->findChild<QLineEdit *>("txtCompany")->text(), "青禾贸易");
    // The field and the picker both have to show the company; a picker back on row 0 would
    // contradict the text.
    EXPECT_EQ(company->departmentPicker()->selectedRowInComponent(0), 2);
    ASSERT_TRUE(company->commitBar()->btnRight->isEnabled());
    next(company);
    auto *phone = waitFor<RegisterPhoneViewController>();
    ASSERT_TRUE(phone);
    // Row 2 stands for the department with id 12, kept as a string. Both values were entered
    // before the step back and must still be in the record afterwards.
    EXPECT_EQ(phone->registerVo()->strDepartmentId, "12");
    EXPECT_EQ(phone->registerVo()->strRealName, "Lin");

    // The number is left unfinished and not submitted, so it can be kept by nothing but the phone
    // step itself.
    QTest::keyClicks(phone->findChild<QLineEdit *>("txtPhone"), QStringLiteral("139"));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_EQ(waitFor<RegisterCompanyViewController>(), company);
    next(company);
    ASSERT_EQ(waitFor<RegisterPhoneViewController>(), phone);
    EXPECT_EQ(phone->findChild<QLineEdit *>("txtPhone")->text(), "139");
}

// The reset's number typed, the reset left for the login screen and opened
// again: the number is still there.
TEST_F(RegistrationTest, TheResetKeepsItsNumberWhenOpenedAgain)
{
    FirstStartViewController *first = start();
    first->loginButton()->click();
    drainEvents();
    auto *login = waitFor<LoginViewController>();
    ASSERT_TRUE(login);
    login->commitBar()->btnLeft->click();
    auto *phone = waitFor<RegisterPhoneViewController>();
    ASSERT_TRUE(phone);
    // No lookup reply is scripted, since the number is typed but not sent.
    QTest::keyClicks(phone->findChild<QLineEdit *>("txtPhone"), QStringLiteral("139"));
    QTest::keyClick(window.get(), Qt::Key_Escape);
    ASSERT_EQ(waitFor<LoginViewController>(), login);
    login->commitBar()->btnLeft->click();
    // Opening the reset again must bring back the same phone step and not a fresh one with an
    // empty field.
    ASSERT_EQ(waitFor<RegisterPhoneViewController>(), phone);
    EXPECT_EQ(phone->findChild<QLineEdit *>("txtPhone")->text(), "139");
}

TEST_F(RegistrationTest, ResetChecksThePasswordsThenReturnsToTheLoginScreen)
{
    auto *reset = afterCodeStep<ResetPwdViewController>(true);
    ASSERT_TRUE(reset);
    EXPECT_FALSE(reset->commitBar()->btnRight->isEnabled());

    // The two differ in case alone, which must count as different. The filled fields switch the
    // button on; the comparison comes with the click and stops the request.
    reset->findChild<QLineEdit *>("txtNewPwd")->setText(QStringLiteral("Abc"));
    reset->findChild<QLineEdit *>("txtAgainPwd")->setText(QStringLiteral("abc"));
    next(reset);
    EXPECT_EQ(takeAlerts(), QStringList{"重置密码与重复密码不一致"});
    EXPECT_EQ(server->countOf(rest(kReset)), 0);

    reset->findChild<QLineEdit *>("txtAgainPwd")->setText(QStringLiteral("Abc"));
    next(reset);
    // The reset ends on the login screen, where the user signs in with the new password.
    WAIT_FOR(qobject_cast<LoginViewController *>(topScreen()));
    EXPECT_EQ(takeAlerts(), QStringList{"找回密码成功"});
    // The whole body is compared: the number typed on the phone step, the new password once, and
    // the code from the code step.
    EXPECT_EQ(
        server->requestsTo(rest(kReset)).at(0).json.toObject(),
        (QJsonObject{{"loginName", "13900139000"}, {"plainPassword", "Abc"}, {"validateCode", "123456"}}));
    EXPECT_EQ(server->countOf(rest(kLogin)), 0) << "the reset does not log in";
}

TEST_F(RegistrationTest, ResetReplacesTheRememberedPasswordOfThatAccount)
{
    // Remembering a user and reading the password back both go through the secret store, so the
    // test cannot run without it.
    if (!hasSecretService())
        GTEST_SKIP() << "needs the secret service of scripts/secret-session";
    struct Case
    {
        const char *name;
        QString account;
        qint32 remember;
        QString expected;
    };
    const Case cases[] = {
        {"same account", QStringLiteral("13900139000"), 1, QStringLiteral("new")},
        {"another account", QStringLiteral("other"), 1, QStringLiteral("old")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LoginUserVo vo;
        // The password is stored under the user id, while the reset knows the account alone. The
        // replacement has to get from the account to id "77".
        vo.strUserID = QStringLiteral("77");
        vo.strUserAccount = c.account;
        vo.strPwd = QStringLiteral("old");
        vo.nIsRemember = c.remember;
        remember(vo);
        bool saved = false;
        const bool replaced = LoginUserDao().replaceRememberedPassword(
            QStringLiteral("13900139000"), QStringLiteral("new"), [&saved](bool) { saved = true; });
        // The callback is waited for only if the call says that it replaces the password; for
        // another account the old one has to be found untouched.
        if (replaced) {
            WAIT_FOR(saved);
        }
        EXPECT_EQ(storedPassword(QStringLiteral("77")), c.expected);
    }
}

} // namespace
