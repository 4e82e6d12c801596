// The password change, the privacy switches and the meeting sign-in
// without their screens.
#include "SettingsScreenTest.h"

#include "core/CommonSession.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderQRCode.h"
#include "settings/menu/DiscoveryModel.h"
#include "settings/options/EditPasswordModel.h"
#include "settings/options/PrivacySettingModel.h"

#include <QSignalSpy>

#include <optional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Adds nothing to the screen fixture. It borrows the fake server, the login and the waiting
// helpers for tests that work on the models alone.
class SettingsModelsTest : public SettingsScreenTest
{};

const QString kPassword = QStringLiteral("mobile/account/user/updateSelfPasswd");

// The first three cases stop at a check inside the model, the fourth is refused by the server, and
// only the last replaces the stored password.
TEST_F(SettingsModelsTest, APasswordChangeIsCheckedSentAndKept)
{
    const struct
    {
        const char *current, *newPwd, *confirm;
        // The reply when the change is sent; none when a check refuses it.
        std::optional<Reply> reply;
        // The tip; "*" for the server's failure, whatever its text.
        const char *tip;
        // What the session holds as the password once the case is over.
        const char *passwordAfter;
    } cases[] = {
        {"", "a", "a", std::nullopt, "当前密码不能为空", "old"},
        {"wrong", "a", "a", std::nullopt, "当前密码不正确", "old"},
        {"old", "a", "b", std::nullopt, "新密码与确认密码不一致", "old"},
        {"old", "new1", "new1", Reply::json(QJsonObject{{"msg", "服务器忙"}}, 500), "*", "old"},
        {"old", "new1", "new1", Reply::json(QJsonObject{}), nullptr, "new1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tip ? c.tip : "changed");
        // Logging in again for each case puts "old" back, whatever the case before it left behind.
        logIn("13900000000", "old");
        if (c.reply)
            server->on("POST", rest(kPassword), *c.reply);
        // Requests add up over the cases, so the count is compared with its value before the
        // change: one more when a reply is set, none when a check refuses.
        const int before = server->countOf(rest(kPassword));
        EditPasswordModel model;
        QSignalSpy tips(&model, &EditPasswordModel::tipRequested);
        QSignalSpy changed(&model, &EditPasswordModel::changed);
        model.change(c.current, c.newPwd, c.confirm);
        // A change that passes the checks is busy as soon as change() returns, and a refused one
        // is not. Having a reply therefore also gives the expected busy state.
        EXPECT_EQ(model.isBusy(), bool(c.reply));
        WAIT_FOR(!model.isBusy());
        EXPECT_EQ(server->countOf(rest(kPassword)), before + (c.reply ? 1 : 0));
        EXPECT_EQ(tips.count(), c.tip ? 1 : 0);
        // The null tip is ruled out before it is turned into bytes, and an empty spy before
        // first() is called on it.
        if (c.tip && !tips.isEmpty() && QByteArray(c.tip) != "*")
            EXPECT_EQ(tips.first().first().toString(), QString::fromUtf8(c.tip));
        EXPECT_EQ(changed.count(), c.tip ? 0 : 1);
        EXPECT_EQ(Common::getUserPwd(), QString::fromUtf8(c.passwordAfter));
    }
}

// Only emptiness counts here: "b" and "c" differ and still pass, because the comparison is left to
// change().
TEST(EditPassword, DoneIsOnOnlyWithAllThreeFields)
{
    EXPECT_TRUE(EditPasswordModel::canSubmit("a", "b", "c"));
    EXPECT_FALSE(EditPasswordModel::canSubmit("", "b", "c"));
    EXPECT_FALSE(EditPasswordModel::canSubmit("a", "", "c"));
    EXPECT_FALSE(EditPasswordModel::canSubmit("a", "b", ""));
}

TEST_F(SettingsModelsTest, APrivacySwitchKeepsItsValueOnlyWhenSaved)
{
    const QString path = QStringLiteral("mobile/webUser/update");
    // The replies are used in order, so the first change fails and the second is saved.
    server->on("POST", rest(path),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "保存失败"}}, 500), Reply::json(QJsonObject{})});
    logIn("13900000000", "pwd");
    PrivacySettingModel model;
    model.load();
    EXPECT_FALSE(model.viewPhone());
    auto row = std::make_shared<MenuVo>();
    row->strID = QStringLiteral("viewPhone");
    QSignalSpy reverted(&model, &PrivacySettingModel::reverted);
    QSignalSpy tips(&model, &PrivacySettingModel::tipRequested);

    model.change(row, true);
    WAIT_FOR(!model.isBusy());
    // A failed save emits one revert, for a screen to turn its switch back, and one tip. Both the
    // model and the row keep the old value.
    EXPECT_EQ(reverted.count(), 1);
    EXPECT_EQ(tips.count(), 1);
    EXPECT_FALSE(model.viewPhone());
    EXPECT_FALSE(row->bBoolValue);

    model.change(row, true);
    WAIT_FOR(!model.isBusy());
    // The body holds the user's id and the one changed key, with the switch sent as the number 1
    // and not as true.
    EXPECT_EQ(server->requestsTo(rest(path)).last().json.toObject(),
              (QJsonObject{{"id", "1234"}, {"viewPhone", 1}}));
    // The spy still holds the revert from the failed change, so a count of 1 means the saved
    // change added none.
    EXPECT_EQ(reverted.count(), 1);
    EXPECT_TRUE(model.viewPhone());
    EXPECT_TRUE(Common::getCurrentUserVo()->bViewPhone);
    EXPECT_TRUE(row->bBoolValue);
}

TEST_F(SettingsModelsTest, APrivacyScreenOpenedWhileAChangeTravelsShowsTheValueItIsMaking)
{
    const QString path = QStringLiteral("mobile/webUser/update");
    logIn("13900000000", "pwd");
    for (const bool success : {true, false}) {
        SCOPED_TRACE(success ? "taken" : "refused");
        // Both rounds start with the phone number shown and ask to hide it, so the value on its
        // way (false) can be told from the stored one (true).
        Common::getCurrentUserVo()->bViewPhone = true;
        server->on(
            "POST", rest(path),
            Reply(success ? Reply::json(QJsonObject{}) : Reply::json(QJsonObject{{"msg", "保存失败"}}, 500))
                .untilReleased());
        auto first = std::make_unique<PrivacySettingModel>();
        first->load();
        auto row = std::make_shared<MenuVo>();
        row->strID = QStringLiteral("viewPhone");
        first->change(row, false);
        WAIT_FOR(server->countOf(rest(path)) == 1);
        // Destroying the model does not withdraw its change: the answer still reaches the session
        // and the model opened next.
        first.reset(); // its screen left
        PrivacySettingModel again;
        again.load();
        QSignalSpy changed(&again, &PrivacySettingModel::switchesChanged);
        EXPECT_FALSE(again.viewPhone()) << "the value on its way";
        EXPECT_TRUE(again.viewFavorite() == Common::getCurrentUserVo()->bViewFavorite)
            << "the other as stored";
        ASSERT_TRUE(server->releaseWhenWaiting());
        WAIT_FOR(changed.count() == 1);
        // A taken change leaves false. A refused one brings back true, in the new model as well as
        // in the session.
        EXPECT_EQ(again.viewPhone(), !success) << "what the server keeps";
        EXPECT_EQ(Common::getCurrentUserVo()->bViewPhone, !success);
        // The next round waits for a count of exactly 1, so the requests of this one must be gone.
        server->clearRequests();
    }
}

TEST_F(SettingsModelsTest, AMeetingSignInTellsItsOutcome)
{
    const QString code = QStringLiteral("mobile/meeting/sign/42");
    server->on(
        "GET", rest(code),
        QList<Reply>{Reply::json(QJsonObject{}), Reply::json(QJsonObject{{"msg", "会议已结束"}}, 500)});
    const struct
    {
        QString code;
        // The tip; empty for the server's failure, whatever its text.
        QString tip;
    } cases[] = {
        {code, DiscoveryModel::kSignedInMessage},
        {code, QString()},
        {QStringLiteral("../x"), QString::fromUtf16(ServerProvider::kInvalidSignInCode)},
    };
    DiscoveryModel model;
    QSignalSpy tips(&model, &DiscoveryModel::tipRequested);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        // Clearing makes first() below the tip of this case and not of the one before.
        tips.clear();
        model.signInWithCode(c.code);
        // Both conditions are awaited, so the test does not depend on whether the tip or the end
        // of the busy state comes first.
        WAIT_FOR(!model.isBusy() && !tips.isEmpty());
        const QString told = tips.first().first().toString();
        // The failure's wording is left open; it just must not be the message for a successful
        // sign-in.
        if (c.tip.isEmpty())
            EXPECT_NE(told, DiscoveryModel::kSignedInMessage);
        else
            EXPECT_EQ(told, c.tip);
    }
    EXPECT_EQ(server->countOf(rest(code)), 2) << "a text that is no sign-in path sends nothing";
}

} // namespace
