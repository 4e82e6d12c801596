/*
 * Checks two image helpers on real widgets: a screenshot of the application's own windows, sampled
 * at chosen pixels, and the like animation, stepped by a timer the test ticks by hand. The
 * animation is followed through cache keys: a frame counts as shown when the view's image has the
 * key of the registry's picture of that name. The timer comes from a static factory, so the test
 * that replaces it also clears it again.
 */
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/ImageView.h"
#include "support/ManualTimer.h"
#include "support/Wait.h"
#include "ui/views/ImageCategoryScreenshot.h"
#include "ui/views/ImageViewClickLike.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

namespace {

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

QRgb colourAt(const QImage &image, int x, int y)
{
    // Forces alpha to 255, as qRgb() gives kRed and kBlue, so that the comparison rests on the
    // colour alone.
    return image.pixel(x, y) | 0xFF000000u;
}

} // namespace

TEST(ImageCategoryTest, ScreenshotDrawsTheAppsWindowsAtTheirPlaces)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QPoint origin = screen->geometry().topLeft();
    // Takes places relative to the screen and moves them by its origin, which need not be 0,0. The
    // window stays hidden until the test shows it.
    auto window = [&](const QColor &colour, const QRect &where) {
        auto *w = new QWidget;
        QPalette palette = w->palette();
        palette.setColor(QPalette::Window, colour);
        w->setPalette(palette);
        w->setAutoFillBackground(true);
        w->setGeometry(where.translated(origin));
        return std::unique_ptr<QWidget>(w);
    };
    auto shown = window(Qt::red, QRect(30, 40, 20, 10));
    auto hidden = window(Qt::blue, QRect(100, 40, 20, 10));
    shown->show();

    const QImage shot = ImageCategory::screenshot();
    const qreal scale = screen->devicePixelRatio();
    // The shot is in device pixels: a screen of 800 by 600 at a scale of 2 gives 1600 by 1200.
    ASSERT_EQ(shot.size(), (QSizeF(screen->geometry().size()) * scale).toSize());
    EXPECT_EQ(shot.devicePixelRatio(), scale);
    // The samples lie 5 points inside each window's left and top edges (30 + 5, 40 + 5 and 100 +
    // 5, 40 + 5), away from borders that scaling might blur.
    EXPECT_EQ(colourAt(shot, qRound(35 * scale), qRound(45 * scale)), kRed);
    EXPECT_NE(colourAt(shot, qRound(105 * scale), qRound(45 * scale)), kBlue);
}

TEST(ImageViewClickLikeTest, PlaysTheFramesOnceAndKeepsTheLast)
{
    for (const bool up : {true, false}) {
        ImageView view;
        const QString first = up ? QStringLiteral("like-1") : QStringLiteral("like-20");
        const QString last = up ? QStringLiteral("like-20") : QStringLiteral("like-1");
        auto showing = [&](const QString &name) {
            // Equal keys mean shared pixel data, so a separately loaded copy of the same picture
            // would not pass.
            return view.image().cacheKey() == ImageRegistry::image(name).cacheKey();
        };
        ASSERT_TRUE(view.testAttribute(Qt::WA_TransparentForMouseEvents));

        // This pointer moves on to the timer made last: first the frame timer, later the one that
        // lets the frames go. That is why the frame timer is copied into a pointer of its own
        // below.
        QPointer<test::ManualTimer> timer;
        test::ManualTimer::install(&timer);
        ImageViewClickLike::animationOfClickLikeWithUp(&view, up);
        EXPECT_TRUE(showing(first));
        EXPECT_FALSE(view.testAttribute(Qt::WA_TransparentForMouseEvents));
        // A frame each 50 ms, in order, to the last, which has its time too.
        const QPointer<test::ManualTimer> frames = timer;
        ASSERT_FALSE(frames.isNull());
        EXPECT_TRUE(frames->isActive());
        EXPECT_EQ(frames->interval(), 50);
        // The first frame is already shown, so 19 ticks reach the last. Downwards, n = 2 gives
        // like-19 and n = 20 gives like-1.
        for (int n = 2; n <= 20; ++n) {
            frames->tick();
            EXPECT_TRUE(showing(QStringLiteral("like-%1").arg(up ? n : 21 - n))) << n;
        }
        // The twentieth tick ends the last frame's 50 ms and still leaves the timer running; the
        // next one stops it.
        frames->tick();
        EXPECT_TRUE(showing(last));
        EXPECT_TRUE(frames->isActive());
        frames->tick();
        EXPECT_FALSE(frames->isActive());

        // The frames are let go a second after the end; the last stays shown.
        auto *run = view.findChild<QObject *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_NE(run, nullptr);
        QPointer<QObject> watched(run);
        ASSERT_NE(timer.data(), frames.data());
        EXPECT_EQ(timer->interval(), 1000);
        // Pending deletions would run here, so the run must still be held by its one-second timer
        // and not be waiting to be deleted.
        test::drainEvents();
        EXPECT_FALSE(watched.isNull());
        timer->tick();
        test::drainEvents();
        EXPECT_TRUE(watched.isNull());
        RepeatingTimer::setFactory({});
        EXPECT_TRUE(showing(last));
    }
}

TEST(ImageViewClickLikeTest, ARestartReplacesTheRunningOne)
{
    ImageView view;
    ImageViewClickLike::animationOfClickLikeWithUp(&view, true);
    ImageViewClickLike::animationOfClickLikeWithUp(&view, false);
    // No events run between the two calls, so the replaced run must have left the view by the time
    // the second call returns.
    EXPECT_EQ(view.findChildren<QObject *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    EXPECT_EQ(view.image().cacheKey(), ImageRegistry::image(QStringLiteral("like-20")).cacheKey());
}
