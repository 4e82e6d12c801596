/*
 * Checks the order of the appear and disappear hooks across navigation stacks, presentations and
 * tabs, and where an Escape key press goes when screens, sheets and alerts lie over each other.
 * Recorder screens write their hooks into the fixture's log, and take() empties it, so each
 * expectation covers only what happened since the one before. Tests that set no transition
 * duration expect an animated change to be complete when the call returns; those that set 40 ms
 * wait for its end. The parameterised Escape tests run both with the app's window on its own and
 * with it inside a host window.
 */
#include "platform/ui/ViewController.h"
#include "platform/AppConfig.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Sheets.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

using namespace kerav;

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to stand where
// Qt's types do. The macros open that namespace if Qt was built inside one and are empty
// otherwise.
QT_BEGIN_NAMESPACE
// Readable failure messages.
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << list.join(", ").toStdString();
}
QT_END_NAMESPACE

namespace {

// Writes every hook it hears into a shared log as "name.hook".
class Recorder : public ViewController
{
public:
    // The log is borrowed and written to until the screen's last hook, so it must outlive the
    // screen. The fixture's log does, as the tests' own objects go first.
    Recorder(const QString &name, QStringList *log) : m_name(name), m_log(log) {}

protected:
    void viewDidLoad() override { *m_log << m_name + ".load"; }
    // The hooks' argument is not written down, so animated and plain changes can be compared with
    // the same lists.
    void viewWillAppear(bool) override { *m_log << m_name + ".willAppear"; }
    void viewDidAppear(bool) override { *m_log << m_name + ".didAppear"; }
    void viewWillDisappear(bool) override { *m_log << m_name + ".willDisappear"; }
    void viewDidDisappear(bool) override { *m_log << m_name + ".didDisappear"; }

private:
    QString m_name;
    QStringList *m_log;
};

class LifecycleTest : public test::ScreenTest
{
protected:
    // Hands over the hooks so far and starts again from an empty log.
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }

    QStringList log;
};

// The hooks of one screen replacing another interleave: both "will" hooks come before both "did"
// hooks, the leaving screen first in each pair. order("A", "B", true) gives B.load,
// A.willDisappear, B.willAppear, A.didDisappear, B.didAppear. Pass false for `load` when the
// arriving screen has been loaded before.
QStringList order(const QString &from, const QString &to, bool load)
{
    QStringList out;
    if (load)
        out << to + ".load";
    out << from + ".willDisappear" << to + ".willAppear" << from + ".didDisappear" << to + ".didAppear";
    return out;
}

// The app's window on its own, or filling a top-level window as it fills the
// executable's start window: Escape is heard and sheets and alerts are
// looked for on that top-level window then.
class EscapeTest : public LifecycleTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        if (GetParam()) {
            host = std::make_unique<QWidget>();
            host->setFixedSize(PhoneWindow::screenSize());
            host->show();
        }
        // Without a host the parent is null, which makes the phone window a top-level window
        // itself.
        phone = std::make_unique<PhoneWindow>(host.get());
    }
    void TearDown() override
    {
        // The phone goes first: the host is its parent and would delete it too, leaving this
        // pointer to delete it a second time.
        phone.reset();
        host.reset();
        LifecycleTest::TearDown();
    }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<PhoneWindow> phone;
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Windows, EscapeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             // Names the two runs in the test output, where they would otherwise
                             // be told apart only by a number.
                             return info.param ? "FillingAStartWindow" : "OwnWindow";
                         });

TEST_F(LifecycleTest, ViewLoadsLazilyAndOnce)
{
    Recorder a("A", &log);
    EXPECT_FALSE(a.isViewLoaded());
    EXPECT_TRUE(log.isEmpty());
    // The controller is its own view widget. The first call loads it, and neither the second call
    // nor show() loads it again.
    EXPECT_EQ(a.view(), &a);
    a.view();
    a.resize(320, 568);
    a.show();
    EXPECT_EQ(take(), (QStringList{"A.load", "A.willAppear", "A.didAppear"}));
    a.hide();
    EXPECT_EQ(take(), (QStringList{"A.willDisappear", "A.didDisappear"}));
}

TEST_F(LifecycleTest, PushAndPopFollowThePlatformOrder)
{
    NavigationController nav(new Recorder("A", &log));
    nav.resize(320, 568);
    EXPECT_EQ(take(), QStringList{"A.load"}) << "nothing appears before the stack is shown";
    nav.show();
    EXPECT_EQ(take(), (QStringList{"A.willAppear", "A.didAppear"}));

    // A guarded pointer, since the stack deletes the screen once it is popped and the test looks
    // at that below.
    QPointer<Recorder> b = new Recorder("B", &log);
    nav.pushViewController(b, true);
    EXPECT_EQ(take(), order("A", "B", true));
    EXPECT_EQ(nav.topViewController(), b.data());
    EXPECT_EQ(b->navigationController(), &nav);
    EXPECT_EQ(b->geometry(), nav.contentRect());

    auto *c = new Recorder("C", &log);
    nav.pushViewController(c, false);
    EXPECT_EQ(take(), order("B", "C", true));

    EXPECT_TRUE(nav.popViewController(true));
    EXPECT_EQ(take(), order("C", "B", false));
    nav.popToRootViewController(false);
    EXPECT_EQ(take(), order("B", "A", false));
    // Lets pending events run, deferred deletions among them, before looking whether the screen is
    // gone.
    test::drainEvents();
    EXPECT_TRUE(b.isNull()) << "popped screens are deleted";
    // With one screen left a pop is refused: it returns false and calls no hooks.
    EXPECT_FALSE(nav.popViewController(true)) << "the root stays";
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(LifecycleTest, AnimatedPushEndsItsHooksWhenTheSlideEnds)
{
    // Gives the slide a real length, so that the hooks at its start can be seen apart from those
    // at its end.
    ViewController::setTransitionDurationMs(40);
    NavigationController nav(new Recorder("A", &log));
    nav.resize(320, 568);
    nav.show();
    take();
    nav.pushViewController(new Recorder("B", &log), true);
    EXPECT_EQ(take(), (QStringList{"B.load", "A.willDisappear", "B.willAppear"}));
    // The log was just emptied, so two entries mean that both closing hooks have come.
    WAIT_FOR(log.size() == 2);
    EXPECT_EQ(take(), (QStringList{"A.didDisappear", "B.didAppear"}));

    // A pop during a running slide finishes the slide first.
    nav.pushViewController(new Recorder("C", &log), true);
    // C is still sliding in here. Its arrival is completed first, so C.didAppear comes before
    // C.willDisappear and each screen's hooks stay paired.
    nav.popViewController(false);
    EXPECT_EQ(take(),
              QStringList({"C.load", "B.willDisappear", "C.willAppear", "B.didDisappear", "C.didAppear"}) +
                  order("C", "B", false));
}

TEST_F(LifecycleTest, PresentAndDismissCoverTheWholeStack)
{
    PhoneWindow window;
    auto *nav = new NavigationController(new Recorder("A", &log));
    window.setRootViewController(nav);
    window.show();
    EXPECT_EQ(take(), (QStringList{"A.load", "A.willAppear", "A.didAppear"}));

    QPointer<NavigationController> modal = new NavigationController(new Recorder("C", &log));
    bool presented = false;
    // Asked of the screen inside the stack, but the stack becomes the presenter: the checks below
    // find the modal on nav and nav as its presenting controller, and the modal covers the whole
    // window.
    nav->topViewController()->presentViewController(modal, true, [&] { presented = true; });
    EXPECT_TRUE(presented);
    EXPECT_EQ(take(), order("A", "C", true));
    EXPECT_EQ(nav->presentedViewController(), modal.data());
    EXPECT_EQ(modal->presentingViewController(), nav);
    EXPECT_EQ(modal->geometry(), window.rect());
    EXPECT_TRUE(modal->isVisible());

    // A screen inside the presented stack dismisses the whole presentation.
    bool dismissed = false;
    modal->topViewController()->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(take(), order("C", "A", false));
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    test::drainEvents();
    EXPECT_TRUE(modal.isNull());
}

TEST_F(LifecycleTest, SecondDismissDuringTheSlideStillAnswers)
{
    ViewController::setTransitionDurationMs(40);
    PhoneWindow window;
    auto *nav = new NavigationController(new Recorder("A", &log));
    window.setRootViewController(nav);
    window.show();
    auto *modal = new NavigationController(new Recorder("C", &log));
    nav->presentViewController(modal, false);
    int first = 0, second = 0;
    modal->dismissViewController(true, [&] { ++first; });
    // The first dismissal is still sliding. This one comes from a screen inside the same stack,
    // and its callback must run even so, or a caller waiting for it would never go on.
    modal->topViewController()->dismissViewController(true, [&] { ++second; });
    EXPECT_EQ(second, 1) << "nothing left to dismiss: answered at once";
    WAIT_FOR(first == 1);
    // Runs what is still pending, to show that neither callback is called a second time.
    test::drainEvents();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(LifecycleTest, TabSwitchesFollowThePlatformOrder)
{
    TabBarController tabs;
    tabs.resize(320, 568);
    auto *first = new NavigationController(new Recorder("A", &log));
    auto *second = new NavigationController(new Recorder("B", &log));
    first->topViewController()->setTitle(QStringLiteral("首页"));
    second->topViewController()->setTitle(QStringLiteral("消息"));
    // Both tabs' root screens are loaded before either is chosen, so the log has B.load at the
    // start and the switches below expect no load.
    tabs.setViewControllers({first, second});
    tabs.show();
    EXPECT_EQ(take(), (QStringList{"A.load", "B.load", "A.willAppear", "A.didAppear"}));
    EXPECT_EQ(tabs.tabBar()->count(), 2);

    QTest::mouseClick(tabs.tabBar()->buttonAt(1), Qt::LeftButton);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    EXPECT_EQ(take(), order("A", "B", false));
    tabs.setSelectedIndex(0);
    EXPECT_EQ(take(), order("B", "A", false));
    // Choosing the tab that is already selected is no switch and calls no hooks.
    tabs.setSelectedIndex(0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(LifecycleTest, TabBarHidesForScreensThatAskWhenPushed)
{
    TabBarController tabs;
    tabs.resize(320, 568);
    auto *nav = new NavigationController(new Recorder("A", &log));
    tabs.setViewControllers({nav});
    tabs.show();
    EXPECT_FALSE(tabs.isTabBarHidden());
    // While the bar shows, the stack gets the height above it. Once the bar hides, the stack grows
    // to the full 568.
    EXPECT_EQ(nav->height(), 568 - TabBar::kHeight);

    auto *detail = new Recorder("B", &log);
    detail->setHidesBottomBarWhenPushed(true);
    nav->pushViewController(detail, false);
    EXPECT_TRUE(tabs.isTabBarHidden());
    EXPECT_FALSE(tabs.tabBar()->isVisible());
    EXPECT_EQ(nav->height(), 568);
    // C does not ask for this itself. The screen below it does, and the bar stays away until that
    // one has left the stack too.
    nav->pushViewController(new Recorder("C", &log), false);
    EXPECT_TRUE(tabs.isTabBarHidden()) << "stays hidden above such a screen";

    nav->popToRootViewController(false);
    EXPECT_FALSE(tabs.isTabBarHidden());
    EXPECT_TRUE(tabs.tabBar()->isVisible());
}

TEST_P(EscapeTest, EscapeTakesTheTopScreenBackTheWayItsButtonDoes)
{
    PhoneWindow &window = *phone;
    auto *nav = new NavigationController(new ViewController);
    window.setRootViewController(nav);
    window.show();
    // Keys go to the top-level window: the host when there is one, else the phone window itself.
    const auto escape = [&] { QTest::keyClick(window.window(), Qt::Key_Escape); };

    // The root has nowhere to go.
    escape();
    EXPECT_EQ(nav->viewControllers().size(), 1);

    // A pushed screen leaves by the bar's back button.
    QPointer<ViewController> pushed = new ViewController;
    nav->pushViewController(pushed, false);
    ASSERT_NE(pushed->backControl(), nullptr);
    // A screen that sets no back control of its own answers with the left view of the stack's bar.
    EXPECT_EQ(pushed->backControl(), nav->navigationBar()->leftView());
    escape();
    EXPECT_EQ(nav->viewControllers().size(), 1);

    // A screen with its own bar leaves by its own button, which may do more.
    auto *own = new ViewController;
    own->setPrefersNavigationBarHidden(true);
    auto *close = new Button(Button::Custom, own);
    // Escape must click this button and not just pop the screen. `closes` shows that its handler
    // ran, and the handler does the popping.
    own->setBackControl(close);
    int closes = 0;
    QObject::connect(close, &QAbstractButton::clicked, own, [&] {
        ++closes;
        nav->popViewController(false);
    });
    nav->pushViewController(own, false);
    EXPECT_EQ(own->backControl(), close);
    escape();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1);

    // A presented stack without a bar or button ends its presentation; an
    // alert over it keeps Escape to itself: one without a cancel button
    // waits for a choice, one with it is cancelled.
    auto *modal = new NavigationController(new ViewController);
    modal->setNavigationBarHidden(true);
    nav->topViewController()->presentViewController(modal, false);
    EXPECT_EQ(ViewController::topScreen(nav), modal->topViewController());
    // A null cancel title means no cancel button. Shown before the second alert, this one lies
    // beneath it and gets Escape only after that one has gone.
    QPointer<AlertView> choice = new AlertView("t", "m", nullptr, QString(), {"好"});
    choice->show(&window);
    QPointer<AlertView> sheet = new AlertView(QString(), QString(), nullptr, "取消", {"删除"});
    sheet->show(&window);
    QList<int> answers;
    QObject::connect(sheet, &AlertView::clickedButtonAtIndex, [&](int index) { answers << index; });
    escape();
    EXPECT_EQ(answers, QList<int>{sheet->cancelButtonIndex()}) << "the top alert is cancelled";
    EXPECT_EQ(AlertView::visibleAlerts(), QList<AlertView *>{choice.data()});
    escape();
    EXPECT_EQ(AlertView::visibleAlerts(), QList<AlertView *>{choice.data()}) << "no cancel, no answer";
    EXPECT_EQ(nav->presentedViewController(), modal);
    // Closed by a choice, as Escape cannot do it. Only now does the key reach the presented stack
    // below.
    choice->dismissWithClickedButtonIndex(0, false);
    escape();
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    test::drainEvents();
}

TEST_F(LifecycleTest, EscapeOnATabRootGoesNowhere)
{
    // As after a login: the first screen presented the login's stack, and the
    // home's tabs were pushed on it.
    PhoneWindow window;
    auto *first = new ViewController;
    window.setRootViewController(first);
    window.show();
    // The stack ends up as `first` presenting `login`, with the tabs pushed above login's root.
    // Both a pop and a dismissal would be possible from here, and Escape on a tab's root must do
    // neither.
    auto *login = new NavigationController(new ViewController);
    first->presentViewController(login, false);
    auto *tabs = new TabBarController;
    // A root whose own bar shows a back button still goes nowhere.
    auto *feedRoot = new ViewController;
    auto *ownBack = new Button(Button::Custom, feedRoot);
    // On a pushed screen this button would be clicked for Escape. As the feed's root is the first
    // screen of a tab, it must be left alone, which backClicks checks.
    feedRoot->setBackControl(ownBack);
    int backClicks = 0;
    QObject::connect(ownBack, &QAbstractButton::clicked, feedRoot, [&] { ++backClicks; });
    auto *feed = new NavigationController(feedRoot);
    auto *mine = new ViewController; // a root without a stack of its own
    tabs->setViewControllers({feed, mine});
    login->pushViewController(tabs, false);
    test::drainEvents();
    const auto escape = [&] { QTest::keyClick(&window, Qt::Key_Escape); };

    // Covers both kinds of tab: index 0 is a stack with a root, index 1 a bare screen.
    for (int index : {0, 1}) {
        tabs->setSelectedIndex(index);
        escape();
        test::drainEvents();
        EXPECT_EQ(login->topViewController(), tabs) << "tab " << index;
        EXPECT_EQ(first->presentedViewController(), login) << "tab " << index;
    }
    EXPECT_EQ(backClicks, 0);

    // A screen pushed in a tab still goes back to the tab's root.
    tabs->setSelectedIndex(0);
    // Now the tab's own stack has something to pop, so Escape takes that one screen and leaves the
    // tabs where they are.
    feed->pushViewController(new ViewController, false);
    escape();
    test::drainEvents();
    EXPECT_EQ(feed->viewControllers().size(), 1);
    EXPECT_EQ(login->topViewController(), tabs);
}

namespace {

// Takes every key it is given, as a web page does.
class KeyEater : public QWidget
{
public:
    using QWidget::QWidget;
    // Keys that reached this widget. As it accepts each of them, none would be passed on to its
    // parents, so Escape can only work if it is taken before the focused widget sees it.
    int eaten = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++eaten;
        event->accept();
    }
};

} // namespace

TEST_P(EscapeTest, EscapeGoesBackWhateverWidgetHasTheFocus)
{
    PhoneWindow &window = *phone;
    auto *nav = new NavigationController(new ViewController);
    window.setRootViewController(nav);
    window.show();
    // A pushed screen whose widget has the focus.
    const auto pushEater = [&] {
        auto *pushed = new ViewController;
        auto *eater = new KeyEater(pushed);
        eater->setFocusPolicy(Qt::StrongFocus);
        nav->pushViewController(pushed, false);
        test::drainEvents();
        // Focus goes to the eater after the push, and the caller gets it back to send it keys and
        // read its count.
        eater->setFocus();
        return eater;
    };
    KeyEater *eater = pushEater();

    // Shows first that the widget does get keys, so that a missing Escape later means something.
    QTest::keyClick(eater, Qt::Key_A);
    EXPECT_EQ(eater->eaten, 1) << "other keys still reach the widget";
    QTest::keyClick(eater, Qt::Key_Escape);
    test::drainEvents();
    EXPECT_EQ(nav->viewControllers().size(), 1);

    // An alert keeps Escape to itself even then: it is cancelled, and the
    // screen stays.
    KeyEater *field = pushEater();
    QPointer<AlertView> alert = new AlertView("t", "m", nullptr, "OK");
    alert->show(&window);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(nav->viewControllers().size(), 2);
    // The field saw nothing and both screens are still there, so the one key press did no more
    // than cancel the alert.
    EXPECT_EQ(field->eaten, 0);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    test::drainEvents();
    EXPECT_TRUE(alert.isNull());

    // On a root, where there is no way back, the focused widget may take it.
    nav->popViewController(false);
    test::drainEvents();
    // The root is already showing, so this widget, added late, has to be shown by hand before it
    // can take the focus.
    auto *rootEater = new KeyEater(nav->topViewController());
    rootEater->setFocusPolicy(Qt::StrongFocus);
    rootEater->show();
    rootEater->setFocus();
    QTest::keyClick(rootEater, Qt::Key_Escape);
    EXPECT_EQ(rootEater->eaten, 1);
    EXPECT_EQ(nav->viewControllers().size(), 1);
}

TEST_P(EscapeTest, EscapeCancelsTheOpenSheetOnTopBeforeGoingBack)
{
    PhoneWindow &window = *phone;
    auto *nav = new NavigationController(new ViewController);
    window.setRootViewController(nav);
    window.show();
    auto *pushed = new ViewController;
    nav->pushViewController(pushed, false);
    test::drainEvents();
    QStringList cancelled;
    // Shows a sheet and registers what Escape should do to it: note its name and hide it. Hiding
    // alone does not end its registration, as `hidden` is still open at the end while `second`,
    // once cancelled, is not.
    const auto open = [&](QWidget *sheet, const QString &name) {
        sheet->show();
        Sheets::opened(sheet, [&cancelled, sheet, name] {
            cancelled << name;
            sheet->hide();
        });
    };
    auto *first = new QWidget(pushed);
    auto *second = new QWidget(pushed);
    auto *hidden = new QWidget(pushed);
    auto *gone = new QWidget(pushed);
    // As a screen shows a sheet over the whole window (sheet->show(window())).
    auto *onWindow = new QWidget(window.window());
    // Has no parent, so it is a window of its own, and Escape pressed in the app's window must
    // pass over it.
    QWidget elsewhere;
    open(first, "first");
    open(second, "second");
    open(hidden, "hidden");
    hidden->hide();
    open(&elsewhere, "elsewhere");
    open(onWindow, "on the window");
    // Opened again, a sheet is on top; a deleted one drops out.
    open(first, "first");
    open(gone, "gone");
    delete gone;
    const auto escape = [&] { QTest::keyClick(window.window(), Qt::Key_Escape); };

    // An alert over them keeps Escape to itself.
    QPointer<AlertView> alert = new AlertView("t", "m", nullptr, "取消");
    alert->show(&window);
    // The first press only cancels the alert. It takes a second one to reach the sheets.
    escape();
    EXPECT_TRUE(cancelled.isEmpty());
    escape();
    EXPECT_EQ(cancelled, QStringList({"first"}));
    EXPECT_EQ(nav->viewControllers().size(), 2);
    escape();
    EXPECT_EQ(cancelled, QStringList({"first", "on the window"}));
    escape();
    EXPECT_EQ(cancelled, QStringList({"first", "on the window", "second"}));
    EXPECT_EQ(nav->viewControllers().size(), 2);
    EXPECT_TRUE(Sheets::isOpen(hidden));
    EXPECT_FALSE(Sheets::isOpen(second));
    // Just the hidden sheet and the other window's are left, so Escape passes them and takes the
    // pushed screen back.
    escape();
    EXPECT_EQ(cancelled, QStringList({"first", "on the window", "second"}))
        << "a hidden sheet or another window's waits";
    EXPECT_EQ(nav->viewControllers().size(), 1);
    // Still registered, as Escape never reached it. It is signed off before this local widget
    // goes.
    Sheets::closed(&elsewhere);
    test::drainEvents();
}

TEST_P(EscapeTest, AnAlertsEscapePressesItsCancellingButton)
{
    PhoneWindow &window = *phone;
    window.setRootViewController(new ViewController);
    window.show();
    // Buttons are numbered with the cancel button first, if there is one, and the others after it:
    // "确定" with {"取消"} puts 取消 at 1, while a null title starts the others at 0, so the third of
    // them is 2.
    struct Case
    {
        QString cancel; // null: none
        QStringList others;
        int pressed; // -1: it waits for a choice
    };
    // A button reading 取消 is pressed wherever it stands, ahead of the cancel button. Without one
    // the cancel button is pressed, and with neither the alert stays.
    const Case cases[] = {
        {"取消", {"删除"}, 0},
        // The action on the cancel button, 取消 among the others.
        {"确定", {"取消"}, 1},
        {"拨号？", {"取消"}, 1},
        {QString(), {"屏蔽", "举报", "取消"}, 2},
        {"确定", {}, 0},
        {QString(), {"好"}, -1},
    };
    for (const Case &c : cases) {
        QPointer<AlertView> alert = new AlertView(QString(), "m", nullptr, c.cancel, c.others);
        QList<int> pressed;
        QObject::connect(alert, &AlertView::clickedButtonAtIndex,
                         [&pressed](int index) { pressed << index; });
        alert->show(&window);
        QTest::keyClick(window.window(), Qt::Key_Escape);
        EXPECT_EQ(pressed, c.pressed < 0 ? QList<int>() : QList<int>{c.pressed})
            << c.cancel.toStdString() << " / " << c.others.join(',').toStdString();
        // The alert that waited must be closed before the next case, or two would be open at once.
        // The guarded pointer is null if an answered alert has already been deleted.
        if (alert && alert->isVisibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        test::drainEvents();
    }
}

TEST(PhoneWindowTest, SizeComesFromTheSetting)
{
    EXPECT_EQ(PhoneWindow::screenSize(), QSize(320, 568));
    AppConfig::setOverride("ui/phone_size", "375x667");
    EXPECT_EQ(PhoneWindow::screenSize(), QSize(375, 667));
    // A new window takes the size in force when it is made.
    PhoneWindow window;
    EXPECT_EQ(window.size(), QSize(375, 667));
    // A size this small is not used, and the answer is the default 320x568, not the 375x667 set
    // before.
    AppConfig::setOverride("ui/phone_size", "1x1");
    EXPECT_EQ(PhoneWindow::screenSize(), QSize(320, 568));
}
