// Pushes become unread counts, notifications to the screen on show, or one
// alert at a time whose "查看" opens the matching screen; the launch runs in
// its fixed order.
#include "app/AppDelegate.h"
#include "app/AppEntry.h"
#include "app/AppNotices.h"
#include "app/AppStart.h"
#include "app/StartWindow.h"
#include "chat/ChatNotices.h"
#include "core/CommonSession.h"
#include "core/db/SQLiteDBOperator.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/AppConfig.h"
#include "platform/AppFolders.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Views.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/AppState.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace kerav;

namespace {

// Screen put behind the three routes that pushes open in these tests. It keeps the parameters it
// was built with, so a test can read from them what the alert's button asked for.
class Opened : public ViewController
{
public:
    explicit Opened(QVariantMap parameters) : parameters(std::move(parameters)) {}
    QVariantMap parameters;
};

// Builds a push as the app receives it: the alert text under "aps", the type, and whatever the
// case adds. Both keys are inserted after extra is copied, so an "aps" in extra, or a "type" when
// one is given, is overwritten.
QVariantMap payload(const QVariant &type, const QVariantMap &extra = {})
{
    QVariantMap p = extra;
    p.insert("aps", QVariantMap{{"alert", "有新消息"}});
    // Validity is tested, not truth: type 0 is a chat push and must go in. An invalid QVariant
    // leaves the key out altogether, which makes the push without a type in the table below.
    if (type.isValid())
        p.insert("type", type);
    return p;
}

// Records what a push causes: unread keys in counted, notifications in posted, alerts through
// alertTexts(), opened screens through top(). Each test starts logged out with home on show, so a
// test that needs a user calls logIn() before it sends a push.
struct PushDispatch : test::ScreenTest
{
    void SetUp() override
    {
        ScreenTest::SetUp();
        AppDelegate::reset();
        // The counter only notes the key it is asked to count. It captures this fixture, so
        // TearDown has to take it out again before the fixture goes.
        AppState::setUnseenChatCounter([this](const QString &key) { counted << key; });
        for (const auto &[module, identifier] : {std::pair{"ShareModule", "ShareDetailViewController"},
                                                 {"ChatModule", "ChatListViewController"},
                                                 {"NotifyModule", "NotifyListViewController"}})
            ScreenRegistry::add(module, identifier, [](const QVariantMap &p) { return new Opened(p); });
        // One observer serves the four names, so posted keeps the order in which they came, across
        // names. Name and object are appended together: index 0 of postedObjects belongs to index
        // 0 of posted until a test clears one of the two lists.
        for (QLatin1StringView name :
             {ChatNotices::kPushRefreshChatList, ChatNotices::kPushRefreshChatContent,
              ChatNotices::kUnreadChanged, AppNotices::kPushEnterApp})
            NotificationCenter::defaultCenter().addObserver(name, &context, [this](const Notification &n) {
                posted << n.name;
                postedObjects << n.object;
            });
        home = new ViewController;
        show(home);
        // Alerts wait for a home screen: with none set, a push is held until one appears, as
        // APushWhileComingBackIsShownNotSwallowed shows.
        AppState::setHomeViewController(home);
    }
    void TearDown() override
    {
        // Button 0 is 取消, or the lone 确定, so closing leftover alerts opens no screen. The events
        // are drained while the counter and the delegate are still in place.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        test::drainEvents();
        AppState::setUnseenChatCounter({});
        AppDelegate::reset();
        // The user is global state; left set, it would log in the next test, and
        // BeforeLoginANotificationPushIsKeptForLater depends on there being none.
        Common::setCurrentUserVo(nullptr);
        ScreenTest::TearDown();
    }
    static AppDelegate *app() { return AppDelegate::getKeravAppDelegate(); }
    static void logIn()
    {
        auto user = std::make_shared<UserVo>();
        user->strUserID = "u1";
        Common::setCurrentUserVo(user);
    }
    // Flattens each visible alert to title|message|buttons|tag, so one comparison checks the
    // number of alerts and their content. An alert without a title starts with the bar:
    // "|有新消息|确定|1005".
    static QStringList alertTexts()
    {
        QStringList texts;
        for (AlertView *alert : AlertView::visibleAlerts()) {
            QStringList buttons;
            for (int i = 0; i < alert->numberOfButtons(); ++i)
                buttons << alert->buttonTitleAtIndex(i);
            // The first arg call fills %1 to %3 with the three strings at once; the tag then goes
            // to %4, the lowest marker left.
            texts << QStringLiteral("%1|%2|%3|%4")
                         .arg(alert->title(), alert->message(), buttons.join('/'))
                         .arg(Views::tag(alert));
        }
        return texts;
    }
    // Null when the screen on top is not an Opened, for instance home. The cast is dynamic_cast
    // because Opened has no Q_OBJECT, which qobject_cast needs.
    Opened *top() const { return dynamic_cast<Opened *>(navigation()->topViewController()); }

    QObject context;
    // Unread keys in the order counted: "vest_" and the uid for a chat with one user, "group_" and
    // the team for a group.
    QStringList counted;
    QStringList posted;
    QVariantList postedObjects;
    ViewController *home = nullptr;
};

TEST_F(PushDispatch, AChatPushOnTheConversationCountsAndTellsItWithoutAnAlert)
{
    // The page on show decides which refresh is posted: the conversation gets
    // kPushRefreshChatContent, the list further down kPushRefreshChatList. kUnreadChanged follows
    // in both cases.
    AppState::setCurrentPageName(AppState::PAGE_CHAT_CONTENT);
    const QVariantMap chat = payload(0, {{"uid", 77}});
    app()->networkDidReceiveMessage(chat);
    EXPECT_EQ(counted, QStringList{"vest_77"});
    EXPECT_EQ(posted, (QStringList{ChatNotices::kPushRefreshChatContent, ChatNotices::kUnreadChanged}));
    // The refresh carries the whole push as its object, so the screen that observes it can read
    // the uid from there.
    EXPECT_EQ(postedObjects.value(0).toMap(), chat);
    EXPECT_TRUE(alertTexts().isEmpty());
    EXPECT_EQ(app()->nStartModal, AppDelegate::START_PUSH_HANDLED);

    // Only posted is emptied. counted still holds "vest_77", which is why the group's key is
    // looked up with last().
    posted.clear();
    AppState::setCurrentPageName(AppState::PAGE_CHAT_LIST);
    app()->networkDidReceiveMessage(payload(5, {{"team", "g9"}}));
    EXPECT_EQ(counted.last(), "group_g9");
    EXPECT_EQ(posted, (QStringList{ChatNotices::kPushRefreshChatList, ChatNotices::kUnreadChanged}));
}

TEST_F(PushDispatch, OnePushAlertAtATimeAndViewOpensItsScreen)
{
    logIn();
    // Both pushes arrive before any event is processed, and one alert must be left at the end. The
    // second has no uid, so counted stays at the first one's "vest_7".
    app()->networkDidReceiveMessage(payload(0, {{"uid", 7}}));
    app()->networkDidReceiveMessage(payload(0));
    test::drainEvents();
    // No "uid": no count, the alert all the same, replacing the first.
    EXPECT_EQ(counted, QStringList{"vest_7"});
    EXPECT_EQ(alertTexts(), QStringList{"聊天|有新消息|取消/查看|1002"});
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(1, false);
    test::drainEvents();
    ASSERT_NE(top(), nullptr);
    EXPECT_EQ(top()->parameters.value(RouteKey::nEnterType).toInt(), 1);
    // Back to home, so that the next look at the top screen cannot find the one this alert opened.
    navigation()->popToRootViewController(false);

    // Each row is a push, the alert it must raise and the one parameter to check on the opened
    // screen. Type 6 hands its refId on as streamId, type 15 hands on its own number, and type 13
    // only informs. An unknown type and a missing one end in the same alert, tag 1005.
    const struct
    {
        QVariantMap push;
        QString alert;
        QString opens; // parameter of the screen "查看" opens; empty: nothing
    } cases[] = {
        {payload(6, {{"refId", 42}}), "|有新消息|取消/查看|1004", "streamId=42"},
        {payload(13), "|有新消息|确定|1004", ""},
        {payload(15), "|有新消息|取消/查看|1001", "nNotifyMainType=15"},
        {payload(99), "|有新消息|确定|1005", ""},
        {payload(QVariant()), "|有新消息|确定|1005", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alert.toStdString());
        app()->networkDidReceiveMessage(c.push);
        test::drainEvents();
        EXPECT_EQ(alertTexts(), QStringList{c.alert});
        AlertView *alert = AlertView::visibleAlerts().last();
        // The last button is the one that acts: index 1 in 取消/查看, index 0 where 确定 stands alone.
        alert->dismissWithClickedButtonIndex(alert->numberOfButtons() - 1, false);
        test::drainEvents();
        if (c.opens.isEmpty()) {
            // Compared with home itself, since a null top() would only say that the screen on top
            // is not an Opened.
            EXPECT_EQ(navigation()->topViewController(), home);
        } else {
            ASSERT_NE(top(), nullptr);
            // "streamId=42" splits into the key and the expected text. The parameter is read as a
            // string, so a number 42 matches as well.
            const QStringList pair = c.opens.split('=');
            EXPECT_EQ(top()->parameters.value(pair[0]).toString(), pair[1]);
            navigation()->popToRootViewController(false);
        }
        test::drainEvents();
    }
}

TEST_F(PushDispatch, BeforeLoginANotificationPushIsKeptForLater)
{
    const QVariantMap push = payload(13, {{"refId", 5}});
    // Nobody is logged in here. The push raises no alert but is stored whole in AppState, and the
    // start mode still ends as handled.
    app()->networkDidReceiveMessage(push);
    test::drainEvents();
    EXPECT_TRUE(alertTexts().isEmpty());
    EXPECT_EQ(AppState::pushPayload(), push);
    EXPECT_EQ(app()->nStartModal, AppDelegate::START_PUSH_HANDLED);
}

TEST_F(PushDispatch, APushWhileComingBackIsShownNotSwallowed)
{
    logIn();
    // Going to the background and back leaves the delegate in START_RESUMED; a push that arrives
    // in that state must still raise its alert.
    app()->applicationDidEnterBackground();
    app()->applicationWillEnterForeground();
    EXPECT_EQ(app()->nStartModal, AppDelegate::START_RESUMED);
    app()->networkDidReceiveMessage(payload(6, {{"refId", 1}}));
    test::drainEvents();
    EXPECT_EQ(posted, QStringList{AppNotices::kPushEnterApp});
    EXPECT_EQ(alertTexts(), QStringList{"|有新消息|取消/查看|1004"});
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
    test::drainEvents();

    // Without the home screen yet, it waits for it.
    AppState::setHomeViewController(nullptr);
    // Resumed once more, now with no home screen set: the push is held without an alert until
    // homeScreenDidAppear() is called with home back in place.
    app()->applicationWillEnterForeground();
    app()->networkDidReceiveMessage(payload(15));
    test::drainEvents();
    EXPECT_TRUE(alertTexts().isEmpty());
    AppState::setHomeViewController(home);
    AppState::homeScreenDidAppear();
    test::drainEvents();
    EXPECT_EQ(alertTexts(), QStringList{"|有新消息|取消/查看|1001"});
    // A further appearance of the home screen must not add a second alert for the push already
    // shown.
    AppState::homeScreenDidAppear();
    test::drainEvents();
    EXPECT_EQ(alertTexts().size(), 1);
}

// Records the launch's steps when the first screen is first shown.
class FirstShown : public QObject
{
public:
    QStringList steps;

protected:
    // Installed on qApp, so it sees the events of every object in the main thread. Only the first
    // ViewController shown counts: once steps is filled, later Show events leave it alone.
    // Returning false lets each event go on to its receiver.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && steps.isEmpty() && qobject_cast<ViewController *>(watched))
            steps = AppDelegate::getKeravAppDelegate()->launchSteps;
        return false;
    }
};

TEST(AppLaunch, StepsRunInOrderBeforeTheFirstScreen)
{
    AppDelegate::reset();
    AppConfig::setOverride("analytics/enabled", false);
    FirstShown firstShown;
    // Installed before the launch and removed right after it, so the first screen has to be shown
    // inside didFinishLaunchingWithOptions for steps to be filled.
    qApp->installEventFilter(&firstShown);
    AppDelegate *app = AppDelegate::getKeravAppDelegate();
    app->didFinishLaunchingWithOptions({{"remoteNotification", QVariantMap{}}});
    qApp->removeEventFilter(&firstShown);
    // At the first show five steps are done; "window", "push" and "share" join the list only
    // afterwards, as the full list below shows.
    EXPECT_EQ(firstShown.steps, (QStringList{"app", "bases", "faces", "skin", "analytics"}));
    EXPECT_EQ(app->launchSteps,
              (QStringList{"app", "bases", "faces", "skin", "analytics", "window", "push", "share"}));
    // The features' screens are registered: the first-start screen is the login's.
    ASSERT_NE(AppState::firstStartViewController(), nullptr);
    EXPECT_STREQ(AppState::firstStartViewController()->metaObject()->className(),
                 "kerav::FirstStartViewController");
    // The launch options held a "remoteNotification" key with an empty map, and that alone makes
    // it a start by push.
    EXPECT_EQ(app->nStartModal, AppDelegate::START_BY_PUSH);
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_OTHER);
    delete app->window.data();
    test::drainEvents();
    AppConfig::clearOverrides();
    AppDelegate::reset();
}

// The features' screens wait for the window's paint, or for the first
// question to the screens' table before it; the login's are there at once.
TEST(AppLaunch, TheFeaturesRegisterOnceTheWindowPaintsOrTheTableIsAsked)
{
    struct Case
    {
        const char *name;
        bool askFirst;
    };
    for (const Case c : {Case{"the window paints", false}, Case{"the table is asked first", true}}) {
        SCOPED_TRACE(c.name);
        AppDelegate::reset();
        AppConfig::setOverride("analytics/enabled", false);
        AppDelegate *app = AppDelegate::getKeravAppDelegate();
        app->didFinishLaunchingWithOptions();
        EXPECT_TRUE(app->launchSteps.contains("app"));
        EXPECT_FALSE(app->launchSteps.contains("features")) << app->launchSteps.join(',').toStdString();
        // Asking for one route registers the features on the spot, without a paint, while the
        // database still waits.
        if (c.askFirst) {
            EXPECT_TRUE(ScreenRegistry::contains("ShareModule", "ShareDetailViewController"));
            EXPECT_TRUE(app->launchSteps.contains("features"));
            EXPECT_FALSE(app->launchSteps.contains("database"));
        }
        WAIT_FOR(app->launchSteps.contains("database"));
        // Exactly one registration in both cases: after the table was asked, the later paint must
        // not register the features again.
        EXPECT_EQ(app->launchSteps.count("features"), 1);
        EXPECT_LT(app->launchSteps.indexOf("features"), app->launchSteps.indexOf("database"));
        EXPECT_FALSE(ScreenRegistry::isPlaceholder("ShareModule", "ShareDetailViewController"));
        delete app->window.data();
        test::drainEvents();
        AppConfig::clearOverrides();
        AppDelegate::reset();
    }
}

// Whether the database's file was there when the app's window first painted.
class DatabaseAtFirstPaint : public QObject
{
public:
    // Empty until the window paints, then false if the file was missing at that moment and true if
    // it existed.
    std::optional<bool> there;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        AppDelegate *app = AppDelegate::getKeravAppDelegate();
        // The first paint decides, so a filled value is kept. The window may not exist yet when
        // other widgets paint, hence the check on it. isWidgetType() makes the static_cast valid,
        // and comparing window() accepts a paint of any child inside the app's window.
        if (event->type() == QEvent::Paint && !there && app->window && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == app->window)
            there = QFile::exists(
                AppFolders::inDocuments(QString::fromLatin1(SQLiteDBOperator::kDefaultFileName)));
        return false;
    }
};

TEST(AppLaunch, TheDatabaseOpensOnceTheWindowHasPainted)
{
    AppDelegate::reset();
    AppConfig::setOverride("analytics/enabled", false);
    // The open instance is dropped first and its file removed after, so a file left by an earlier
    // test cannot pass for one opened before the paint.
    SQLiteDBOperator::resetDBInstance();
    const QString file = AppFolders::inDocuments(QString::fromLatin1(SQLiteDBOperator::kDefaultFileName));
    QFile::remove(file);
    DatabaseAtFirstPaint atPaint;
    qApp->installEventFilter(&atPaint);
    AppDelegate *app = AppDelegate::getKeravAppDelegate();
    app->didFinishLaunchingWithOptions();
    WAIT_FOR(app->launchSteps.contains("database"));
    qApp->removeEventFilter(&atPaint);
    // Must come before the value is read: without a paint the optional is empty and there is
    // nothing to dereference.
    ASSERT_TRUE(atPaint.there.has_value()) << "the window did not paint";
    EXPECT_FALSE(*atPaint.there) << "the database was opened before the window painted";
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(app->launchSteps.last(), "database");
    delete app->window.data();
    test::drainEvents();
    AppConfig::clearOverrides();
    AppDelegate::reset();
}

// The app's window comes up with what the start window read and drew: its
// logo, not a second drawing of it (the two drawings are compared in
// StartWindowTest), and the settings' defaults and the skin's table, not
// read again.
TEST(AppLaunch, TheAppTakesTheStartWindowsReadings)
{
    AppDelegate::reset();
    ImageRegistry::clearCache();
    AppConfig::setOverride("analytics/enabled", false);
    StartWindow start;
    StartReadings readings = start.readings();
    ASSERT_FALSE(readings.logo.isNull());
    ASSERT_FALSE(readings.configDefaults.isEmpty());
    ASSERT_FALSE(readings.skinTable.isEmpty());
    // Marked, so that a value read from them is told from one read anew.
    readings.configDefaults.insert("test/handed", "by the start window");
    // The table is replaced by one with a single colour. "1,2,3,1" must come out as QColor(1, 2,
    // 3), which is opaque, so the last 1 is full opacity.
    readings.skinTable = SkinConfigTable::parse(R"("Accent_Deep_Color" = "1,2,3,1";)");
    std::unique_ptr<PhoneWindow> window = startApp(&start, &readings);
    EXPECT_EQ(AppConfig::string("test/handed"), "by the start window");
    EXPECT_EQ(SkinManage::colorNamed("Accent_Deep_Color"), QColor(1, 2, 3));
    ViewController *first = AppState::firstStartViewController();
    ASSERT_NE(first, nullptr);
    const QList<ImageView *> pictures = first->findChildren<ImageView *>();
    EXPECT_TRUE(std::any_of(pictures.begin(), pictures.end(), [&readings](ImageView *view) {
        // Copies of an image share its cacheKey, while a second drawing gets its own even with
        // equal pixels. A match therefore proves that the screen shows the very logo handed over.
        return view->image().cacheKey() == readings.logo.cacheKey();
    }));
    // startApp gave the window to this test, so it is destroyed here, before the skin, the
    // settings and the delegate are put back.
    window.reset();
    test::drainEvents();
    // The skin's own tables again for the tests that follow.
    SkinManage::setBundleRoot(SkinManage::bundleRoot());
    AppConfig::clearOverrides();
    AppDelegate::reset();
    ImageRegistry::clearCache();
}

} // namespace
