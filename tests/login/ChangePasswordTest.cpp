// The one-screen password find-back.
#include "LoginRoadTest.h"

#include "login/password/ChangePasswordViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "ui/screens/CommonNavigationController.h"

#include <QLineEdit>

using namespace kerav;
using namespace kerav::test;

namespace {

const QString kSend = QStringLiteral("register/validateCode");
const QString kReset = QStringLiteral("register/resetpw");

class ChangePasswordTest : public LoginRoadTest
{
protected:
    ChangePasswordViewController *open()
    {
        window = std::make_unique<PhoneWindow>();
        auto *root = new ViewController;
        auto *navigation = new CommonNavigationController(root);
        window->setRootViewController(navigation);
        window->show();
        auto *screen = new ChangePasswordViewController;
        navigation->pushViewController(screen, false);
        drainEvents();
        return screen;
    }
    static void fill(ChangePasswordViewController *s, const QString &phone, const QString &code,
                     const QString &pwd, const QString &again)
    {
        s->findChild<QLineEdit *>("txtPhoneNum")->setText(phone);
        s->findChild<QLineEdit *>("txtIdentifyingCode")->setText(code);
        s->findChild<QLineEdit *>("txtPwd")->setText(pwd);
        s->findChild<QLineEdit *>("txtRepeatPwd")->setText(again);
    }
};

TEST_F(ChangePasswordTest, ChecksRunInOrderAndNeverReachTheServer)
{
    struct Case
    {
        QString phone, code, pwd, again, message;
    };
    const Case cases[] = {
        {"", "", "", "", "请输入手机号码"},
        {"139", "", "a", "a", "请输入验证码"},
        {"139", "1", "", "a", "请输入重置密码"},
        {"139", "1", "a", "", "请输入重复密码"},
        {"139", "1", "Abc", "abc", "重置密码与重复密码不一致"},
    };
    ChangePasswordViewController *screen = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        fill(screen, c.phone, c.code, c.pwd, c.again);
        screen->findChild<Button *>("btnChangePwd")->click();
        EXPECT_EQ(takeAlerts(), QStringList{c.message});
    }
    screen->findChild<QLineEdit *>("txtPhoneNum")->clear();
    screen->findChild<Button *>("btnCode")->click();
    EXPECT_EQ(takeAlerts(), QStringList{"请输入手机号码"});
    drainEvents();
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(ChangePasswordTest, EveryTapSendsACodeAndOnlyAFailureIsShown)
{
    server->on(QStringLiteral("GET"), rest(kSend),
               QList<FakeServer::Reply>{FakeServer::Reply::json(QJsonObject{}),
                                        FakeServer::Reply::json(QJsonObject{{"msg", "发送失败"}}, 201)});
    ChangePasswordViewController *screen = open();
    screen->findChild<QLineEdit *>("txtPhoneNum")->setText(QStringLiteral(" 139 "));
    screen->findChild<Button *>("btnCode")->click();
    WAIT_FOR(answered(rest(kSend)) == 1);
    EXPECT_TRUE(takeAlerts().isEmpty());
    screen->findChild<Button *>("btnCode")->click();
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(takeAlerts(), QStringList{"发送失败"});
    EXPECT_EQ(server->requestsTo(rest(kSend)).at(0).query.queryItemValue("phoneNumber"), " 139 ");
}

TEST_F(ChangePasswordTest, SuccessfulResetGoesBackOneStep)
{
    server->on(QStringLiteral("POST"), rest(kReset), FakeServer::Reply::json(QJsonObject{}));
    ChangePasswordViewController *screen = open();
    QPointer<ChangePasswordViewController> alive(screen);
    fill(screen, "13900139000", "1234567", "Pw", "Pw");
    screen->findChild<Button *>("btnChangePwd")->click();
    WAIT_FOR(alive.isNull());
    EXPECT_EQ(takeAlerts(), QStringList{"找回密码成功"});
    EXPECT_EQ(
        server->requestsTo(rest(kReset)).at(0).json.toObject(),
        (QJsonObject{{"loginName", "13900139000"}, {"plainPassword", "Pw"}, {"validateCode", "1234567"}}));
}

TEST_F(ChangePasswordTest, TheResetButtonIsOffWhileTheResetIsOut)
{
    server->on(QStringLiteral("POST"), rest(kReset),
               FakeServer::Reply::json(QJsonObject{{"msg", "验证码错误"}}, 201).untilReleased());
    ChangePasswordViewController *screen = open();
    fill(screen, "13900139000", "1", "Pw", "Pw");
    auto *reset = screen->findChild<Button *>("btnChangePwd");
    reset->click();
    WAIT_FOR(server->countOf(rest(kReset)) == 1);
    ASSERT_EQ(answered(rest(kReset)), 0);
    EXPECT_FALSE(reset->isEnabled());
    reset->click();
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(takeAlerts(), QStringList{"验证码错误"});
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_EQ(server->countOf(rest(kReset)), 1);
}

} // namespace
