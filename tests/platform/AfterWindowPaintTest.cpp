#include "platform/ui/AfterWindowPaint.h"
#include "support/Wait.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPointer>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;
using kerav::test::drainEvents;

namespace {

std::unique_ptr<QWidget> shownWindow()
{
    auto window = std::make_unique<QWidget>();
    window->resize(40, 40);
    window->show();
    drainEvents();
    return window;
}

} // namespace

// Work waits for a paint of its view's window (another window's paint is
// not it), runs after that paint, once, and never once the view has gone;
// work for any window runs after the first paint of any.
TEST(AfterWindowPaintTest, RunsAfterTheRightWindowPaintsOnce)
{
    auto mine = shownWindow();
    auto other = shownWindow();
    auto *view = new QWidget(mine.get());
    int ran = 0;
    afterWindowPaints(view, [&ran] { ++ran; });
    int anyRan = 0;
    afterAnyWindowPaints(other.get(), [&anyRan] { ++anyRan; });

    other->repaint();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(anyRan, 0) << "not within the paint itself";
    drainEvents();
    EXPECT_EQ(ran, 0) << "another window painted";
    EXPECT_EQ(anyRan, 1);

    mine->repaint();
    EXPECT_EQ(ran, 0) << "not within the paint itself";
    drainEvents();
    EXPECT_EQ(ran, 1);
    mine->repaint();
    other->repaint();
    drainEvents();
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(anyRan, 1);

    auto *gone = new QWidget(mine.get());
    afterWindowPaints(gone, [&ran] { ++ran; });
    delete gone;
    mine->repaint();
    drainEvents();
    EXPECT_EQ(ran, 1);
}

// A window that does not paint holds work back only for its longest wait,
// and without one it holds it back until it paints.
TEST(AfterWindowPaintTest, AWindowThatDoesNotPaintHoldsWorkForItsLongestWaitOnly)
{
    QWidget hidden;
    bool bounded = false;
    bool unbounded = false;
    afterWindowPaints(
        &hidden, [&bounded] { bounded = true; }, PaintWait{20});
    afterWindowPaints(&hidden, [&unbounded] { unbounded = true; });
    WAIT_FOR(bounded);
    drainEvents();
    EXPECT_FALSE(unbounded);
}

// A window made anew paints to the screen only once it is exposed again:
// work waiting for it to show again takes no paint before that, and runs
// after the first paint after it; a window on the screen needs its paint.
TEST(AfterWindowPaintTest, AWindowMadeAnewShowsAgainOnceExposedAndPainted)
{
    auto window = shownWindow();
    auto *view = new QWidget(window.get());
    ASSERT_TRUE(window->windowHandle() && window->windowHandle()->isExposed());
    int ran = 0;
    afterWindowShowsAgain(view, [&ran] { ++ran; });
    window->repaint();
    drainEvents();
    EXPECT_EQ(ran, 1) << "already on the screen: its paint";

    window->hide();
    drainEvents();
    ASSERT_FALSE(window->windowHandle()->isExposed());
    afterWindowShowsAgain(view, [&ran] { ++ran; });
    // A paint that reaches no screen.
    QPaintEvent unseen(window->rect());
    QCoreApplication::sendEvent(window.get(), &unseen);
    drainEvents();
    EXPECT_EQ(ran, 1) << "painted while not exposed";
    window->show();
    WAIT_FOR(ran == 2);
    EXPECT_TRUE(window->windowHandle()->isExposed());
}
