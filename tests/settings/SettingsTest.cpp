// The settings family: the menu with cache clearing and logout, the
// password change, the privacy and push switches, the shielded users and
// the skin choice.
#include "SettingsScreenTest.h"

#include "chat/conversation/ChatDrafts.h"
#include "core/CommonFile.h"
#include "core/CommonSession.h"
#include "core/CommonText.h"
#include "core/Notices.h"
#include "core/model/KeyValueVo.h"
#include "core/model/LoginUserVo.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "login/LoginModule.h"
#include "login/LoginUserDao.h"
#include "notify/NotifyVo.h"
#include "platform/DeviceInfo.h"
#include "platform/NotificationCenter.h"
#include "platform/SecretStore.h"
#include "platform/SystemSound.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "settings/options/AboutViewController.h"
#include "settings/options/AccountViewController.h"
#include "settings/options/EditPasswordModel.h"
#include "settings/options/EditPasswordViewController.h"
#include "settings/options/PrivacySettingViewController.h"
#include "settings/options/PushSettingCell.h"
#include "settings/options/PushSettingModel.h"
#include "settings/options/PushSettingViewController.h"
#include "settings/options/SettingViewCell.h"
#include "settings/options/SettingViewController.h"
#include "settings/options/SkinViewController.h"
#include "settings/options/UserShieldListCell.h"
#include "settings/options/UserShieldListViewController.h"
#include "support/LeftWritesTold.h"
#include "support/Pictures.h"
#include "support/ScreenTest.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/views/SwitchControl.h"

#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QUuid>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Runs the settings screens against the fake server. A test pushes a screen, works its rows,
// switches or buttons, waits for the answer or the alert, and then compares the server's record,
// the session and what the screen shows. The fixture adds counters for the exit and skin notices
// and a lookup for menu cells.
class SettingsTest : public SettingsScreenTest
{
protected:
    int exitPosts = 0;
    int skinPosts = 0;
    // Counting starts with this call, so a test has to make it before the action whose notices it
    // checks.
    void countPosts()
    {
        auto &center = NotificationCenter::defaultCenter();
        center.addObserver(Notices::kExitApp, home.get(), [this](const Notification &) { ++exitPosts; });
        center.addObserver(Notices::kRefreshSkin, home.get(), [this](const Notification &) { ++skinPosts; });
    }
    // The result is null when the row has no cell or a cell of another class.
    static SettingViewCell *settingCell(TableView *table, int section, int row)
    {
        return qobject_cast<SettingViewCell *>(table->cellForRow({section, row}));
    }
};

TEST_F(SettingsTest, ClearingTheCacheEmptiesTheImageCacheAndShowsZero)
{
    // A picture is loaded first so that the disk cache holds something; with an empty cache the
    // zero checked at the end would prove nothing.
    server->on("GET", "/pic.png", Reply::text(pngOf(Qt::red, 40), 200, "image/png"));
    bool loaded = false;
    ImageLoader::shared().load(home.get(), QUrl(server->baseUrl("pic.png")),
                               [&loaded](const QImage &) { loaded = true; });
    WAIT_FOR(loaded);
    ASSERT_GT(ImageLoader::shared().diskCacheSize(), 0);

    auto *screen = push(new SettingViewController);
    EXPECT_EQ(screen->title(), "设置");
    const auto clear = screen->rowWithID("clear");
    ASSERT_TRUE(clear);
    // The remark must be the formatted cache size, and the next check makes sure that this is not
    // the text for an empty cache.
    EXPECT_EQ(clear->strRemark, Common::getFileSizeFormatString(SettingViewController::cacheSize()));
    EXPECT_NE(clear->strRemark, "0 B");
    EXPECT_EQ(screen->rowWithID("about")->strRemark, "v" + Common::getAppVersion());

    // Cancelling changes nothing.
    screen->didSelectRow(screen->settingTable(), {3, 0});
    AlertView *sheet = openAlert();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "确定清除青禾圈本地的缓存数据？");
    // Button 0 cancels and button 1 confirms, here and in the logout question.
    sheet->dismissWithClickedButtonIndex(0, false);
    // Draining gives a clearing started by mistake the time to happen before the size is read.
    drainEvents();
    EXPECT_GT(ImageLoader::shared().diskCacheSize(), 0);

    screen->didSelectRow(screen->settingTable(), {3, 0});
    openAlert()->dismissWithClickedButtonIndex(1, false);
    drainEvents();
    EXPECT_EQ(ImageLoader::shared().diskCacheSize(), 0);
    // The row was fetched before the clearing, so this shows that it is updated in place. The
    // cell's label is checked next because it has to be refreshed as well.
    EXPECT_EQ(clear->strRemark, "0 B");
    EXPECT_EQ(settingCell(screen->settingTable(), 3, 0)->lblTip->text(), "0 B");
    EXPECT_EQ(bubbleTips(screen), QStringList{"清除成功"});
}

// This test stops at the exit notice; ConfirmedLogoutReachesTheLoginRoad follows it on to the
// server and the session.
TEST_F(SettingsTest, LogoutAsksThenLeavesAndPostsTheExitOnce)
{
    countPosts();
    auto *screen = push(new SettingViewController);
    screen->buttonAction();
    ASSERT_NE(openAlert(), nullptr);
    EXPECT_EQ(openAlert()->message(), "您确定要退出当前账号？");
    openAlert()->dismissWithClickedButtonIndex(0, false);
    drainEvents();
    // A cancelled logout leaves the screen in place and posts nothing.
    EXPECT_EQ(top(), screen);
    EXPECT_EQ(exitPosts, 0);

    screen->buttonAction();
    openAlert()->dismissWithClickedButtonIndex(1, false);
    drainEvents();
    EXPECT_NE(top(), screen);
    // The counter ran through both questions, so 1 means that only the confirmed one posted the
    // notice.
    EXPECT_EQ(exitPosts, 1);
}

TEST_F(SettingsTest, ConfirmedLogoutReachesTheLoginRoad)
{
    server->on("GET", rest("mobilelogout"), Reply::json(QJsonObject{}));
    logIn("13900000000", "pwd");
    QTextDocument typed(QStringLiteral("unsent"));
    // A draft is kept before the logout so that the end of the test can show it went with the
    // login.
    ChatDrafts::keep(QStringLiteral("vest_77"), typed);
    LoginModule::registerScreens();
    // The first-start screen has to be alive below the settings when the exit is posted, since it
    // is the one that ends the login. Its module is registered first because it is created by
    // name.
    show(ScreenRegistry::instantiate("LoginModule", "FirstStartViewController"));
    auto *screen = push(new SettingViewController);
    screen->buttonAction();
    openAlert()->dismissWithClickedButtonIndex(1, false);
    // Waits for the logout to be answered, not merely sent, before the session is looked at.
    WAIT_FOR(answered(rest("mobilelogout")) == 1);
    EXPECT_EQ(Common::getCurrentUserVo(), nullptr) << "the first-start screen ended the login";
    EXPECT_TRUE(Common::getUserPwd().isEmpty());

    // The same account logged in again finds no chat draft of before.
    logIn("13900000000", "pwd");
    // The login is the same account on purpose: a draft filed under the account would turn up
    // again if the logout had left it. The document is a new one, so any text in it can only come
    // from the restore.
    QTextDocument box;
    EXPECT_FALSE(ChatDrafts::restore(QStringLiteral("vest_77"), &box)) << box.toPlainText().toStdString();
}

TEST_F(SettingsTest, RowsOpenTheirScreensAndTheSoundSwitchKeepsItsSetting)
{
    auto *screen = push(new SettingViewController);
    struct Case
    {
        // Positions in the menu's table. {2, 1} is left out because it is the sound switch tested
        // below, and {3, 0} because it asks about the cache instead of opening a screen.
        int section, row;
        const char *identifier;
    } cases[] = {{0, 0, "UserSettingViewController"}, {0, 1, "UserShieldListViewController"},
                 {1, 0, "AccountViewController"},     {1, 1, "PrivacySettingViewController"},
                 {2, 0, "PushSettingViewController"}, {3, 1, "AboutViewController"}};
    // The shielded users and the push settings load their lists from the server when opened, so
    // both get an empty answer.
    server->on("POST", rest("mobile/3.0/user/shield/list"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/3.0/remind/conf/list"), Reply::json(QJsonArray{}));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.identifier);
        screen->didSelectRow(screen->settingTable(), {c.section, c.row});
        drainEvents();
        // This check ends the test on failure, because the pop below would otherwise take away the
        // settings screen itself.
        ASSERT_NE(top(), screen);
        EXPECT_EQ(topIdentifier(), c.identifier);
        navigation->popViewController(false);
        drainEvents();
        // Clears whatever a screen may have said on opening, so that no alert is carried into the
        // next case.
        takeAlerts();
    }

    SettingViewCell *sound = settingCell(screen->settingTable(), 2, 1);
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->switchControl->isVisibleTo(sound));
    EXPECT_TRUE(sound->switchControl->isOn()) << "the app's sounds are on until turned off";
    // The click goes through the control itself, so the way from the switch to the stored setting
    // is tested too.
    sound->switchControl->click();
    EXPECT_FALSE(SystemSound::isEnabled());
    QStringList played;
    // Takes the place of the fixture's recorder. With sounds off, play() must not even reach it.
    SystemSound::setRecorder([&played](const QString &s) { played << s; });
    SystemSound::play(QStringLiteral(":/sounds/qrcode_found.wav"));
    EXPECT_TRUE(played.isEmpty());

    // A screen built anew can only know the setting from where it was stored, not from the first
    // screen's row.
    auto *again = push(new SettingViewController);
    EXPECT_FALSE(again->rowWithID("audio")->bBoolValue) << "the switch shows the stored setting";
}

TEST_F(SettingsTest, PushedScreensLayOutAtTheirOwnWidth)
{
    // A pushed screen is built before it has its size.
    auto *about = push(new AboutViewController);
    const int w = about->width();
    // The expected places below are worked out from this width, so the test ends here if it
    // differs.
    ASSERT_EQ(w, 320);
    EXPECT_EQ(about->findChild<QLabel *>("lblVersionNum")->geometry(), QRect(0, 150, w, 24));
    // The desktop's platform, not the phone's.
    EXPECT_EQ(about->findChild<QLabel *>("lblVersionNum")->text(),
              QStringLiteral("青禾圈 %1 %2").arg(DeviceInfo::platformName(), Common::getAppVersion()));
    EXPECT_FALSE(about->findChild<QLabel *>("lblVersionNum")->text().contains("iPhone"));
    // Placed from the bottom edge: it starts 50 above it and is 20 high, which leaves 30 free
    // below.
    EXPECT_EQ(about->findChild<QLabel *>("copyrighLab")->geometry(), QRect(0, about->height() - 50, w, 20));
    auto *logo = about->findChild<ImageView *>();
    ASSERT_NE(logo, nullptr);
    // Centred across the page: at a width of 320 the left edge is (320 - 72) / 2 = 124.
    EXPECT_EQ(logo->geometry(), QRect((w - 72) / 2, 60, 72, 72));

    auto *account = push(new AccountViewController);
    // QRect::right() is the last column inside the rectangle, so 1 is added to get the edge. At a
    // width of 320 that edge is 305, which leaves a margin of 15.
    EXPECT_EQ(account->findChild<QLabel *>("lblAccount")->geometry().right() + 1, w - 15);
    EXPECT_EQ(account->findChild<Button *>("btnEditPassword")->width(), w);
    EXPECT_EQ(account->findChild<ImageView *>("accessoryImageView")->geometry().right() + 1, w - 15);

    auto *password = push(new EditPasswordViewController);
    EXPECT_EQ(password->findChild<QWidget *>("containerView")->width(), w);
    // The three fields must end at the same margin; one laid out for another width would stick out
    // or stop short.
    for (QLineEdit *field :
         {password->findChild<QLineEdit *>("txtCurrentPwd"), password->findChild<QLineEdit *>("txtNewPwd"),
          password->findChild<QLineEdit *>("txtConfirmNewPwd")})
        EXPECT_EQ(field->geometry().right() + 1, w - 15);
}

// The checks run from the current password to the new one, its confirmation and the match, and the
// first that fails gives the message. With all three empty it is therefore the current password
// that is named. "Secret" and "secret " show that case and spaces count. A new password equal to
// the old one is accepted, and an empty message means that all checks passed.
TEST_F(SettingsTest, PasswordChecksRunInOrder)
{
    struct Case
    {
        const char *current, *newPwd, *confirm, *message;
    } cases[] = {
        {"", "", "", "当前密码不能为空"},        {"Secret", "a", "a", "当前密码不正确"},
        {"secret ", "a", "a", "当前密码不正确"}, {"secret", "", "", "新密码不能为空"},
        {"secret", "a", "", "确认密码不能为空"}, {"secret", "a", "b", "新密码与确认密码不一致"},
        {"secret", "secret", "secret", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The last argument is the stored password that the current one is compared with.
        EXPECT_EQ(EditPasswordModel::checkPasswords(c.current, c.newPwd, c.confirm, "secret"), c.message);
    }
}

TEST_F(SettingsTest, APasswordChangeBecomesTheCurrentPassword)
{
    logIn("13900000000", "old");
    const QString path = QStringLiteral("mobile/account/user/updateSelfPasswd");
    // One reply for each request that gets out: the failure, the retry and the change from the
    // second screen. The attempt refused by a check uses none.
    server->on("POST", rest(path),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "服务器忙"}}, 500), Reply::json(QJsonObject{}),
                            Reply::json(QJsonObject{})});
    auto *screen = push(new EditPasswordViewController);
    EXPECT_FALSE(screen->rightBtnItem()->isEnabled());
    screen->findChild<QLineEdit *>("txtCurrentPwd")->setText("old");
    screen->findChild<QLineEdit *>("txtNewPwd")->setText("new1");
    // Two filled fields are not enough; the third turns the button on.
    EXPECT_FALSE(screen->rightBtnItem()->isEnabled());
    screen->findChild<QLineEdit *>("txtConfirmNewPwd")->setText("new1");
    EXPECT_TRUE(screen->rightBtnItem()->isEnabled());

    // "完成" is on the bar and sends the change.
    QWidget *done = screen->navigationController()->navigationBar()->rightView();
    ASSERT_NE(done, nullptr);
    ASSERT_TRUE(done->isVisible());
    // A real click shows that the item on the bar is connected to the change. The retry below
    // calls the handler directly.
    QTest::mouseClick(done, Qt::LeftButton);
    WAIT_FOR(openAlert());
    EXPECT_EQ(takeAlerts().size(), 1) << "the failure is told";
    // A refused change must leave the session's password alone, or the retry with "old" would fail
    // the check.
    EXPECT_EQ(Common::getUserPwd(), "old");
    EXPECT_EQ(top(), screen);

    // The fields are not filled in again, so this also shows that a failure keeps what was typed.
    screen->righBarClick();
    WAIT_FOR(openAlert());
    EXPECT_EQ(server->countOf(rest(path)), 2);
    // The new password goes out as "plainPassword" and the current one as "password".
    EXPECT_EQ(server->requestsTo(rest(path)).last().json.toObject(),
              (QJsonObject{{"id", "1234"}, {"plainPassword", "new1"}, {"password", "old"}}));
    EXPECT_EQ(takeAlerts(), QStringList{"密码修改成功"});
    EXPECT_EQ(Common::getUserPwd(), "new1");
    // Success closes the screen, while the failure above left it open.
    EXPECT_NE(top(), screen);

    // The next change checks against the new password.
    auto *second = push(new EditPasswordViewController);
    // "old" was right for the first screen, but the session holds "new1" by now, so the check
    // refuses it.
    second->findChild<QLineEdit *>("txtCurrentPwd")->setText("old");
    second->findChild<QLineEdit *>("txtNewPwd")->setText("new2");
    second->findChild<QLineEdit *>("txtConfirmNewPwd")->setText("new2");
    // The return key in the last field submits the change just as the button does.
    emit second->findChild<QLineEdit *>("txtConfirmNewPwd")->returnPressed();
    // No wait is needed because the check answers at once, without a request.
    EXPECT_EQ(takeAlerts(), QStringList{"当前密码不正确"});
    second->findChild<QLineEdit *>("txtCurrentPwd")->setText("new1");
    emit second->findChild<QLineEdit *>("txtConfirmNewPwd")->returnPressed();
    WAIT_FOR(Common::getUserPwd() == "new2");
    // The failure, the retry and this change make 3; the attempt with the outdated password sent
    // nothing.
    EXPECT_EQ(server->countOf(rest(path)), 3);
}

// "完成" stays off while the change is out, and the return key sends no
// second one; a failed change puts it back on.
TEST_F(SettingsTest, DoneStaysOffWhileAPasswordChangeIsOut)
{
    logIn("13900000000", "old");
    const QString path = QStringLiteral("mobile/account/user/updateSelfPasswd");
    server->on("POST", rest(path), Reply::json(QJsonObject{{"msg", "服务器忙"}}, 500));
    // Holding the answer back keeps the change out for as long as the test needs to try the button
    // and the return key.
    server->holdNext("POST", rest(path));
    auto *screen = push(new EditPasswordViewController);
    screen->findChild<QLineEdit *>("txtCurrentPwd")->setText("old");
    screen->findChild<QLineEdit *>("txtNewPwd")->setText("new1");
    screen->findChild<QLineEdit *>("txtConfirmNewPwd")->setText("new1");
    ASSERT_TRUE(screen->rightBtnItem()->isEnabled());

    screen->righBarClick();
    // The button goes off within the call itself, before any answer can have come.
    EXPECT_FALSE(screen->rightBtnItem()->isEnabled());
    // The return key does not pass through the button, so turning the button off is not enough to
    // stop a second change.
    emit screen->findChild<QLineEdit *>("txtConfirmNewPwd")->returnPressed();
    // Typing while it is out leaves it off.
    screen->findChild<QLineEdit *>("txtNewPwd")->setText("new2");
    // All three fields are filled again, which would turn the button on if no change were out.
    screen->findChild<QLineEdit *>("txtConfirmNewPwd")->setText("new2");
    EXPECT_FALSE(screen->rightBtnItem()->isEnabled());
    ASSERT_TRUE(server->releaseWhenWaiting());

    WAIT_FOR(openAlert());
    EXPECT_EQ(takeAlerts().size(), 1) << "the failure is told";
    // The click and the return key together led to one request.
    EXPECT_EQ(server->countOf(rest(path)), 1);
    // The failure turns the button on again without any further typing, because the fields are
    // still filled.
    EXPECT_TRUE(screen->rightBtnItem()->isEnabled());
    EXPECT_EQ(Common::getUserPwd(), "old");
}

// The screen left while its change travels: opened again, "完成" stays off
// and nothing is sent until the answer, which is told once; then it is on.
TEST_F(SettingsTest, APasswordScreenOpenedAgainWhileItsChangeTravelsKeepsDoneOff)
{
    struct Case
    {
        const char *name;
        Reply reply;
        // What is expected to be told once the screen that sent the change is gone: whether it
        // succeeded, and the text.
        LeftWritesTold::Told told;
        // The password the session should hold after the answer.
        QString password;
    };
    // The refusal comes with status 201 and still counts as a failure, and its message is passed
    // on word for word.
    const Case cases[] = {
        {"changed", Reply::json(QJsonObject{}), {{true, "密码修改成功"}}, "new1"},
        {"refused", Reply::json(QJsonObject{{"msg", "服务器忙"}}, 201), {{false, "服务器忙"}}, "old"},
    };
    const QString path = rest("mobile/account/user/updateSelfPasswd");
    LeftWritesTold left;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        logIn("13900000000", "old");
        left.told.clear();
        // The hold is put on a copy, so the reply in the table stays as it is.
        server->on("POST", path, Reply(c.reply).untilReleased());
        // Fills in all three fields, so that only a change still out can keep the button off. The
        // guarded pointer lets the test see when the screen is destroyed.
        const auto open = [this] {
            auto *screen = push(new EditPasswordViewController);
            screen->findChild<QLineEdit *>("txtCurrentPwd")->setText("old");
            screen->findChild<QLineEdit *>("txtNewPwd")->setText("new1");
            screen->findChild<QLineEdit *>("txtConfirmNewPwd")->setText("new1");
            return QPointer<EditPasswordViewController>(screen);
        };
        QPointer<EditPasswordViewController> first = open();
        ASSERT_TRUE(first->rightBtnItem()->isEnabled());
        first->righBarClick();
        // The request must have reached the server before the screen goes, or the test would not
        // be about a change on its way.
        WAIT_FOR(server->countOf(path) == 1);
        navigation->popViewController(false);
        drainEvents();
        // The first screen has to be really gone; were it alive, it could still take the answer
        // itself.
        ASSERT_TRUE(first.isNull());

        QPointer<EditPasswordViewController> again = open();
        EXPECT_FALSE(again->rightBtnItem()->isEnabled()) << "the first change is still out";
        // Calls the handler directly although the button is off, so the handler must refuse by
        // itself. The count below shows that nothing was sent.
        again->righBarClick();
        ASSERT_TRUE(server->releaseWhenWaiting());
        // The new screen did not send the change, yet it has to learn of the answer to turn its
        // button on.
        WAIT_FOR(again->rightBtnItem()->isEnabled());
        // The outcome is told exactly once, on behalf of the screen that left.
        EXPECT_EQ(left.told, c.told);
        EXPECT_EQ(takeAlerts(), QStringList()) << "the screen opened again says nothing of it";
        EXPECT_EQ(Common::getUserPwd(), c.password);
        // A second request might still be travelling, so the count is read only when nothing is.
        WAIT_FOR(nothingInFlight());
        EXPECT_EQ(server->countOf(path), 1);
        navigation->popViewController(false);
        drainEvents();
        // Each round waits for a count of exactly 1, so the record starts empty again.
        server->clearRequests();
    }
}

TEST_F(SettingsTest, ARememberedLoginKeepsWorkingAfterAPasswordChange)
{
    // The test reads and writes a secret store, so without the variable it is skipped rather than
    // failed.
    if (!qEnvironmentVariableIsSet("KERAV_TEST_SECRET_SESSION"))
        GTEST_SKIP() << "needs the test secret service";
    // Test programs run side by side on one keyring.
    AppConfig::setOverride(QStringLiteral("secrets/service"),
                           QStringLiteral("kerav-test-") + QUuid::createUuid().toString(QUuid::Id128));
    logIn("13900000000", "old");
    // Stored as a remembered login for user 1234, the same user the session has, so that there is
    // a saved password for the change to bring up to date.
    LoginUserVo row;
    row.strUserID = QStringLiteral("1234");
    row.strUserAccount = QStringLiteral("13900000000");
    row.strPwd = QStringLiteral("old");
    row.nIsRemember = 1;
    bool stored = false;
    // The insert answers through a callback, so the test waits for it before the password is
    // changed.
    LoginUserDao().insertUser(row, [&stored](bool) { stored = true; });
    WAIT_FOR(stored);

    const QString path = QStringLiteral("mobile/account/user/updateSelfPasswd");
    server->on("POST", rest(path), Reply::json(QJsonObject{}));
    auto *screen = push(new EditPasswordViewController);
    screen->findChild<QLineEdit *>("txtCurrentPwd")->setText("old");
    screen->findChild<QLineEdit *>("txtNewPwd")->setText("new1");
    screen->findChild<QLineEdit *>("txtConfirmNewPwd")->setText("new1");
    screen->righBarClick();
    WAIT_FOR(openAlert());
    takeAlerts();

    std::optional<QString> secret;
    // The saved password may follow some time after the alert, so it is read again and again until
    // it is "new1". Each read answers through a callback too, hence the inner wait.
    const bool changed = waitUntil([&] {
        bool answered = false;
        SecretStore::readSecret(LoginUserDao::passwordKey(QStringLiteral("1234")),
                                [&](const std::optional<QString> &s) {
                                    answered = true;
                                    secret = s;
                                });
        return waitUntil([&] { return answered; }) && secret == QStringLiteral("new1");
    });
    // On failure the last password read is printed, or "none" when nothing was found.
    EXPECT_TRUE(changed) << (secret ? secret->toStdString() : std::string("none"));
}

TEST_F(SettingsTest, PrivacySwitchesSaveOneKeyAndAFailureTurnsTheSwitchBack)
{
    logIn("13900000000", "pwd");
    // One switch starts on and the other off, so the test turns one each way: the first change is
    // saved and the second refused.
    Common::getCurrentUserVo()->bViewFavorite = true;
    const QString path = QStringLiteral("mobile/webUser/update");
    server->on("POST", rest(path),
               QList<Reply>{Reply::json(QJsonObject{}), Reply::json(QJsonObject{{"msg", "保存失败"}}, 500)});
    auto *screen = push(new PrivacySettingViewController);
    EXPECT_EQ(screen->title(), "隐私");
    SettingViewCell *phone = settingCell(screen->settingTable(), 0, 0);
    SettingViewCell *store = settingCell(screen->settingTable(), 1, 0);
    ASSERT_TRUE(phone && store);
    EXPECT_FALSE(phone->switchControl->isOn());
    EXPECT_TRUE(store->switchControl->isOn());

    phone->switchControl->click();
    // Waits for the answer and not just the request, because the session takes the new value only
    // when the server has agreed.
    WAIT_FOR(answered(rest(path)) == 1);
    EXPECT_EQ(server->requestsTo(rest(path)).last().json.toObject(),
              (QJsonObject{{"id", "1234"}, {"viewPhone", 1}}));
    EXPECT_TRUE(Common::getCurrentUserVo()->bViewPhone);

    store->switchControl->click();
    WAIT_FOR(openAlert());
    // The second switch is "viewStore" on the wire, while the session keeps it as bViewFavorite.
    // Turning it off sends 0.
    EXPECT_EQ(server->requestsTo(rest(path)).last().json.toObject(),
              (QJsonObject{{"id", "1234"}, {"viewStore", 0}}));
    EXPECT_EQ(takeAlerts().size(), 1) << "the failure is told";
    EXPECT_TRUE(Common::getCurrentUserVo()->bViewFavorite);
    // The cell is fetched again instead of using the earlier pointer, so the check looks at what
    // the table shows now.
    EXPECT_TRUE(settingCell(screen->settingTable(), 1, 0)->switchControl->isOn())
        << "back to the stored value";
}

TEST_F(SettingsTest, PushSwitchesSendEveryKindThatIsOnAndAFailureRevertsOnlyTheChangedRow)
{
    auto item = [](int id, const char *name, QJsonValue checked) {
        return QJsonObject{{"subclassId", id}, {"subClassName", name}, {"checked", checked}};
    };
    // The list is an array of groups, each an array of rows. The empty group in the middle and the
    // value 2 are the odd cases looked at below.
    const QJsonArray groups{QJsonArray{item(30, "评论", 1), item(31, "点赞", 0)}, QJsonArray{},
                            QJsonArray{item(39, "关注", 2)}};
    server->on("GET", rest("mobile/3.0/remind/conf/list"), Reply::json(groups));
    const QString save = QStringLiteral("mobile/3.0/remind/conf/save");
    server->on("POST", rest(save),
               QList<Reply>{Reply::json(QJsonObject{}), Reply::json(QJsonObject{{"msg", "保存失败"}}, 500),
                            Reply::json(QJsonObject{})});
    auto *screen = push(new PushSettingViewController);
    WAIT_FOR(!screen->aryData().isEmpty());
    ASSERT_EQ(screen->aryData().size(), 2) << "a group without rows does not appear";
    // With the empty group dropped, the third group of the reply is section 1 of the table.
    auto *follow =
        qobject_cast<PushSettingCell *>(screen->findChild<TableView *>("tableViewPush")->cellForRow({1, 0}));
    ASSERT_NE(follow, nullptr);
    EXPECT_FALSE(follow->switchControl->isOn()) << "2 is not on";

    follow->switchControl->click();
    WAIT_FOR(answered(rest(save)) == 1);
    // A save sends every kind that is on, not just the change: 30 was on already, 39 has just been
    // turned on, and 31 is off and left out.
    EXPECT_EQ(server->requestsTo(rest(save)).last().json.toArray(),
              (QJsonArray{QJsonObject{{"subclassId", 30}}, QJsonObject{{"subclassId", 39}}}));

    auto *like =
        qobject_cast<PushSettingCell *>(screen->findChild<TableView *>("tableViewPush")->cellForRow({0, 1}));
    // This is the row of kind 31, and its save gets the second reply, the failure.
    like->switchControl->click();
    WAIT_FOR(openAlert());
    EXPECT_EQ(takeAlerts().size(), 1) << "the failure is told";
    EXPECT_EQ(screen->aryData()[0][1]->nPush, 0) << "the changed row goes back";
    // This row was turned on by the save that succeeded. Going back to the list as first loaded
    // would have lost that.
    EXPECT_EQ(screen->aryData()[1][0]->nPush, 1) << "other rows keep theirs";

    // With every row off the result is an empty array, so a save can still say that nothing is on.
    screen->aryData()[0][0]->nPush = 0;
    screen->aryData()[1][0]->nPush = 0;
    EXPECT_EQ(PushSettingModel::switchedOn(screen->aryData()), QJsonArray{});
}

TEST_F(SettingsTest, ShieldedUsersPageAndComeBackOneByOne)
{
    auto user = [](int id) {
        return QJsonObject{{"id", id}, {"nickname", QStringLiteral("用户%1").arg(id)}, {"signature", "签名"}};
    };
    const QString list = QStringLiteral("mobile/3.0/user/shield/list");
    // The first page says that more follows and the second that it is the last, which is what the
    // table's end mark is checked against.
    server->on(
        "POST", rest(list),
        QList<Reply>{Reply::json(QJsonObject{{"content", QJsonArray{user(1), user(2)}}, {"lastPage", false}}),
                     Reply::json(QJsonObject{{"content", QJsonArray{user(3)}}, {"lastPage", true}})});
    server->on("GET", rest("mobile/3.0/user/shield/release/2"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "失败"}}, 500), Reply::json(QJsonObject{})});
    auto *screen = push(new UserShieldListViewController);
    EXPECT_EQ(screen->title(), "已屏蔽的人");
    WAIT_FOR(!screen->aryUser().isEmpty());
    ASSERT_EQ(screen->aryUser().size(), 2);
    EXPECT_FALSE(screen->findChild<TableView *>("tableViewUser")->hasNoMoreData());
    // Asks for the next page and adds to the list: two users become three, and the request carries
    // page number 2.
    screen->loadNewData(false);
    WAIT_FOR(screen->aryUser().size() == 3);
    // Going through a variant reads the page number whether it is sent as a number or as text.
    EXPECT_EQ(server->requestsTo(rest(list)).last().json.toObject().value("pageNumber").toVariant().toInt(),
              2);
    ASSERT_EQ(screen->aryUser().size(), 3);
    EXPECT_EQ(screen->aryUser()[2]->strUserID, "3");
    EXPECT_TRUE(screen->findChild<TableView *>("tableViewUser")->hasNoMoreData());

    // Row 1 is user 2, the one whose release path has replies set above.
    auto *second = qobject_cast<UserShieldListCell *>(
        screen->findChild<TableView *>("tableViewUser")->cellForRow({0, 1}));
    ASSERT_NE(second, nullptr);
    second->btnRestore->click();
    WAIT_FOR(openAlert());
    EXPECT_EQ(takeAlerts().size(), 1) << "the failure is told";
    // A refused release leaves the list whole, so the same cell can be clicked again for the
    // second try.
    EXPECT_EQ(screen->aryUser().size(), 3);
    second->btnRestore->click();
    WAIT_FOR(screen->aryUser().size() == 2);
    EXPECT_EQ(server->countOf(rest("mobile/3.0/user/shield/release/2")), 2);
    // With user 2 taken out, user 3 moves up to index 1.
    EXPECT_EQ(screen->aryUser()[1]->strUserID, "3");
    EXPECT_EQ(bubbleTips(screen), QStringList{"已取消"});
}

// A shielded user's name stands beside the avatar's middle when no signature
// goes under it, and above the signature when one does.
TEST_F(SettingsTest, AShieldedUsersNameWithoutASignatureIsCentredOnTheAvatar)
{
    struct Case
    {
        const char *signature;
        bool centred;
    } cases[] = {{"", true}, {"今天也要加油", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signature);
        // The cell is used without a table or a window, so it needs a size of its own before its
        // parts can be placed.
        UserShieldListCell cell;
        cell.resize(320, int(UserShieldListCell::kHeight));
        auto user = std::make_shared<UserVo>();
        user->strUserName = QStringLiteral("王强");
        user->strSignature = QString::fromUtf8(c.signature);
        cell.setEntity(user);
        const int avatarMiddle = cell.imgViewHeader->geometry().center().y();
        // One pixel either way is allowed because a rectangle's centre is rounded to whole
        // numbers. The comparison works in both directions: with a signature, the name must be
        // more than one pixel off the middle.
        EXPECT_EQ(qAbs(cell.lblName->geometry().center().y() - avatarMiddle) <= 1, c.centred);
        // The cell itself is not shown, so isVisible() would be false for any part of it.
        // isVisibleTo() tells whether the label would show along with its cell.
        EXPECT_EQ(cell.lblInfo->isVisibleTo(&cell), !c.centred);
        if (!c.centred)
            EXPECT_LE(cell.lblName->geometry().bottom(), cell.lblInfo->geometry().top());
    }
}

TEST_F(SettingsTest, TheSkinScreenOffersTheTwoSkinsAndSavesOnlyAChange)
{
    countPosts();
    // Set before the screen is built, so that the mark has to land on row 1 and not on the first
    // row by default.
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    auto *screen = push(new SkinViewController);
    ASSERT_EQ(screen->numberOfRows(nullptr, 0), 2);
    EXPECT_EQ(screen->nCurrSkin(), 1) << "the skin in use is marked";
    // Saving with the mark unmoved posts no notice but still closes the screen, so the next part
    // needs a new one.
    screen->saveSkinType();
    drainEvents();
    EXPECT_EQ(skinPosts, 0);
    EXPECT_NE(top(), screen);

    auto *again = push(new SkinViewController);
    again->didSelectRow(again->findChild<TableView *>("tableViewSkin"), {0, 0});
    // Choosing a row moves the mark; the notice and the change of skin are checked after the save.
    EXPECT_EQ(again->nCurrSkin(), 0);
    again->saveSkinType();
    drainEvents();
    // The counter also covers the save without a change, so 1 means that only the real change was
    // posted.
    EXPECT_EQ(skinPosts, 1);
    EXPECT_EQ(SkinManage::getCurrentSkin(), SkinManage::kDaySkin);
}

} // namespace
