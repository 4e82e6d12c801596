// The home screen: its tabs, the bar that hides and shows, the publish panel,
// the chat badge and the questions it asks at load.
#include "core/CommonSession.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "home/HomeModule.h"
#include "home/HomeViewController.h"
#include "home/PublishView.h"
#include "platform/NotificationCenter.h"
#include "platform/RepeatingTimer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Views.h"
#include "publish/PublishModule.h"
#include "support/ManualTimer.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/AppState.h"
#include "ui/UiNotices.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/HomeTabRoot.h"
#include "ui/screens/ScreenRegistry.h"
#include "ui/views/CommonTipNumView.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace kerav;

namespace {

// Stands in for the message tab's root and counts the tabDidShow calls it gets, so a test can tell
// a real switch to the tab from a tap on the tab already showing.
class CountingRoot : public ViewController, public HomeTabRoot
{
public:
    void setHomeViewController(TabBarController *home) override { homeViewController = home; }
    void tabDidShow() override { ++shown; }
    QPointer<TabBarController> homeViewController;
    int shown = 0;
};

// A tab root as the menus are: a screen of the base kind that hides the
// bar before it pushes and shows it whenever it has appeared.
class MenuRoot : public CommonViewController, public HomeTabRoot
{
public:
    void setHomeViewController(TabBarController *home) override { homeViewController = home; }
    // Works only once the home screen is set and this root sits in a navigation stack, since both
    // are used without a check. The bar is hidden before the push, so the pushed screen need not
    // know about it.
    void open(ViewController *screen)
    {
        homeViewController->setTabBarHidden(true);
        navigationController()->pushViewController(screen, false);
    }
    QPointer<TabBarController> homeViewController;

protected:
    void viewDidAppear(bool animated) override
    {
        CommonViewController::viewDidAppear(animated);
        // The home pointer is empty until setHomeViewController is called and again once the home
        // screen is destroyed, so an appearance outside that span leaves the bar alone.
        if (homeViewController)
            homeViewController->setTabBarHidden(false);
    }
};

// Opens the real home screen with test roots in the message and personal tabs. The registered
// factories write the created root into the fixture's members, which stay null until the home
// screen asks for that tab.
struct HomeScreen : test::ScreenTest
{
    void SetUp() override
    {
        ScreenTest::SetUp();
        // A complete profile and an empty server version keep the home screen's questions from
        // opening over the other tests. A test that wants them must change both values before
        // open(), because they are asked at load.
        Common::setInfoCompleteState(true);
        Common::setServerAppVersion(QString());
        HomeModule::registerScreens();
        PublishModule::registerScreens();
        // Registered after the modules' own screens, so that the home screen gets these roots
        // under the two names.
        ScreenRegistry::add("HomeModule", "MessageViewController",
                            [this] { return message = new CountingRoot; });
        ScreenRegistry::add("HomeModule", "PersonalViewController",
                            [this] { return personal = new MenuRoot; });
    }
    void TearDown() override
    {
        // An alert left open by a test would otherwise still be there for the next one. Events are
        // drained before the base class tears down, so that the dismissals can finish first.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        test::drainEvents();
        ScreenTest::TearDown();
        AppState::reset();
    }
    // The home screen is pushed over a plain screen, so it has a navigation controller with
    // something beneath it to go back to.
    HomeViewController *open()
    {
        show(new ViewController);
        return push(new HomeViewController);
    }
    static QColor titleColor(Button *button) { return button->titleColor(Button::Normal); }
    // The colour is looked up at each call, not kept, so after a skin change the expectation
    // follows the new skin.
    static QColor current() { return SkinManage::colorNamed("Tab_Item_Color_H"); }
    static QColor normal() { return SkinManage::colorNamed("Tab_Item_Color"); }

    CountingRoot *message = nullptr;
    MenuRoot *personal = nullptr;
};

TEST_F(HomeScreen, TabsSwitchAndTheCurrentTabIsNotReloaded)
{
    HomeViewController *home = open();
    EXPECT_EQ(home->mainTabType(), 0);
    EXPECT_EQ(home->selectedIndex(), 0);
    EXPECT_EQ(titleColor(home->tabButton(0)), current());
    // The message root is there though its tab has not been chosen: its factory has run by the
    // time open() returns.
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->homeViewController, home);

    home->selectTab(home->tabButton(2));
    // The second tap on the same tab must not reach the root: the count below stays at 1.
    home->selectTab(home->tabButton(2));
    EXPECT_EQ(home->mainTabType(), 2);
    EXPECT_EQ(home->selectedIndex(), 2);
    EXPECT_EQ(message->shown, 1);
    EXPECT_EQ(titleColor(home->tabButton(2)), current());
    EXPECT_EQ(titleColor(home->tabButton(0)), normal());
    // Leaving for tab 3 and coming back is a real switch, so the count goes from 1 to 2.
    home->selectTab(home->tabButton(3));
    home->selectTab(home->tabButton(2));
    EXPECT_EQ(message->shown, 2);
}

TEST_F(HomeScreen, HidingTheBarTwiceMovesItOnce)
{
    HomeViewController *home = open();
    QSignalSpy moves(home, &HomeViewController::tabBarMoved);
    // Asking for the state the bar already has must emit nothing. Two hides give one move and two
    // shows give one more, so the spy ends at 2.
    home->hideBottomTabBar(true);
    home->hideBottomTabBar(true);
    EXPECT_EQ(moves.count(), 1);
    EXPECT_FALSE(home->isBottomTabBarShown());
    home->hideBottomTabBar(false);
    home->hideBottomTabBar(false);
    EXPECT_EQ(moves.count(), 2);
    EXPECT_TRUE(home->isBottomTabBarShown());
}

TEST_F(HomeScreen, TheBarStaysAwayOverEveryPushedScreenUntilTheRootIsBack)
{
    HomeViewController *home = open();
    home->selectTab(home->tabButton(3));
    ASSERT_NE(personal, nullptr);
    ASSERT_TRUE(home->isBottomTabBarShown());
    NavigationController *tab = personal->navigationController();
    ASSERT_NE(tab, nullptr);

    // A screen that does not hide the bar itself (a chat), then one of the
    // base kind over it, which shows the bar as it goes.
    auto *chat = new ViewController;
    personal->open(chat);
    test::drainEvents();
    EXPECT_FALSE(home->isBottomTabBarShown()) << "the bar covers the pushed screen";
    tab->pushViewController(new CommonViewController, false);
    test::drainEvents();
    EXPECT_FALSE(home->isBottomTabBarShown());
    tab->popViewController(false);
    test::drainEvents();
    EXPECT_FALSE(home->isBottomTabBarShown()) << "back on the chat, not on the root";
    EXPECT_EQ(tab->topViewController(), chat);

    // This pop uncovers the root itself; its viewDidAppear asks for the bar, and now the request
    // is granted.
    tab->popViewController(false);
    test::drainEvents();
    EXPECT_TRUE(home->isBottomTabBarShown());
    // Switching to a tab that shows a pushed screen keeps the bar away too.
    personal->open(new ViewController);
    // Tab 0 shows its own root, so the bar returns while tab 3 still keeps the screen pushed in
    // its stack. Going back to tab 3 must hide it again, without a new push.
    home->selectTab(home->tabButton(0));
    test::drainEvents();
    EXPECT_TRUE(home->isBottomTabBarShown());
    home->selectTab(home->tabButton(3));
    test::drainEvents();
    EXPECT_FALSE(home->isBottomTabBarShown());
}

TEST_F(HomeScreen, BadgeTextAndWidth)
{
    EXPECT_EQ(CommonTipNumView::textFor(5), "5");
    EXPECT_EQ(CommonTipNumView::textFor(99), "99");
    EXPECT_EQ(CommonTipNumView::textFor(100), "99+");
    // One digit gives a badge as wide as it is high. Longer texts widen it, and 100 is measured as
    // the three characters of "99+".
    EXPECT_EQ(CommonTipNumView::widthFor(5), CommonTipNumView::kHeight);
    EXPECT_GT(CommonTipNumView::widthFor(12), CommonTipNumView::widthFor(5));
    EXPECT_GT(CommonTipNumView::widthFor(100), CommonTipNumView::widthFor(12));

    CommonTipNumView badge;
    badge.updateTipNum(12);
    // The computed width may be fractional while a widget's is whole, hence the rounding.
    EXPECT_EQ(badge.width(), qRound(CommonTipNumView::widthFor(12)));
    EXPECT_FALSE(badge.isHidden());
    badge.updateTipNum(0);
    EXPECT_TRUE(badge.isHidden());
}

TEST_F(HomeScreen, PublishPanelSetsThePageAndRestoresTheTab)
{
    HomeViewController *home = open();
    home->selectTab(home->tabButton(1));
    home->selectTab(home->middleButton());
    EXPECT_TRUE(home->publishPanel()->isShown());
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_POPUP);
    // While the panel is open no tab looks chosen, yet the panel holds the tab's index, 1 here, so
    // that closing without a choice can bring the highlight back.
    EXPECT_EQ(titleColor(home->tabButton(1)), normal());
    EXPECT_EQ(home->publishPanel()->mainTabType, 1);
    // No events are drained before this check, so with this fixture's settings the panel must
    // reach its open position within the call itself.
    EXPECT_EQ(Views::frame(home->publishPanel()->viewContainer).top(), home->publishPanel()->openTop());

    // The middle button again closes it without a choice.
    home->selectTab(home->middleButton());
    test::drainEvents();
    EXPECT_FALSE(home->publishPanel()->isShown());
    EXPECT_TRUE(home->publishPanel()->isHidden());
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_OTHER);
    EXPECT_EQ(titleColor(home->tabButton(1)), current());
    EXPECT_EQ(home->mainTabType(), 1);

    // Escape closes it without a choice and leaves the home where it is.
    home->selectTab(home->middleButton());
    test::drainEvents();
    // The key goes to whichever widget has the focus, as a real one would, and to the panel when
    // none has.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : home->publishPanel(),
                    Qt::Key_Escape);
    test::drainEvents();
    EXPECT_FALSE(home->publishPanel()->isShown());
    EXPECT_EQ(home->mainTabType(), 1);
    EXPECT_EQ(titleColor(home->tabButton(1)), current());
    // Escape must be used up by the panel; if it also reached the home screen as a way back, the
    // home would leave the stack.
    EXPECT_EQ(home->navigationController()->topViewController(), home);

    // Another tab while it is open switches and closes it.
    home->selectTab(home->middleButton());
    home->selectTab(home->tabButton(3));
    test::drainEvents();
    EXPECT_FALSE(home->publishPanel()->isShown());
    EXPECT_EQ(home->mainTabType(), 3);
    EXPECT_EQ(titleColor(home->tabButton(3)), current());

    // "RemovePublicView" closes an open panel at once and leaves a closed one.
    home->selectTab(home->middleButton());
    NotificationCenter::defaultCenter().postNotification(UiNotices::kRemovePublicView);
    // Checked without draining events: the notice has to close the panel before postNotification
    // returns.
    EXPECT_FALSE(home->publishPanel()->isShown());
    EXPECT_EQ(titleColor(home->tabButton(3)), current());
    home->selectTab(home->tabButton(0));
    // With the panel already closed the notice must change nothing. Tab 0 was chosen since the
    // last closing, so a stale restore would show up as a wrong highlight.
    NotificationCenter::defaultCenter().postNotification(UiNotices::kRemovePublicView);
    EXPECT_EQ(titleColor(home->tabButton(0)), current());
}

TEST_F(HomeScreen, EveryPublishEntryOpensAScreenThatCanBeLeft)
{
    HomeViewController *home = open();
    for (const PublishView::Entry entry :
         {PublishView::EntryShare, PublishView::EntryVote, PublishView::EntryQuestion}) {
        SCOPED_TRACE(int(entry));
        home->selectTab(home->middleButton());
        home->publishPanel()->choose(entry);
        WAIT_FOR(navigation()->presentedViewController() != nullptr);
        // A guarded pointer, because the test waits below for the screen to be destroyed and not
        // merely hidden; a raw pointer could not tell.
        QPointer<ViewController> compose = ViewController::topScreen(navigation());
        ASSERT_NE(compose, nullptr);
        QAbstractButton *back = compose->backControl();
        ASSERT_NE(back, nullptr) << "a way back on screen";
        QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        ASSERT_TRUE(test::waitUntil([&] {
            test::drainEvents(1);
            return compose.isNull();
        }));
        EXPECT_EQ(navigation()->presentedViewController(), nullptr);
        EXPECT_FALSE(home->publishPanel()->isShown());
    }
}

TEST_F(HomeScreen, TheProfileQuestionComesBeforeTheUpdateQuestion)
{
    Common::setInfoCompleteState(false);
    Common::setServerAppVersion("99.0");
    QCoreApplication::setApplicationVersion("1.0.0");
    open();
    test::drainEvents();
    // The feed's lists have no server here and say so; only the home
    // screen's own questions count.
    const QString profile = "请完善您的个人资料：姓名，公司";
    const QString update = "青禾圈iOS端发布了新版本，您确定要升级到最新应用";
    // Matches the exact message texts, so other alerts neither count nor disturb the order checked
    // here. The list is built anew at each call and must be asked for again after a dismissal.
    const auto questions = [&] {
        QList<AlertView *> found;
        for (AlertView *alert : AlertView::visibleAlerts())
            if (alert->message() == profile || alert->message() == update)
                found << alert;
        return found;
    };
    // Both conditions hold from the start, yet only one question may be up. Dismissing it is what
    // lets the update question appear.
    ASSERT_EQ(questions().size(), 1);
    EXPECT_EQ(questions().first()->message(), profile);
    questions().first()->dismissWithClickedButtonIndex(0, false);
    test::drainEvents();
    ASSERT_EQ(questions().size(), 1);
    EXPECT_EQ(questions().first()->message(), update);
}

// Parts are compared as numbers, not as text: 1.10 is newer than 1.9 because 10 is greater than 9.
// A missing part does not make a version differ, so 1.0 is not newer than 1.0.0, and a text
// without numbers never asks.
TEST(HomeVersion, OnlyANewerServerVersionAsks)
{
    const struct
    {
        const char *server;
        const char *app;
        bool newer;
    } cases[] = {
        {"1.0", "1.0.0", false}, {"1.0.1", "1.0.0", true},  {"1.10", "1.9", true}, {"1.2", "1.10", false},
        {"2", "1.9.9", true},    {"1.0.0", "1.0.0", false}, {"abc", "1.0", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.server);
        EXPECT_EQ(HomeViewController::isNewerVersion(c.server, c.app), c.newer);
    }
}

TEST_F(HomeScreen, ASkinChangeKeepsTheTabOnScreen)
{
    HomeViewController *home = open();
    home->selectTab(home->tabButton(1));
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    NotificationCenter::defaultCenter().postNotification(Notices::kRefreshSkin);
    // current() now gives the new skin's colour, so this fails if the button kept its old colour
    // as well as if the highlight moved to another tab.
    EXPECT_EQ(titleColor(home->tabButton(1)), current());
    EXPECT_EQ(titleColor(home->tabButton(3)), normal());
}

} // namespace

// The middle button toggled again while the panel still moves (a double
// click's second click, at once or during its fade, rise, drop or fade out)
// ends as the last click asked: nothing the first move left pending shows
// a panel that is closed, hides one that is open or turns the button back.
// The panel's moves are driven by hand: its animations set to a share of
// their time, its pauses ticked.
TEST_F(HomeScreen, AToggleDuringThePanelsMoveEndsAsTheLastClickAsked)
{
    QPointer<test::ManualTimer> lastPause;
    // The factory must be in place before the home screen builds its panel, or the panel would get
    // real timers that the test cannot tick.
    test::ManualTimer::installFor<PublishView>(&lastPause);
    // Runs on every way out, including a failed ASSERT, so later tests get real timers again.
    const auto realClocks = qScopeGuard([] { RepeatingTimer::setFactory({}); });
    HomeViewController *home = open();
    PublishView *panel = home->publishPanel();
    // A duration above zero gives each move a middle to stop in. It is set after open(), so
    // opening the home screen is not affected.
    ViewController::setTransitionDurationMs(300);
    const auto top = [panel] { return Views::frame(panel->viewContainer).top(); };
    const auto running = [panel] {
        QList<QAbstractAnimation *> out;
        for (QAbstractAnimation *a : panel->findChildren<QAbstractAnimation *>())
            if (a->state() == QAbstractAnimation::Running)
                out << a;
        return out;
    };
    // Each running move to that share of its time (the whole of it ends it).
    const auto moveTo = [&](double share) {
        // The running animations are collected before the first is moved. One started by another's
        // end is therefore not touched in this pass and waits for the next call.
        for (QAbstractAnimation *a : running())
            a->setCurrentTime(int(a->duration() * share));
    };
    // The panel's pauses end.
    const auto tickPauses = [panel] {
        // The result says whether a pause was really waiting: settle() uses it to see progress,
        // and the moments below assert it to prove they got where they meant to.
        bool ticked = false;
        for (test::ManualTimer *pause : panel->findChildren<test::ManualTimer *>())
            if (pause->isActive()) {
                pause->tick();
                ticked = true;
            }
        return ticked;
    };
    const auto settle = [&] {
        // Pauses are ticked only when nothing is running, since the condition stops at the first
        // true part; what a tick starts is then carried to its end. The limit of 20 rounds keeps
        // moves that start each other forever from hanging the test.
        for (int i = 0; i < 20 && (!running().isEmpty() || tickPauses()); ++i)
            moveTo(1.0);
        test::drainEvents();
    };
    const auto click = [home] { QTest::mouseClick(home->middleButton(), Qt::LeftButton); };
    // A point at which the second click comes: fromOpen says whether the panel is open before the
    // first click, and reach carries that click's move to the point wanted.
    struct Moment
    {
        const char *name;
        bool fromOpen;
        std::function<void()> reach;
    };
    const QList<Moment> moments = {
        {"opening, at once", false, [] {}},
        {"opening, during its fade", false, [&] { moveTo(0.5); }},
        {"opening, during its rise", false,
         [&] {
             // The whole fade, then the pause, then half the rise. Smaller values are higher on
             // screen, so a top below restTop in number shows that the rise has begun.
             moveTo(1.0);
             ASSERT_TRUE(tickPauses());
             moveTo(0.5);
             EXPECT_LT(top(), panel->restTop());
         }},
        {"closing, at once", true, [] {}},
        {"closing, during its drop", true,
         [&] {
             // Closing starts with a pause, and the drop can be moved only after it has been
             // ticked. Halfway, the container is already lower than its open position.
             ASSERT_TRUE(tickPauses());
             moveTo(0.5);
             EXPECT_GT(top(), panel->openTop());
         }},
        {"closing, during its fade", true,
         [&] {
             // One step further: pause, whole drop, half the fade. The effect still on the panel
             // proves that the fade is under way.
             ASSERT_TRUE(tickPauses());
             moveTo(1.0);
             moveTo(0.5);
             EXPECT_NE(panel->graphicsEffect(), nullptr);
         }},
    };
    for (const Moment &moment : moments) {
        SCOPED_TRACE(moment.name);
        // Two clicks cancel each other, so the panel must end in the state it started from.
        const bool wanted = moment.fromOpen;
        if (moment.fromOpen) {
            click();
            settle();
            ASSERT_EQ(top(), panel->openTop());
        }
        click();
        moment.reach();
        click();
        settle();
        EXPECT_EQ(panel->isShown(), wanted);
        // The panel's own state and the widget's visibility are checked apart, since a late end of
        // the first move could change one without the other.
        EXPECT_EQ(panel->isVisible(), wanted);
        EXPECT_EQ(top(), wanted ? panel->openTop() : panel->restTop());
        // The button's turn is 45 with the panel open and 1 with it closed.
        EXPECT_DOUBLE_EQ(home->middleButton()->property("kerav_turn").toDouble(), wanted ? 45 : 1);
        if (wanted) {
            // An opacity effect left by the interrupted fade could keep an open panel partly
            // transparent.
            EXPECT_EQ(panel->graphicsEffect(), nullptr) << "seen whole";
            // Closes the panel again, because each moment counts on finding it closed.
            click();
            settle();
            ASSERT_TRUE(panel->isHidden());
        }
    }
}
