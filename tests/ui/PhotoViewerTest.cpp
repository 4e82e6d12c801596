/*
 * Drives a paging photo viewer, its zoomable pages, the saving of pictures and the source that
 * fills the pages. The mouse helpers send events straight to a page, and the fixture writes
 * coloured PNG files, wraps them in a data source and pushes a viewer over a plain root
 * controller. Pictures, saves and scrolling finish later, so the tests wait for a condition before
 * they look. The close delay and the long press run on timers ticked by hand, and these must be
 * installed before the page makes its own timer.
 */
#include "ui/photo/PhotoPageView.h"
#include "ui/photo/PhotoPagerViewController.h"
#include "ui/photo/WebPhotoDataSource.h"

#include "platform/PhotoLibrary.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "support/FakeServer.h"
#include "support/ManualTimer.h"
#include "support/Pictures.h"
#include "support/ScreenTest.h"
#include "support/TestRoot.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Sends the event synchronously, so its handler has run when this returns. As in real Qt events, a
// release names the left button as the one that changed but no longer lists it as held.
void mouse(QWidget *widget, QEvent::Type type, QPoint pos)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A tap and a double tap as the platform delivers them.
void tap(QWidget *widget, QPoint pos)
{
    mouse(widget, QEvent::MouseButtonPress, pos);
    mouse(widget, QEvent::MouseButtonRelease, pos);
}

// Qt delivers a double-click event in place of the second press, so the page first sees a complete
// single tap. Whatever that tap started has to be taken back when the double click comes.
void doubleTap(QWidget *widget, QPoint pos)
{
    tap(widget, pos);
    mouse(widget, QEvent::MouseButtonDblClick, pos);
    mouse(widget, QEvent::MouseButtonRelease, pos);
}

// A finger pressed on the page and moved sideways in steps, in screen
// positions (the page itself may move under it).
void drag(QWidget *widget, QPoint from, int dx)
{
    // The start is fixed in screen positions once, and each event is mapped back to the widget
    // when it is sent. Positions local to the page would drift as the page moves along with the
    // finger.
    const QPoint start = widget->mapToGlobal(from);
    auto send = [widget](QEvent::Type type, QPoint global) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, widget->mapFromGlobal(global), global, Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, start);
    // Ten small moves let the page cross its drag distance on the way, as a finger would.
    // Multiplying before dividing keeps the integer steps even: a dx of -50 gives -5, -10 and so
    // on to -50.
    for (int step = 1; step <= 10; ++step)
        send(QEvent::MouseMove, start + QPoint(dx * step / 10, 0));
    send(QEvent::MouseButtonRelease, start + QPoint(dx, 0));
}

struct PhotoViewer : test::ScreenTest
{
    // Local pictures of distinct colours, as [file URL, file URL] entries.
    QList<QVariantList> pictures(int count)
    {
        QList<QVariantList> entries;
        for (int i = 0; i < count; ++i) {
            QImage image(40, 30, QImage::Format_RGB32);
            // Hues are 40 degrees apart, so the first nine pictures differ and the tenth would
            // repeat the first. Picture 0 has hue 0, the colour the tests look for.
            image.fill(QColor::fromHsv(i * 40 % 360, 200, 200));
            // The name depends on the index alone, so a second call in the same test writes over
            // the earlier files.
            const QString path =
                QDir(test::TestRootListener::currentRoot()).filePath(QStringLiteral("p%1.png").arg(i));
            image.save(path);
            entries.append({QUrl::fromLocalFile(path), QUrl::fromLocalFile(path)});
        }
        return entries;
    }

    // The plain controller at the root gives the viewer something to return to when it closes. The
    // counter is switched on or off before the push, so the viewer already has its setting when it
    // comes on screen.
    PhotoPagerViewController *show(int count, qsizetype start, bool counter)
    {
        ScreenTest::show<NavigationController>(new ViewController);
        auto *viewer =
            new PhotoPagerViewController(std::make_shared<WebPhotoDataSource>(pictures(count)), start);
        viewer->setBShowImageNumBarBtn(counter);
        return push(viewer);
    }

    // Pages lie 360 apart, 40 more than the width of the screen. Setting the offset directly turns
    // the page without a gesture or a glide to wait for.
    static void swipeTo(PhotoPagerViewController *viewer, qint64 index)
    {
        viewer->scrollView()->setContentOffset(QPointF(index * 360.0, 0));
    }
};

} // namespace

TEST_F(PhotoViewer, CounterAndToolBar)
{
    struct Case
    {
        int count;
        qsizetype start;
        QString text;
    };
    // The counter shows the index plus one over the count, so start 2 of 3 reads "3/3" and an
    // empty list reads "1/0".
    for (const Case &c : {Case{0, 0, "1/0"}, Case{3, 0, "1/3"}, Case{3, 2, "3/3"}}) {
        auto *viewer = show(c.count, c.start, true);
        EXPECT_EQ(viewer->btnImageNum()->title(), c.text) << c.count;
        // The counter forces the tool bar on.
        EXPECT_TRUE(viewer->toolbar()->isVisible());
        EXPECT_TRUE(viewer->bShowToolBarBtn());
    }
    // An empty list still gives a pager one screen wide.
    auto *empty = show(0, 0, false);
    EXPECT_EQ(empty->scrollView()->contentSize().width(), 360);
    EXPECT_FALSE(empty->toolbar()->isVisible());
    EXPECT_EQ(empty->loadedPageCount(), 0);
}

TEST_F(PhotoViewer, AtMostThreePagesAndTheOneLeftBehindIsZoomedOut)
{
    auto *viewer = show(6, 0, true);
    EXPECT_EQ(viewer->loadedPageCount(), 2); // 0 and 1
    ASSERT_NE(viewer->pageAt(0), nullptr);
    // The slot of page 1 begins at 360, and the page sits 20 inside it, half of the 40 between
    // pages.
    EXPECT_EQ(viewer->pageAt(1)->geometry().x(), 360 + 20);
    // The picture is read off the main thread: the page shows it once come.
    PhotoPageView *first = viewer->pageAt(0);
    // Picture 0 was filled with hue 0, so this colour at a pixel tells the real picture from a
    // placeholder.
    WAIT_FOR(first->imageView()->image().toImage().pixel(5, 5) == QColor::fromHsv(0, 200, 200).rgb());

    viewer->pageAt(0)->zoomToRect(QRectF(0, 0, 64, 100));
    EXPECT_GT(viewer->pageAt(0)->zoomScale(), 1.0);
    swipeTo(viewer, 1);
    EXPECT_EQ(viewer->currentIndex(), 1);
    EXPECT_EQ(viewer->btnImageNum()->title(), "2/6");
    // Page 0 is still loaded as the neighbour of page 1, so its zoom can be read: leaving the page
    // has reset it.
    EXPECT_DOUBLE_EQ(viewer->pageAt(0)->zoomScale(), 1.0);

    // The pages kept are the current one and its neighbours: at 3 these are 2, 3 and 4, and at 5
    // just 4 and 5, which is why page 2 is gone after the loop.
    for (qint64 i : {2, 3, 4, 5}) {
        swipeTo(viewer, i);
        EXPECT_LE(viewer->loadedPageCount(), 3);
    }
    EXPECT_EQ(viewer->pageAt(2), nullptr);
    EXPECT_EQ(viewer->btnImageNum()->title(), "6/6");
    // Going back builds the page afresh.
    swipeTo(viewer, 3);
    ASSERT_NE(viewer->pageAt(2), nullptr);
    // The rebuilt page must carry its own index and not that of a page shown earlier.
    EXPECT_EQ(viewer->pageAt(2)->index, 2);
}

TEST_F(PhotoViewer, SingleTapClosesAfterTheDelayAndDoubleTapZooms)
{
    auto *viewer = show(3, 1, false);
    PhotoPageView *page = viewer->pageAt(1);
    ASSERT_NE(page, nullptr);

    QSignalSpy closes(viewer, &PhotoPagerViewController::closeRequested);
    // The page's close waits on its own timer, made at its first tap.
    QPointer<test::ManualTimer> closeTimer;
    // Installed after the viewer is shown and before the first tap, so that the timer caught here
    // is the close timer of the page.
    test::ManualTimer::install(&closeTimer);
    doubleTap(page, QPoint(100, 200));
    // The factory is cleared once the page has its timer, so timers made from here on are ordinary
    // ones. The page keeps the timer it has, and the single tap further down is steered through
    // the same pointer.
    RepeatingTimer::setFactory({});
    ASSERT_FALSE(closeTimer.isNull());
    // The first tap of the pair asked for a close, and the double click must have withdrawn it.
    EXPECT_FALSE(page->isCloseRequestPending());
    EXPECT_DOUBLE_EQ(page->zoomScale(), 5.0);
    // No close waits: the time of one left by the double tap closes nothing.
    closeTimer->tick();
    test::drainEvents();
    EXPECT_EQ(closes.count(), 0);

    // A second double tap zooms back out.
    doubleTap(page, QPoint(100, 200));
    EXPECT_DOUBLE_EQ(page->zoomScale(), 1.0);

    tap(page, QPoint(100, 200));
    EXPECT_TRUE(page->isCloseRequestPending());
    EXPECT_EQ(closeTimer->interval(), 300);
    // Running the events without a tick shows that the close hangs on the timer and on nothing
    // else already queued.
    test::drainEvents();
    EXPECT_EQ(closes.count(), 0) << "the close waits for its time";
    closeTimer->tick();
    EXPECT_EQ(closes.count(), 1);
    // Another round of events would bring out a second close request from the same tap.
    test::drainEvents();
    EXPECT_EQ(closes.count(), 1);
    // The viewer has been popped, and the plain root controller is what remains.
    EXPECT_EQ(navigation()->viewControllers().size(), 1);
}

TEST_F(PhotoViewer, DraggingTurnsThePageOrPansTheZoomedPicture)
{
    auto *viewer = show(3, 0, true);
    QSignalSpy closes(viewer, &PhotoPagerViewController::closeRequested);
    // The finger goes from x 250 to 50. These 200 are more than half of the 360 between pages, so
    // the pager glides on to page 1 instead of falling back.
    drag(viewer->pageAt(0), QPoint(250, 300), -200);
    // After the release the pager still glides. Its offset is final when that has ended.
    WAIT_FOR(!viewer->scrollView()->isDecelerating());
    EXPECT_EQ(viewer->scrollView()->contentOffset(), QPointF(360, 0));
    EXPECT_EQ(viewer->currentIndex(), 1);
    EXPECT_EQ(viewer->btnImageNum()->title(), "2/3");

    // A zoomed picture moves under the finger; the page stays.
    PhotoPageView *page = viewer->pageAt(1);
    // The double tap in the middle of the page zooms it to 5, which the distance checked below
    // depends on.
    doubleTap(page, QPoint(160, 284));
    const QRectF zoomed = page->visibleRect();
    drag(page, QPoint(160, 284), -50);
    // At a zoom of 5, the finger's 50 points cover 50 / 5 = 10 points of the page. Moving left
    // uncovers what lies to the right, so x grows.
    EXPECT_DOUBLE_EQ(page->visibleRect().x(), zoomed.x() + 10);
    EXPECT_EQ(viewer->scrollView()->contentOffset(), QPointF(360, 0));

    // Neither drag was a tap: no page waits to tell one.
    for (int i = 0; i < 3; ++i)
        if (PhotoPageView *shown = viewer->pageAt(i))
            EXPECT_FALSE(shown->isCloseRequestPending()) << "page " << i;
    EXPECT_EQ(closes.count(), 0);
}

TEST_F(PhotoViewer, ZoomRectangleIsCentredOnTheTouch)
{
    PhotoPageView page(QRectF(0, 0, 320, 568));
    page.resize(320, 568);
    doubleTap(&page, QPoint(160, 284));
    EXPECT_DOUBLE_EQ(page.zoomScale(), 5.0);
    // At a zoom of 5 the visible part measures 320 / 5 = 64 by 568 / 5 = 113.6. Half of each is
    // taken off the touch point, which puts the corner at (128, 227.2).
    EXPECT_EQ(page.visibleRect(), QRectF(160 - 32, 284 - 56.8, 64, 113.6));
}

TEST_F(PhotoViewer, LongPressSavesToThePhotoLibrary)
{
    // The hold runs on the test's clock.
    QPointer<test::ManualTimer> made;
    // Must come before the viewer is shown, because the hold timer is already a child of the page
    // when it is looked up below.
    test::ManualTimer::installFor<PhotoPageView>(&made);
    auto *viewer = show(2, 0, false);
    PhotoPageView *page = viewer->pageAt(0);
    // The viewer loads two pages, so the timer is found by name on page 0 itself. The cast holds
    // because the installed factory makes the pages' timers ManualTimer objects.
    auto *hold =
        static_cast<test::ManualTimer *>(page->findChild<RepeatingTimer *>(QStringLiteral("longPress")));
    ASSERT_NE(hold, nullptr);
    // What is saved is the picture shown: it has come.
    WAIT_FOR(page->imageView()->image().toImage().pixel(5, 5) == QColor::fromHsv(0, 200, 200).rgb());
    mouse(page, QEvent::MouseButtonPress, QPoint(50, 50));
    ASSERT_TRUE(hold->isActive());
    EXPECT_EQ(hold->interval(), PhotoPageView::kLongPressMs);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty()) << "nothing before the hold's time";
    // The tick comes while the finger is still down, since a hold is recognised by its time and
    // not by its release.
    hold->tick();
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    mouse(page, QEvent::MouseButtonRelease, QPoint(50, 50));
    // The release that ends a hold must not count as a tap, or the viewer would close behind the
    // sheet.
    EXPECT_FALSE(page->isCloseRequestPending());

    AlertView *sheet = AlertView::visibleAlerts().last();
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("取消"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("保存图片"));
    sheet->dismissWithClickedButtonIndex(1, false);
    // The save finishes later, so both its photo and the message about it are waited for.
    WAIT_FOR(PhotoLibrary::photos().size() == 1);
    WAIT_FOR(ProgressHUD::HUDForView(viewer) != nullptr);
    EXPECT_EQ(ProgressHUD::HUDForView(viewer)->detailsLabelText(), QStringLiteral("已保存到系统相册"));
    // Reading the saved file back shows that it holds the colour of picture 0.
    EXPECT_EQ(QImage(PhotoLibrary::photos().first()).pixel(5, 5), QColor::fromHsv(0, 200, 200).rgb());

    // "取消" saves nothing.
    mouse(page, QEvent::MouseButtonPress, QPoint(50, 50));
    hold->tick();
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    mouse(page, QEvent::MouseButtonRelease, QPoint(50, 50));
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
    // A save would arrive late, so events are run before the count is found unchanged at 1.
    test::drainEvents();
    EXPECT_EQ(PhotoLibrary::photos().size(), 1);
}

TEST_F(PhotoViewer, FailedSaveSaysWhy)
{
    auto *viewer = show(1, 0, false);
    // A page whose picture never arrived has nothing to save.
    viewer->pageAt(0)->imageView()->setImage(QPixmap());
    viewer->saveImageOfPageWithTag(1000);
    WAIT_FOR(ProgressHUD::HUDForView(viewer) != nullptr);
    // Only the fixed beginning is compared, because the reason for the failure follows it.
    EXPECT_TRUE(ProgressHUD::HUDForView(viewer)->detailsLabelText().startsWith(QStringLiteral("保存失败，")));
    EXPECT_TRUE(PhotoLibrary::photos().isEmpty());
}

TEST(PhotoLibrary, SavesAndReportsFailures)
{
    bool called = false;
    QString error;
    // A null image is refused through the callback with a reason. The callback writes to locals of
    // this test, so the test waits for it before going on.
    PhotoLibrary::saveImage(QImage(), [&](bool saved, const QString &e) {
        called = true;
        EXPECT_FALSE(saved);
        error = e;
    });
    WAIT_FOR(called);
    EXPECT_FALSE(error.isEmpty());

    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    int saves = 0;
    // The same image saved twice must make two photos, not one that overwrites the other. Adding
    // the bool counts successful saves alone, so a failure would keep the wait from ending well.
    for (int i = 0; i < 2; ++i)
        PhotoLibrary::saveImage(image, [&](bool saved, const QString &) { saves += saved; });
    WAIT_FOR(saves == 2);
    EXPECT_EQ(PhotoLibrary::photos().size(), 2);
}

TEST(WebPhotoDataSource, PlaceholderStaysForMissingPictures)
{
    // One entry points to a file that does not exist, the other holds no address at all. Both
    // count as photos.
    WebPhotoDataSource source({{QUrl::fromLocalFile("/nonexistent/a.png")}, {}});
    EXPECT_EQ(source.numberOfPhotos(), 2);
    PhotoPageView page(QRectF(0, 0, 100, 100));
    EXPECT_TRUE(source.imageAtIndex(0, &page));
    // Compared as images, since QPixmap has no comparison of its contents.
    EXPECT_EQ(page.imageView()->image().toImage(), WebPhotoDataSource::placeholder().toImage());
    EXPECT_TRUE(source.imageAtIndex(1, &page));
    // A bare path becomes a file URL, while a string that already has a scheme is kept as it is.
    EXPECT_EQ(WebPhotoDataSource::urlOf(QStringLiteral("/tmp/x.png")), QUrl::fromLocalFile("/tmp/x.png"));
    EXPECT_EQ(WebPhotoDataSource::urlOf(QStringLiteral("http://h/x.png")), QUrl("http://h/x.png"));
}

TEST(WebPhotoDataSource, PicturesComeThroughTheSharedLoader)
{
    const QByteArray bytes = test::pngOf(Qt::blue);
    test::FakeServer server;
    // The delay keeps the first transfer running while the second page asks for the same picture,
    // which is the case where a transfer can be shared.
    server.on("GET", "/p/blue.png", test::FakeServer::Reply::text(bytes, 200, "image/png").delay(50));
    const QUrl url(server.baseUrl(QStringLiteral("p/blue.png")));

    // Two pages of one picture: one transfer, both shown.
    WebPhotoDataSource source({{url}, {url}});
    PhotoPageView first(QRectF(0, 0, 100, 100)), second(QRectF(0, 0, 100, 100));
    source.imageAtIndex(0, &first);
    source.imageAtIndex(1, &second);
    EXPECT_EQ(ImageLoader::shared().transferCount(), 1);
    const auto isBlue = [](PhotoPageView &page) {
        return page.imageView()->image().toImage().pixelColor(0, 0) == QColor(Qt::blue);
    };
    WAIT_FOR(isBlue(first) && isBlue(second));
    // The server's own count confirms that one request served both pages.
    EXPECT_EQ(server.countOf("/p/blue.png"), 1);
    server.settleClient();
}
