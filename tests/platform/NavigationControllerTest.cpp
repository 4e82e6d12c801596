#include "platform/ui/NavigationController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/Transition.h"
#include "platform/ui/ViewController.h"
#include "support/Markup.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

#include <string>
#include <utility>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

class NavigationBarTest : public test::ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        root->setTitle(QStringLiteral("发现"));
        nav = show<NavigationController>(root);
    }

    QString titleText() const
    {
        auto *label = qobject_cast<QLabel *>(nav->navigationBar()->titleWidget());
        return label ? label->text() : QString();
    }

    NavigationController *nav = nullptr;
    ViewController *root = new ViewController;
};

} // namespace

TEST_F(NavigationBarTest, ShowsTheTopScreensTitleAndItems)
{
    EXPECT_EQ(titleText(), QStringLiteral("发现"));
    EXPECT_EQ(nav->navigationBar()->leftView(), nullptr) << "no back button on the root";
    EXPECT_EQ(root->geometry(), QRect(0, 64, 320, 504));

    int taps = 0;
    auto *right = new BarButtonItem(QStringLiteral("保存"), BarButtonItem::Plain, root);
    QObject::connect(right, &BarButtonItem::triggered, [&] { ++taps; });
    root->navigationItem()->setRightBarButtonItem(right);
    auto *rightView = qobject_cast<QAbstractButton *>(nav->navigationBar()->rightView());
    ASSERT_NE(rightView, nullptr);
    EXPECT_GE(rightView->x() + rightView->width(), 300);
    QTest::mouseClick(rightView, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    right->setEnabled(false);
    rightView = qobject_cast<QAbstractButton *>(nav->navigationBar()->rightView());
    QTest::mouseClick(rightView, Qt::LeftButton);
    EXPECT_EQ(taps, 1);

    root->setTitle(QStringLiteral("设置"));
    EXPECT_EQ(titleText(), QStringLiteral("设置"));
}

TEST_F(NavigationBarTest, BackButtonPopsAndCustomLeftItemReplacesIt)
{
    QPointer<ViewController> second = new ViewController;
    nav->pushViewController(second, false);
    QWidget *back = nav->navigationBar()->leftView();
    ASSERT_NE(back, nullptr);
    auto *backButton = qobject_cast<Button *>(back);
    ASSERT_NE(backButton, nullptr);
    EXPECT_TRUE(backButton->title().isEmpty()) << "the bare chevron, whatever the screen before is called";
    // Drawn at the bar's edge, 9 to 11 points in as the screens' own back
    // items, not in the middle of its button.
    const QImage drawn = back->grab().toImage();
    const qreal dpr = drawn.devicePixelRatio();
    int stroke = -1;
    for (int x = 0; x < drawn.width() && stroke < 0; ++x)
        for (int y = 0; y < drawn.height(); ++y)
            if (drawn.pixelColor(x, y) != drawn.pixelColor(0, 0)) {
                stroke = x;
                break;
            }
    ASSERT_GE(stroke, 0) << "a chevron is drawn";
    const double strokeX = back->x() + stroke / dpr;
    EXPECT_GE(strokeX, 9);
    EXPECT_LE(strokeX, 11);
    QTest::mouseClick(back, Qt::LeftButton);
    EXPECT_EQ(nav->topViewController(), root);

    auto *third = new ViewController;
    auto *custom = new QPushButton(QStringLiteral("关闭"));
    custom->resize(44, 44);
    third->navigationItem()->setLeftBarButtonItem(new BarButtonItem(custom, third));
    nav->pushViewController(third, false);
    EXPECT_EQ(nav->navigationBar()->leftView(), custom);
    EXPECT_TRUE(custom->isVisible());

    third->navigationItem()->setHidesBackButton(true);
    third->navigationItem()->setLeftBarButtonItem(nullptr);
    EXPECT_EQ(nav->navigationBar()->leftView(), nullptr);
}

// A bar its screen hides makes no views for it; shown again, it has the
// views of the screen it shows, items changed meanwhile included.
TEST_F(NavigationBarTest, EachScreenChoosesWhetherTheBarShows)
{
    auto *fullScreen = new ViewController;
    fullScreen->setTitle(QStringLiteral("全屏"));
    fullScreen->setPrefersNavigationBarHidden(true);
    nav->pushViewController(fullScreen, false);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->navigationBar()->isVisible());
    EXPECT_EQ(fullScreen->geometry(), QRect(0, 0, 320, 568));
    EXPECT_EQ(nav->navigationBar()->titleWidget(), nullptr);
    EXPECT_EQ(nav->navigationBar()->leftView(), nullptr);
    EXPECT_TRUE(nav->navigationBar()->findChildren<QLabel *>().isEmpty());

    // The screen below changes its items while the bar is away.
    root->setTitle(QStringLiteral("设置"));
    root->navigationItem()->setRightBarButtonItem(
        new BarButtonItem(QStringLiteral("保存"), BarButtonItem::Plain, root));
    EXPECT_EQ(nav->navigationBar()->rightView(), nullptr);

    nav->popViewController(false);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(nav->navigationBar()->isVisible());
    EXPECT_EQ(root->geometry(), QRect(0, 64, 320, 504));
    EXPECT_EQ(titleText(), QStringLiteral("设置"));
    ASSERT_NE(nav->navigationBar()->rightView(), nullptr);
    EXPECT_TRUE(nav->navigationBar()->rightView()->isVisible());
    EXPECT_EQ(nav->navigationBar()->findChildren<QLabel *>().size(), 1) << "one title";

    // Shown by its owner too, not only by a screen's choice.
    nav->setNavigationBarHidden(true);
    root->setTitle(QStringLiteral("发现"));
    EXPECT_EQ(nav->navigationBar()->titleWidget(), nullptr);
    nav->setNavigationBarHidden(false);
    EXPECT_EQ(titleText(), QStringLiteral("发现"));
}

TEST_F(NavigationBarTest, TitleViewAndBackgroundImage)
{
    auto *view = new QLabel(QStringLiteral("图"));
    view->resize(40, 30);
    root->navigationItem()->setTitleView(view);
    EXPECT_EQ(nav->navigationBar()->titleWidget(), view);
    EXPECT_EQ(view->x(), 140) << "centred on the bar";

    QPixmap red(1, 1);
    red.fill(Qt::red);
    nav->navigationBar()->setBackgroundImage(red);
    const QImage shot = nav->navigationBar()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(2, 2), QColor(Qt::red));
}

// A screen's title view is its own: it is there again when the screen pushed
// over it goes, and only one replaced on the screen itself goes away.
TEST_F(NavigationBarTest, ATitleViewComesBackWithItsScreen)
{
    QPointer<QLabel> logo = new QLabel(QStringLiteral("图"));
    root->navigationItem()->setTitleView(logo);
    auto *second = new ViewController;
    second->setTitle(QStringLiteral("重置密码"));
    nav->pushViewController(second, false);
    test::drainEvents();
    EXPECT_EQ(titleText(), QStringLiteral("重置密码"));

    nav->popViewController(false);
    test::drainEvents();
    ASSERT_FALSE(logo.isNull()) << "the screen below lost its title view";
    EXPECT_EQ(nav->navigationBar()->titleWidget(), logo.data());
    EXPECT_TRUE(logo->isVisible());

    auto *other = new QLabel(QStringLiteral("新"));
    root->navigationItem()->setTitleView(other);
    EXPECT_TRUE(logo.isNull()) << "a replaced title view is dropped";
    EXPECT_EQ(nav->navigationBar()->titleWidget(), other);
}

// A peer's name as the title shows as written.
TEST_F(NavigationBarTest, AnOutsideTitleShowsAsWritten)
{
    auto *chat = new ViewController;
    chat->setTitle(test::hostileName());
    nav->pushViewController(chat, false);
    test::drainEvents();
    // The bar may end a long title in "…".
    const QString shown = QStringLiteral("李四<img");
    ASSERT_TRUE(titleText().startsWith(shown)) << titleText().toStdString();
    ASSERT_EQ(test::labelsDrawingAsMarkup(nav->navigationBar(), shown), QStringList());
    nav->navigationBar()->grab();
}

// A screen that goes away takes its focus along: the search field of the
// screen below shows no cursor on the way back.
TEST_F(NavigationBarTest, AScreenThatGoesTakesItsFocusAlong)
{
    QWidget *window = nav->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        QPointer<ViewController> second = new ViewController;
        auto *field = new QLineEdit(second);
        field->setGeometry(10, 10, 300, 30);
        nav->pushViewController(second, animated);
        WAIT_FOR(second->isVisible() && !root->isVisible());
        // The list's search field comes next in the focus chain.
        auto *search = new QLineEdit(root);
        search->setGeometry(10, 10, 300, 30);
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        nav->popViewController(animated);
        WAIT_FOR(root->isVisible() && (!second || !second->isVisible()));
        EXPECT_FALSE(search->hasFocus()) << "no cursor in the screen below";
        delete search;
    }
}

// A screen presented over another takes the keys from it: what the screen
// covered focused no longer has them, during the slide and after.
TEST_F(NavigationBarTest, AScreenPresentedTakesTheKeysFromTheOneItCovers)
{
    QWidget *window = nav->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        auto *field = new QLineEdit(root);
        field->setGeometry(10, 10, 300, 30);
        field->show();
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        QPointer<ViewController> cover = new ViewController;
        root->presentViewController(cover, animated);
        QTest::keyClick(window->windowHandle(), Qt::Key_A);
        WAIT_FOR(cover->pos() == QPoint(0, 0));
        QTest::keyClick(window->windowHandle(), Qt::Key_B);
        EXPECT_EQ(field->text(), QString()) << "the keys went to the screen covered";
        cover->dismissViewController(false);
        test::drainEvents();
        delete field;
    }
}

namespace {

// A screen with a right bar button that counts its taps.
struct Tapped
{
    ViewController *screen = new ViewController;
    int taps = 0;

    Tapped()
    {
        auto *item = new BarButtonItem(QStringLiteral("完成"), BarButtonItem::Plain, screen);
        QObject::connect(item, &BarButtonItem::triggered, [this] { ++taps; });
        screen->navigationItem()->setRightBarButtonItem(item);
    }
};

// Moves every slide of the window to that share of its time.
void slideTo(QWidget *window, double share)
{
    const auto animations = window->findChildren<QAbstractAnimation *>();
    for (QAbstractAnimation *animation : animations)
        if (!animation->group() && animation->state() == QAbstractAnimation::Running)
            animation->setCurrentTime(int(animation->duration() * share));
}

bool sliding(QWidget *window)
{
    const auto animations = window->findChildren<QAbstractAnimation *>();
    for (QAbstractAnimation *animation : animations)
        if (animation->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

enum class Move { Push, Pop, Present, Dismiss };
constexpr std::pair<Move, const char *> kMoves[] = {
    {Move::Push, "a push"},
    {Move::Pop, "a pop"},
    {Move::Present, "a presentation"},
    {Move::Dismiss, "a dismissal"},
};

// Puts `above` where the move starts from (on the stack for a pop, presented
// for a dismissal), then starts the move with a slide longer than the test:
// each of its moments is set by hand. Gives the container presented, if any.
QPointer<NavigationController> startMove(NavigationController *nav, Move move, ViewController *below,
                                         ViewController *above)
{
    ViewController::setTransitionDurationMs(0);
    if (move == Move::Pop)
        nav->pushViewController(above, false);
    QPointer<NavigationController> presented;
    if (move == Move::Present || move == Move::Dismiss)
        presented = new NavigationController(above);
    if (move == Move::Dismiss)
        below->presentViewController(presented, false);
    test::drainEvents();
    ViewController::setTransitionDurationMs(60000);
    switch (move) {
    case Move::Push:
        nav->pushViewController(above, true);
        break;
    case Move::Pop:
        nav->popViewController(true);
        break;
    case Move::Present:
        below->presentViewController(presented, true);
        break;
    case Move::Dismiss:
        presented->dismissViewController(true);
        break;
    }
    return presented;
}

} // namespace

// A click while a screen slides in or out belongs to the screen the user saw:
// it lands on nothing, neither on the arriving screen's bar button (at the
// same place as the one clicked) nor on the leaving or covered one, at the
// slide's start, middle and end; once the screen stands it takes clicks.
TEST_F(NavigationBarTest, NoScreenTakesAClickWhileOneSlides)
{
    QWidget *window = nav->window();
    Tapped below;
    nav->pushViewController(below.screen, false);
    const QPoint at = nav->navigationBar()->rightView()->mapTo(window, QPoint(20, 20));
    const auto click = [&] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at); };
    for (const auto &[move, what] : kMoves) {
        SCOPED_TRACE(what);
        Tapped above;
        below.taps = 0;
        const QPointer<NavigationController> presented = startMove(nav, move, below.screen, above.screen);
        ASSERT_TRUE(sliding(window));
        for (const double share : {0.0, 0.5, 0.999}) {
            slideTo(window, share);
            click();
            test::drainEvents();
        }
        EXPECT_EQ(below.taps, 0) << "the screen beneath took a click";
        EXPECT_EQ(above.taps, 0) << "the screen above took a click";
        slideTo(window, 1.0);
        WAIT_FOR(!sliding(window));
        test::drainEvents();
        click();
        test::drainEvents();
        const bool aboveStands = move == Move::Push || move == Move::Present;
        EXPECT_EQ(above.taps, aboveStands ? 1 : 0);
        EXPECT_EQ(below.taps, aboveStands ? 0 : 1);
        ViewController::setTransitionDurationMs(0);
        if (move == Move::Push)
            nav->popViewController(false);
        if (move == Move::Present)
            presented->dismissViewController(false);
        test::drainEvents();
    }
}

namespace {

// A screen whose field takes the keys as the screen starts to come, as an
// editor's does, and counts the Enters it is given.
class FieldScreen : public ViewController
{
public:
    FieldScreen()
    {
        field = new QLineEdit(this);
        field->setGeometry(10, 10, 300, 30);
        QObject::connect(field, &QLineEdit::returnPressed, this, [this] { ++entered; });
    }

    QLineEdit *field;
    int entered = 0;

protected:
    void viewWillAppear(bool) override { field->setFocus(); }
};

// Where the keyboard's keys go in the window now.
QWidget *keyTarget(QWidget *window)
{
    return window->focusWidget() ? window->focusWidget() : window;
}

// The field shows the whole text, or something it cannot grow into: keys
// are handed on one by one, and a fault shows at once.
bool typedOrWrong(const QLineEdit *field, const QString &whole)
{
    return field->text() == whole || !whole.startsWith(field->text());
}

void typeCommitted(QWidget *window, const QString &text)
{
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(keyTarget(window), &typed);
}

} // namespace

// Keys, a shortcut and input-method text given while a screen slides in or
// out reach nothing until the slide ends; then they go, whole and in order,
// to the field that has the focus: the one of the screen that stands, which
// took it as it started to come (before, they went to it half arrived).
TEST_F(NavigationBarTest, KeysGivenWhileAScreenSlidesWaitForTheScreenThatStands)
{
    QWidget *window = nav->window();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    int shortcuts = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_F5), window);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    auto *below = new FieldScreen;
    nav->pushViewController(below, false);
    for (const auto &[move, what] : kMoves) {
        SCOPED_TRACE(what);
        QPointer<FieldScreen> above = new FieldScreen;
        below->field->clear();
        shortcuts = 0;
        const QPointer<NavigationController> presented = startMove(nav, move, below, above);
        ASSERT_TRUE(sliding(window));
        slideTo(window, 0.0);
        QTest::keyClick(window->windowHandle(), Qt::Key_A);
        slideTo(window, 0.5);
        QTest::keyClick(keyTarget(window), Qt::Key_B);
        QTest::keyClick(keyTarget(window), Qt::Key_F5);
        slideTo(window, 0.999);
        typeCommitted(window, QStringLiteral("中"));
        test::drainEvents();
        EXPECT_EQ(below->field->text(), QString()) << "the screen beneath took keys";
        EXPECT_EQ(above->field->text(), QString()) << "the screen above took keys";
        EXPECT_EQ(shortcuts, 0);

        slideTo(window, 1.0);
        const bool aboveStands = move == Move::Push || move == Move::Present;
        QLineEdit *standing = aboveStands ? above->field : below->field;
        WAIT_FOR(typedOrWrong(standing, QStringLiteral("ab中")));
        EXPECT_EQ(standing->text(), QStringLiteral("ab中"));
        EXPECT_EQ(shortcuts, 1);
        if (aboveStands)
            EXPECT_EQ(below->field->text(), QString());

        ViewController::setTransitionDurationMs(0);
        if (move == Move::Push)
            nav->popViewController(false);
        if (move == Move::Present)
            presented->dismissViewController(false);
        test::drainEvents();
    }
}

// A slide that starts as another ends keeps the keys of both until it too
// ends: typed during a pop and the push that follows at once, they all reach
// the pushed screen, in order, and none the screen that stood between.
TEST_F(NavigationBarTest, BackToBackSlidesKeepTheKeysInOrder)
{
    QWidget *window = nav->window();
    auto *below = new FieldScreen;
    nav->pushViewController(below, false);
    nav->pushViewController(new FieldScreen, false);
    test::drainEvents();
    ViewController::setTransitionDurationMs(60000);
    nav->popViewController(true);
    slideTo(window, 0.5);
    QTest::keyClick(keyTarget(window), Qt::Key_A);
    auto *next = new FieldScreen;
    slideTo(window, 1.0);
    nav->pushViewController(next, true);
    ASSERT_TRUE(sliding(window));
    QTest::keyClick(keyTarget(window), Qt::Key_B);
    test::drainEvents();
    QTest::keyClick(keyTarget(window), Qt::Key_C);
    test::drainEvents();
    EXPECT_EQ(below->field->text(), QString());
    EXPECT_EQ(next->field->text(), QString());
    slideTo(window, 1.0);
    WAIT_FOR(typedOrWrong(next->field, QStringLiteral("abc")));
    EXPECT_EQ(next->field->text(), QStringLiteral("abc"));
    EXPECT_EQ(below->field->text(), QString());
}

// A hold that goes before its slide ends still hands its keys on; one whose
// window went first drops them quietly.
TEST_F(NavigationBarTest, AHoldDestroyedEarlyStillHandsItsKeysOn)
{
    auto *screen = new FieldScreen;
    nav->pushViewController(screen, false);
    test::drainEvents();
    {
        TransitionHold hold;
        hold.begin(screen);
        QTest::keyClick(screen->field, Qt::Key_X);
        EXPECT_EQ(screen->field->text(), QString());
    }
    WAIT_FOR(screen->field->text() == QStringLiteral("x"));

    auto gone = std::make_unique<QWidget>();
    auto *field = new QLineEdit(gone.get());
    gone->show();
    field->setFocus();
    {
        TransitionHold hold;
        hold.begin(gone.get());
        QTest::keyClick(field, Qt::Key_Y);
        gone.reset();
    }
    test::drainEvents();
    QTest::keyClick(screen->field, Qt::Key_Z);
    EXPECT_EQ(screen->field->text(), QStringLiteral("xz")) << "nothing is held once no hold is up";
}

// An Escape pressed while a pushed screen slides in waits for it to stand
// and then takes it back, as it would have had the user waited for it: the
// user asked for that screen, then to leave it. Before it stands it acts on
// nothing: the arriving screen is not popped half arrived, nor the screen
// beneath.
TEST_F(NavigationBarTest, AnEscapeDuringAPushGoesBackOnlyOnceThePushedScreenStands)
{
    PhoneWindow window;
    auto *stack = new NavigationController(new ViewController);
    window.setRootViewController(stack);
    window.show();
    auto *beneath = new FieldScreen;
    stack->pushViewController(beneath, false);
    test::drainEvents();
    ViewController::setTransitionDurationMs(60000);
    QPointer<FieldScreen> pushed = new FieldScreen;
    stack->pushViewController(pushed, true);
    slideTo(&window, 0.5);
    QTest::keyClick(keyTarget(&window), Qt::Key_Escape);
    test::drainEvents();
    EXPECT_EQ(stack->viewControllers().size(), 3) << "the Escape acted before the screen stood";
    EXPECT_TRUE(sliding(&window));

    slideTo(&window, 1.0);
    WAIT_FOR(stack->viewControllers().size() == 2);
    EXPECT_EQ(stack->topViewController(), beneath);
    slideTo(&window, 1.0);
    test::drainEvents();
    EXPECT_TRUE(pushed.isNull());
    EXPECT_EQ(stack->topViewController(), beneath);
    ViewController::setTransitionDurationMs(0);
}

// An Enter in a form as it is dismissed (after its write, say) sends
// nothing from it; the screen beneath, whose field takes the keys as it
// comes back, takes the Enter only once it stands.
TEST_F(NavigationBarTest, AnEnterDuringAFormsDismissalSendsNothingFromIt)
{
    PhoneWindow window;
    auto *beneath = new FieldScreen;
    window.setRootViewController(new NavigationController(beneath));
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto *form = new FieldScreen;
    beneath->presentViewController(new NavigationController(form), false);
    test::drainEvents();
    ASSERT_EQ(window.focusWidget(), form->field);
    ViewController::setTransitionDurationMs(60000);
    form->dismissViewController(true);
    for (const double share : {0.0, 0.5, 0.999}) {
        slideTo(&window, share);
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    }
    test::drainEvents();
    EXPECT_EQ(form->entered, 0);
    EXPECT_EQ(beneath->entered, 0) << "the screen beneath took an Enter before it stood";
    slideTo(&window, 1.0);
    WAIT_FOR(beneath->entered == 3);
    ViewController::setTransitionDurationMs(0);
}

namespace {

// When a question is asked as a screen comes in: from its own hooks, as a
// screen that asks on loading or appearing does, or at a moment of its slide.
enum class Asked { OnLoad, OnWillAppear, AtStart, HalfWay, AtEnd };
constexpr std::pair<Asked, const char *> kAskedWhen[] = {
    {Asked::OnLoad, "asked as the screen loads"},
    {Asked::OnWillAppear, "asked as the screen starts to appear"},
    {Asked::AtStart, "asked at the slide's start"},
    {Asked::HalfWay, "asked half way through the slide"},
    {Asked::AtEnd, "asked at the slide's end"},
};

struct Answers : AlertViewDelegate
{
    void clickedButtonAtIndex(AlertView *, int index) override { pressed << index; }
    QList<int> pressed;
};

// A screen whose field takes the keys as it comes, and that asks its
// question on the window its view is in, as the home asks its own.
class AskingScreen : public FieldScreen
{
public:
    AskingScreen(Asked when, Answers *answers) : m_when(when), m_answers(answers) {}

    void ask()
    {
        alert = new AlertView(QStringLiteral("提示"), QStringLiteral("请完善您的个人资料"), m_answers,
                              QStringLiteral("取消"), {QStringLiteral("更改")});
        alert->show(window());
    }

    QPointer<AlertView> alert;

protected:
    void viewDidLoad() override
    {
        if (m_when == Asked::OnLoad)
            ask();
    }
    void viewWillAppear(bool animated) override
    {
        FieldScreen::viewWillAppear(animated);
        if (m_when == Asked::OnWillAppear)
            ask();
    }

private:
    Asked m_when;
    Answers *m_answers;
};

class AskedWhileSliding : public NavigationBarTest
{
protected:
    void SetUp() override
    {
        NavigationBarTest::SetUp();
        window.setRootViewController(stack);
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void TearDown() override
    {
        ViewController::setTransitionDurationMs(0);
        NavigationBarTest::TearDown();
    }

    // Brings screen in by the move, its question asked when it says, and
    // leaves the slide at the moment of asking.
    AskingScreen *bringIn(Move move, Asked when, Answers *answers)
    {
        auto *screen = new AskingScreen(when, answers);
        presented = startMove(stack, move, stack->topViewController(), screen);
        if (!sliding(&window))
            return nullptr;
        slideTo(&window, when == Asked::HalfWay ? 0.5 : when == Asked::AtEnd ? 0.999 : 0.0);
        if (!screen->alert)
            screen->ask();
        return screen->alert && screen->alert->isVisibleAlert() ? screen : nullptr;
    }

    void endSlide()
    {
        slideTo(&window, 1.0);
        WAIT_FOR(!sliding(&window));
        test::drainEvents();
    }

    void takeBack(Move move)
    {
        ViewController::setTransitionDurationMs(0);
        if (move == Move::Push)
            stack->popViewController(false);
        else if (presented)
            presented->dismissViewController(false);
        test::drainEvents();
    }

    void click(QPoint at) { QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at); }

    PhoneWindow window;
    NavigationController *stack = new NavigationController(new ViewController);
    QPointer<NavigationController> presented;
};

constexpr std::pair<Move, const char *> kArrivals[] = {kMoves[0], kMoves[2]};

} // namespace

// A question asked while a screen is pushed or presented, from the screen's
// own hooks or at any moment of its slide, stands over the screen once it
// stands and takes a real click there; while the slide runs it takes none,
// as nothing in the window does (before, it lay under a screen presented,
// or in a window no one saw, and took clicks half way).
TEST_F(AskedWhileSliding, TheQuestionStandsOverTheScreenOnceItStands)
{
    for (const auto &[move, how] : kArrivals) {
        for (const auto &[when, what] : kAskedWhen) {
            SCOPED_TRACE(std::string(how) + ", " + what);
            Answers answers;
            AskingScreen *screen = bringIn(move, when, &answers);
            ASSERT_NE(screen, nullptr);
            QPushButton *change = screen->alert->buttonAtIndex(1);
            const QPoint at = change->mapTo(&window, change->rect().center());
            click(at);
            test::drainEvents();
            EXPECT_TRUE(answers.pressed.isEmpty()) << "the question took a click while the screen slid";

            endSlide();
            // A row that fails leaves the others to run.
            if (!screen->alert || !screen->alert->isVisibleAlert()) {
                ADD_FAILURE() << "the question went before the screen stood";
                takeBack(move);
                continue;
            }
            EXPECT_EQ(window.childAt(at), change) << "the question lies under the screen";
            click(at);
            EXPECT_EQ(answers.pressed, QList<int>{1});
            takeBack(move);
        }
    }
}

// Keys given while the screen slides in under its question reach the
// question once it stands, not the screen's field beneath it: an Escape
// answers its 取消 and goes no further, and the screen stays.
TEST_F(AskedWhileSliding, KeysGivenMeanwhileGoToTheQuestion)
{
    for (const auto &[move, how] : kArrivals) {
        for (const auto &[when, what] : {kAskedWhen[0], kAskedWhen[3]}) {
            SCOPED_TRACE(std::string(how) + ", " + what);
            Answers answers;
            AskingScreen *screen = bringIn(move, when, &answers);
            ASSERT_NE(screen, nullptr);
            QTest::keyClick(keyTarget(&window), Qt::Key_A);
            QTest::keyClick(keyTarget(&window), Qt::Key_Escape);
            test::drainEvents();
            EXPECT_TRUE(answers.pressed.isEmpty()) << "the question was answered while the screen slid";

            endSlide();
            WAIT_FOR(!answers.pressed.isEmpty());
            EXPECT_EQ(answers.pressed, QList<int>{0});
            EXPECT_EQ(screen->field->text(), QString()) << "a key reached the field under the question";
            EXPECT_EQ(ViewController::topScreen(stack), screen) << "the Escape went past the question";
            takeBack(move);
        }
    }
}
