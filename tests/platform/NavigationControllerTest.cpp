#include "platform/ui/NavigationController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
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
#include <QTest>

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

TEST_F(NavigationBarTest, EachScreenChoosesWhetherTheBarShows)
{
    auto *fullScreen = new ViewController;
    fullScreen->setPrefersNavigationBarHidden(true);
    nav->pushViewController(fullScreen, false);
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->navigationBar()->isVisible());
    EXPECT_EQ(fullScreen->geometry(), QRect(0, 0, 320, 568));

    nav->popViewController(false);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(nav->navigationBar()->isVisible());
    EXPECT_EQ(root->geometry(), QRect(0, 64, 320, 504));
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

} // namespace

// A click while a screen slides in or out belongs to the screen the user saw:
// it lands on nothing, neither on the arriving screen's bar button (at the
// same place as the one clicked) nor on the leaving or covered one, at the
// slide's start, middle and end; once the screen stands it takes clicks.
TEST_F(NavigationBarTest, NoScreenTakesAClickWhileOneSlides)
{
    enum class Move { Push, Pop, Present, Dismiss };
    const std::pair<Move, const char *> moves[] = {
        {Move::Push, "a push"},
        {Move::Pop, "a pop"},
        {Move::Present, "a presentation"},
        {Move::Dismiss, "a dismissal"},
    };
    QWidget *window = nav->window();
    Tapped below;
    nav->pushViewController(below.screen, false);
    const QPoint at = nav->navigationBar()->rightView()->mapTo(window, QPoint(20, 20));
    const auto click = [&] { QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at); };
    for (const auto &[move, what] : moves) {
        SCOPED_TRACE(what);
        Tapped above;
        ViewController::setTransitionDurationMs(0);
        if (move == Move::Pop)
            nav->pushViewController(above.screen, false);
        QPointer<NavigationController> presented;
        if (move == Move::Present || move == Move::Dismiss)
            presented = new NavigationController(above.screen);
        if (move == Move::Dismiss)
            below.screen->presentViewController(presented, false);
        test::drainEvents();
        below.taps = 0;
        // A slide longer than the test: each moment is set by hand.
        ViewController::setTransitionDurationMs(60000);
        switch (move) {
        case Move::Push:
            nav->pushViewController(above.screen, true);
            break;
        case Move::Pop:
            nav->popViewController(true);
            break;
        case Move::Present:
            below.screen->presentViewController(presented, true);
            break;
        case Move::Dismiss:
            presented->dismissViewController(true);
            break;
        }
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
