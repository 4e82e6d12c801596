// The tile, the player and the recorder on screen: the length text, what a
// tap does, and a way back from each screen as its opener presents it.
#include "platform/NotificationCenter.h"
#include "platform/RepeatingTimer.h"
#include "platform/media/MediaPlayer.h"
#include "platform/picker/ImagePicker.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "support/ManualTimer.h"
#include "support/ScreenTest.h"
#include "support/TestVideo.h"
#include "support/Wait.h"
#include "support/WayBack.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/Routes.h"
#include "video/CheckVideoViewController.h"
#include "video/FileVideoCamera.h"
#include "video/VideoCaptureViewController.h"
#include "video/VideoModule.h"
#include "video/VideoNotices.h"
#include "video/VideoPreviewView.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using namespace kerav;
using namespace kerav::test;

namespace {

// Puts the video tile, the player and the recorder on a real navigation stack and works them by
// mouse clicks, signals and calls on the recorder's model. SetUp writes one short video that
// serves as the thing played and as what the cameras record. A test first calls show() for a root
// screen, since present() puts the screen under test on top of whatever is there. Decoding,
// recording and animations finish later, so results are waited for or events are drained before
// they are checked.
class VideoScreensTest : public ScreenTest
{
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        video = dir.filePath(QStringLiteral("v.mp4"));
        ASSERT_TRUE(writeTestVideo(video, 64, 48, 0, 3));
        // Each recorder opened afterwards gets a camera of its own from here, recording copies of
        // the test video. It has to be set before the recorder is made.
        VideoCamera::setFactory([this] { return std::make_unique<FileVideoCamera>(video); });
        // The tests open their screens through Routes, so the video module's screens have to be
        // registered first.
        VideoModule::registerScreens();
    }

    // Presents the screen as its opener does: the root of a container whose
    // bar is hidden.
    ViewController *present(ViewController *screen)
    {
        ViewController *root = navigation()->topViewController();
        auto *container = new CommonNavigationController(screen);
        container->setNavigationBarHidden(true);
        // Shown without animation, so after the events are drained the screen is in place and can
        // be clicked. The container holds the screen as its root, so deleting the presented
        // container takes the screen with it.
        root->presentViewController(container, false);
        drainEvents();
        return screen;
    }

    // A press on the record button held until recording, then let go: one
    // segment kept.
    static ::testing::AssertionResult recordOneSegment(VideoCaptureModel &model)
    {
        // Lets go as soon as recording starts, so the segment is far shorter than 3 s. The result
        // carries a message, so a caller's ASSERT_TRUE says which of the two waits ran out.
        model.pressBegan();
        if (!waitUntil([&] { return model.state() == VideoCaptureModel::Recording; }))
            return ::testing::AssertionFailure() << "the press never recorded";
        model.pressEnded();
        if (!waitUntil([&] { return model.state() == VideoCaptureModel::Kept; }))
            return ::testing::AssertionFailure() << "no segment was kept";
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir dir;
    QString video;
};

} // namespace

TEST(VideoLengthText, RoundsUpToWholeSeconds)
{
    // A started second counts as a whole one: 59.5 s becomes 60 and so 1:00, and 75.2 s becomes 76
    // and so 1:16. Only a length of exactly 0 shows 0:00.
    const std::pair<double, const char *> cases[] = {
        {59.5, "1:00"}, {60, "1:00"}, {61, "1:01"}, {75.2, "1:16"}, {9, "0:09"}, {0.1, "0:01"}, {0, "0:00"},
    };
    for (const auto &[seconds, text] : cases)
        EXPECT_EQ(VideoPreviewView::lengthText(seconds), QString::fromLatin1(text)) << seconds;
}

TEST_F(VideoScreensTest, TheTileShowsTheFrameAndLengthAndHandsOnTaps)
{
    show(new ViewController);
    int previews = 0;
    int deletes = 0;
    auto *tile = new VideoPreviewView(
        QRectF(12, 12, 200, 200), [&] { ++previews; }, [&] { ++deletes; }, navigation()->topViewController());
    tile->show();
    tile->setVideoFileURL(QUrl::fromLocalFile(video).toString());
    ASSERT_TRUE(waitForSignal(tile, &VideoPreviewView::videoRead));
    EXPECT_FALSE(tile->imgViewFrame->image().isNull());
    // The video has three frames, a fraction of a second, which rounds up to one.
    EXPECT_EQ(tile->lblVIdeoTime->text(), QStringLiteral("0:01"));

    QTest::mouseClick(tile->btnDelete, Qt::LeftButton, {}, tile->btnDelete->rect().center());
    tile->hideCloseButton();
    // Clicks the middle of the 200 x 200 tile, with the close button already hidden. Each counter
    // ends at 1, so neither click reached the other button's handler.
    QTest::mouseClick(tile->btnVideoPreview, Qt::LeftButton, {}, QPoint(100, 100));
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(previews, 1);

    // An unreadable address leaves the tile without a picture or a length.
    tile->setVideoFileURL(dir.filePath(QStringLiteral("missing.mp4")));
    // videoRead comes for a failed read too, so waiting for it works here. The picture and length
    // of the first video must not stay behind.
    ASSERT_TRUE(waitForSignal(tile, &VideoPreviewView::videoRead));
    EXPECT_TRUE(tile->imgViewFrame->image().isNull());
    EXPECT_TRUE(tile->lblVIdeoTime->isHidden());
}

TEST_F(VideoScreensTest, ThePlayerPausesOnATapAndStandsAtTheStartAfterTheEnd)
{
    show(new ViewController);
    // present() returns the very screen it was given, so the cast back to the player's own type
    // holds.
    auto *player = static_cast<CheckVideoViewController *>(present(Routes::checkVideo(video)));
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->title(), QStringLiteral("预览"));
    EXPECT_TRUE(player->isPlaying());
    QTest::mouseClick(player, Qt::LeftButton, {}, player->rect().center());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->playImg()->isVisible());
    QTest::mouseClick(player, Qt::LeftButton, {}, player->rect().center());
    EXPECT_TRUE(player->isPlaying());

    // The end is announced by hand, so the test need not play the video through or depend on a
    // media backend's timing.
    emit player->player()->mediaStatusChanged(MediaPlayer::Status::EndOfMedia);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->player()->position(), 0);

    // "确定" is its way back, also in a container presented without a bar.
    EXPECT_TRUE(leaveByItsBackControl(player));
    EXPECT_EQ(navigation()->presentedViewController(), nullptr);
}

TEST_F(VideoScreensTest, TheRecorderClosesAtOnceWhenEmptyAndPostsItsVideo)
{
    show(new ViewController);
    auto *recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
    ASSERT_NE(recorder, nullptr);
    EXPECT_TRUE(recorder->deleteButton()->isHidden());
    // With no segment there is nothing to lose, so the recorder leaves without asking.
    EXPECT_TRUE(leaveByItsBackControl(recorder));
    EXPECT_EQ(navigation()->presentedViewController(), nullptr);

    // An album video long enough closes the recorder with its address.
    const QString album = dir.filePath(QStringLiteral("album.mp4"));
    ASSERT_TRUE(writeTestVideo(album, 64, 48, 0, 150)); // 5 s
    // Stands in for the file dialog and answers at once with the album video, so no window waits
    // for a user.
    ImagePicker::setFileChooser(
        [album](const QString &, bool, QWidget *, const ImagePicker::FilesChosen &done) { done({album}); });
    QVariant posted;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        VideoNotices::kCompletedVideoCapture, &observer,
        [&](const Notification &notification) { posted = notification.object; });
    // The first recorder was closed above, so this is a new one. With nothing recorded, its next
    // button opens the album instead of merging.
    recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
    QTest::mouseClick(recorder->nextButton(), Qt::LeftButton, {}, recorder->nextButton()->rect().center());
    WAIT_FOR(posted.isValid());
    EXPECT_EQ(posted.toUrl(), QUrl::fromLocalFile(album));
    // The address is posted before the screen is known to be gone, so leaving is waited for
    // separately.
    WAIT_FOR(navigation()->presentedViewController() == nullptr);
}

TEST_F(VideoScreensTest, TheNextButtonShowsTheAlbumsNewestVideoWhileNothingIsRecorded)
{
    // The album's newest video gives the poster; a newer file of another
    // kind does not count. Its first frame (40 x 30) is cut square.
    const QString newest = dir.filePath(QStringLiteral("newest.mp4"));
    ASSERT_TRUE(writeTestVideo(newest, 40, 30, 0));
    const QDateTime now = QDateTime::currentDateTime();
    // The times are set by hand, since files written moments apart could not be told apart
    // reliably by age. The text file is the newest of the three and must still lose to the video
    // 60 s old.
    const std::pair<QString, int> ages[] = {{video, -120}, {newest, -60}, {dir.filePath("notes.txt"), 0}};
    for (const auto &[path, seconds] : ages) {
        QFile file(path);
        // ReadWrite creates notes.txt, which does not exist yet, and leaves the contents of the
        // two videos alone. The file must be open for its time to be set.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(now.addSecs(seconds), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(VideoCaptureViewController::albumPosterVideo(dir.path()), QFileInfo(newest).absoluteFilePath());
    QTemporaryDir empty;
    EXPECT_TRUE(VideoCaptureViewController::albumPosterVideo(empty.path()).isEmpty());

    // Set before the recorder is presented, so that it finds this folder when it looks for its
    // poster.
    VideoCaptureViewController::setAlbumFolder(dir.path());
    show(new ViewController);
    auto *recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
    // The poster is read in the background. From 40 x 30 the largest square is 30 x 30, and that
    // size tells it from the arrow in the checks below.
    WAIT_FOR(recorder->nextButton()->image().size() == QSize(30, 30));

    // A segment puts the next arrow there; deleting it brings the poster back.
    VideoCaptureModel &model = recorder->model();
    ASSERT_TRUE(recordOneSegment(model));
    EXPECT_NE(recorder->nextButton()->image().size(), QSize(30, 30));
    // The first tap only marks the segment and the second removes it. The poster must be back
    // straight away, as nothing is waited for here.
    model.deleteTapped();
    model.deleteTapped();
    ASSERT_TRUE(model.segments().isEmpty());
    EXPECT_EQ(recorder->nextButton()->image().size(), QSize(30, 30));
}

TEST_F(VideoScreensTest, TheRecorderSaysAtOnceWhenItsVideosWillBeSilent)
{
    show(new ViewController);
    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "with a microphone" : "without");
        // Replaces the fixture's factory before the recorder is made, so each round gets a camera
        // with or without sound.
        VideoCamera::setFactory([this, sound] {
            auto camera = std::make_unique<FileVideoCamera>(video);
            camera->setRecordsSound(sound);
            return camera;
        });
        auto *recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
        drainEvents();
        QStringList messages;
        for (AlertView *alert : AlertView::visibleAlerts()) {
            messages << alert->message();
            // Dismissed so that the next round does not find this round's alert among the visible
            // ones.
            alert->dismissWithClickedButtonIndex(0, false);
        }
        EXPECT_EQ(messages, sound ? QStringList() : QStringList{VideoCaptureModel::noMicrophoneText()});
        // It records all the same.
        VideoCaptureModel &model = recorder->model();
        ASSERT_TRUE(recordOneSegment(model));
        // Clears the stack for the next round; present() would otherwise open the second recorder
        // over the first.
        delete navigation()->presentedViewController();
        drainEvents();
    }
}

TEST_F(VideoScreensTest, ARecorderGoingWithItsSegmentsRemovesThem)
{
    show(new ViewController);
    auto *recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
    VideoCaptureModel &model = recorder->model();
    ASSERT_TRUE(recordOneSegment(model));
    // A copy of the path, because the model goes with the recorder before the file is looked for.
    const QString segment = model.segments().first().urlVideoFile;
    ASSERT_TRUE(QFile::exists(segment));
    EXPECT_FALSE(recorder->deleteButton()->isHidden());
    // Gone without a close (its stack deleted): nothing is left behind.
    delete navigation()->presentedViewController();
    drainEvents();
    EXPECT_FALSE(QFile::exists(segment));
}

TEST_F(VideoScreensTest, EachRecordedSegmentShowsItsBarOnTheStrip)
{
    show(new ViewController);
    auto *recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
    auto *strip = recorder->findChild<QWidget *>(QStringLiteral("viewProgress"));
    ASSERT_NE(strip, nullptr);
    // Counts what the user can see: a bar that is hidden or has no width yet does not count, nor
    // do views nested deeper in the strip.
    const auto shownBars = [strip] {
        int shown = 0;
        // The strip's pictures are its marks; its plain views are the bars.
        for (QWidget *bar : strip->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            shown += !qobject_cast<ImageView *>(bar) && bar->isVisible() && bar->width() > 0;
        return shown;
    };
    VideoCaptureModel &model = recorder->model();
    for (int segment = 1; segment <= 2; ++segment) {
        ASSERT_TRUE(recordOneSegment(model));
        EXPECT_EQ(shownBars(), segment);
    }
    // One tap marks the second segment and the next removes it, so its bar has to go and the first
    // one's stays.
    model.deleteTapped();
    model.deleteTapped();
    EXPECT_EQ(shownBars(), 1);
}

TEST_F(VideoScreensTest, TheCameraTurnsOverHalfWayAndThePictureFoldsBeforeTheScreenGoes)
{
    // Gives the transitions a real length, so that the states half way through can be seen.
    ViewController::setTransitionDurationMs(300);
    show(new ViewController);
    auto *recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
    VideoCamera *camera = recorder->model().camera();
    ASSERT_TRUE(camera);
    // The picture is destroyed with the screen while the test still looks at it, so it is held by
    // a pointer that turns null.
    QPointer<QWidget> picture = recorder->cameraPreview();
    ASSERT_TRUE(picture);
    const int side = recorder->previewArea()->width();

    QTest::mouseClick(recorder->turnButton(), Qt::LeftButton, {}, recorder->turnButton()->rect().center());
    EXPECT_EQ(camera->position(), VideoCamera::Back) << "the camera changes half way";
    // Disabled for the whole turn, so a second click cannot start another one in the middle.
    EXPECT_FALSE(recorder->turnButton()->isEnabled());
    // The picture narrows to less than half its side before the camera changes to Front, then
    // opens again to the full square.
    EXPECT_TRUE(waitUntil([&] { return picture->width() < side / 2; }));
    EXPECT_TRUE(waitUntil([&] { return camera->position() == VideoCamera::Front; }));
    EXPECT_TRUE(waitUntil([&] { return recorder->turnButton()->isEnabled(); }));
    EXPECT_EQ(picture->geometry(), QRect(0, 0, side, side));

    QTest::mouseClick(recorder->closeButton(), Qt::LeftButton, {}, recorder->closeButton()->rect().center());
    EXPECT_NE(navigation()->presentedViewController(), nullptr) << "the picture folds first";
    // Closing folds the height where turning narrowed the width. A picture already destroyed
    // counts as folded, since the wait may look too late to catch it small.
    EXPECT_TRUE(waitUntil([&] { return !picture || picture->height() < side / 2; }));
    QPointer<VideoCaptureViewController> gone(recorder);
    EXPECT_TRUE(waitUntil([&] { return gone.isNull(); }));
}

// The minimum time tip and the aperture a tap on the picture shows each
// stay their time on the screen's clock, then go.
TEST_F(VideoScreensTest, TheMinimumTimeTipAndTheFocusApertureGoAfterTheirTime)
{
    show(new ViewController);
    auto *recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
    VideoCaptureModel &model = recorder->model();
    ASSERT_TRUE(recordOneSegment(model));
    QPointer<ManualTimer> clock;
    // Installed after the segment is recorded, so that recordOneSegment() runs on the ordinary
    // clock and only the timers started by the taps below are manual.
    ManualTimer::installFor<VideoCaptureViewController>(&clock);
    // Puts the real clocks back on every way out, also when an ASSERT leaves the test early.
    const auto realClocks = qScopeGuard([] { RepeatingTimer::setFactory({}); });
    const struct
    {
        const char *name;
        const char *shows;
        std::function<void()> tap;
        int ms;
    } cases[] = {
        {"next before 3 s", "imgViewMinTimeTip",
         [&] {
             // The one segment is under 3 s, so this click gives the tip and starts no merge.
             QTest::mouseClick(recorder->nextButton(), Qt::LeftButton, {},
                               recorder->nextButton()->rect().center());
         },
         3300},
        {"the picture", "imgViewFocus",
         [&] { QTest::mouseClick(recorder->previewArea(), Qt::LeftButton, {}, QPoint(100, 100)); }, 350},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto *shown = recorder->findChild<QWidget *>(QLatin1String(c.shows));
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->isVisible());
        // Cleared so that the timer of the case before cannot pass for this one's: a pointer set
        // again proves that the tap started a clock.
        clock = nullptr;
        c.tap();
        drainEvents();
        EXPECT_TRUE(shown->isVisible());
        ASSERT_FALSE(clock.isNull());
        EXPECT_TRUE(clock->isActive());
        EXPECT_EQ(clock->interval(), c.ms);
        // One tick stands for the whole wait, 3300 ms for the tip and 350 ms for the aperture, so
        // the test need not sit through it.
        clock->tick();
        EXPECT_FALSE(shown->isVisible());
    }
}

TEST_F(VideoScreensTest, TheCursorRestsWhileTheAppIsAway)
{
    show(new ViewController);
    auto *recorder = static_cast<VideoCaptureViewController *>(present(Routes::videoCapture(QString())));
    EXPECT_TRUE(recorder->isCursorBlinking());
    // The app's going away and coming back are called directly, as no real window change happens
    // in a test.
    recorder->applicationDidEnterBackground();
    EXPECT_FALSE(recorder->isCursorBlinking());
    // A change of the controls while away does not wake it.
    recorder->model().cycleTorch();
    drainEvents();
    EXPECT_FALSE(recorder->isCursorBlinking());
    recorder->applicationWillEnterForeground();
    EXPECT_TRUE(recorder->isCursorBlinking());
    EXPECT_TRUE(recorder->focusSquare()->isHidden()) << "it comes back from hidden";
}

TEST(VideoFolder, TheDialogOpensInTheVideosFolderElseTheHomeFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray oldHome = qgetenv("HOME");
    // Both variables are kept to be restored. The config folder moves along with the home folder,
    // so a videos folder set in the real user's desktop settings cannot be found instead.
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    EXPECT_EQ(VideoCaptureViewController::videoFolder(), home.path()) << "no videos folder";
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Videos")));
    EXPECT_EQ(VideoCaptureViewController::videoFolder(), home.filePath(QStringLiteral("Videos")));
    qputenv("HOME", oldHome);
    // A variable that was not set before is removed again, as leaving it empty would not be the
    // same for later tests.
    if (oldConfig.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", oldConfig);
}
