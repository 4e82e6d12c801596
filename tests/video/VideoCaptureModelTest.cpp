// The recorder's rules with a hand-driven clock and a camera that records
// copies of a small video.
#include "video/VideoCaptureModel.h"
#include "platform/AppFolders.h"
#include "platform/RepeatingTimer.h"
#include "support/ManualTimer.h"
#include "support/TestVideo.h"
#include "support/Wait.h"
#include "video/FileVideoCamera.h"
#include "video/VideoMerge.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

// Plays the user's presses, taps and closes on a VideoCaptureModel and reads back its state,
// segments, signals and the files on disk. SetUp gives the model a camera fed from one small video
// and a clock that moves only when a test ticks it, so recorded time is a count of ticks, while
// starts, stops and merges are waited for. Tests build up segments with record() and then tap next
// or delete. The video folder is asked of the model's class and not of the fixture, so the file
// counts need a folder that earlier tests left empty.
class VideoCaptureModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = dir.filePath(QStringLiteral("camera.mp4"));
        ASSERT_TRUE(writeTestVideo(source, 64, 48, 90, 3));
        // Comes before the model is built, so that a timer the model asks for is a manual one and
        // `timer` can point to it.
        ManualTimer::install(&timer);
        auto made = std::make_unique<FileVideoCamera>(source);
        // The model takes over the camera, so the tests keep a plain pointer to look at it. It is
        // good only as long as the model lives.
        camera = made.get();
        model = std::make_unique<VideoCaptureModel>(std::move(made));
    }
    void TearDown() override
    {
        model.reset();
        // The factory is shared by the whole program and was given the address of this fixture's
        // `timer`. Emptying it keeps later tests from getting clocks tied to a fixture that is
        // gone.
        RepeatingTimer::setFactory({});
    }

    // Holds the button for `ticks` ticks of the clock and lets go.
    void record(int ticks)
    {
        model->pressBegan();
        // Recording starts some time after the press, so ticking has to wait for it.
        WAIT_FOR(model->state() == VideoCaptureModel::Recording);
        // The first tick comes with the start.
        for (int i = 1; i < ticks && model->state() == VideoCaptureModel::Recording; ++i)
            timer->tick();
        model->pressEnded();
        // Waits for any state but Recording instead of Kept, because the same helper also records
        // the segment that is made to fail.
        WAIT_FOR(model->state() != VideoCaptureModel::Recording);
    }

    QStringList videoFiles() const
    {
        return QDir(VideoCaptureModel::createVideoFolderIfNotExist()).entryList(QDir::Files);
    }

    QTemporaryDir dir;
    QString source;
    QPointer<ManualTimer> timer;
    FileVideoCamera *camera = nullptr;
    std::unique_ptr<VideoCaptureModel> model;
};

} // namespace

TEST_F(VideoCaptureModelTest, TheNextButtonTipsUnderThreeSecondsAndMergesFromThree)
{
    QSignalSpy tips(model.get(), &VideoCaptureModel::showMinimumTimeTip);
    QSignalSpy finished(model.get(), &VideoCaptureModel::finished);
    // A tick is 0.05 s, so 59 of them make 2.95 s, one tick short of the minimum.
    record(59); // 2.95 s
    EXPECT_EQ(model->state(), VideoCaptureModel::Kept);
    EXPECT_DOUBLE_EQ(model->currentTime(), 2.95);
    model->nextTapped();
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(model->state(), VideoCaptureModel::Kept);

    // record(1) ticks nothing by hand: the tick that comes with the start takes the count from 59
    // to 60, exactly 3.0 s, which already counts as long enough.
    record(1); // 3.0 s in two segments, two files of their own
    ASSERT_EQ(model->segments().size(), 2);
    EXPECT_NE(model->segments()[0].urlVideoFile, model->segments()[1].urlVideoFile);
    EXPECT_TRUE(model->segments()[1].urlVideoFile.endsWith(QStringLiteral("Temp.mov")));
    model->nextTapped();
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(model->state(), VideoCaptureModel::Merging);
    EXPECT_FALSE(model->controlsEnabled());
    // Buttons wait while it merges.
    model->pressBegan();
    model->deleteTapped();
    // Still the two recordings from before the tap on next: the press during the merge started no
    // third.
    EXPECT_EQ(camera->recordings(), 2);
    WAIT_FOR(finished.count() == 1);
    const QString merged = finished[0][0].toUrl().toLocalFile();
    EXPECT_TRUE(merged.endsWith(QStringLiteral("Merge.mp4")));
    // Each segment is a copy of the camera's source, so the merged file is twice the source's
    // length and not the 3.0 s the clock counted.
    EXPECT_NEAR(VideoMerge::duration(merged), 2 * VideoMerge::duration(source), 0.02);
    // Only the merged file is left.
    EXPECT_EQ(videoFiles(), QStringList{QFileInfo(merged).fileName()});
}

TEST_F(VideoCaptureModelTest, SixteenSecondsStopAndMergeByThemselves)
{
    QSignalSpy finished(model.get(), &VideoCaptureModel::finished);
    model->pressBegan();
    WAIT_FOR(model->state() == VideoCaptureModel::Recording);
    // 16 s at 0.05 s a tick is 320 ticks, the first of them given by the start. The loop sends 399
    // more, so about 80 arrive after the limit and must not raise the count.
    for (int i = 1; i < 400; ++i)
        timer->tick();
    // Stopped at the tick that reached 16 s, without a release or a tap.
    EXPECT_EQ(model->ticks(), VideoCaptureModel::kMaxTicks);
    EXPECT_FALSE(camera->isRecording());
    WAIT_FOR(finished.count() == 1);
    // The finger lifts only after everything is over; the late release must not bring the closed
    // recorder back.
    model->pressEnded();
    EXPECT_EQ(model->state(), VideoCaptureModel::Closed);
}

TEST_F(VideoCaptureModelTest, DeleteMarksTheLastThenRemovesIt)
{
    record(10);
    record(20);
    // Copied now, because the segment that holds the path is gone from the list when the file is
    // checked.
    const QString last = model->segments().last().urlVideoFile;
    model->deleteTapped();
    EXPECT_EQ(model->deleteState(), VideoCaptureModel::LastMarked);
    model->cancelMarks(); // a tap elsewhere
    EXPECT_EQ(model->deleteState(), VideoCaptureModel::NoMark);
    // Cancelling made the deletion start over, so it takes one tap to mark and a second to remove.
    // The count then falls from 30 ticks to 10, the removed segment's 20 going with it.
    model->deleteTapped();
    model->deleteTapped();
    ASSERT_EQ(model->segments().size(), 1);
    EXPECT_EQ(model->ticks(), 10);
    EXPECT_FALSE(QFile::exists(last));

    // A long press marks all; a tap then removes every one.
    record(5);
    model->deleteLongPressed();
    EXPECT_EQ(model->deleteState(), VideoCaptureModel::AllMarked);
    model->deleteTapped();
    EXPECT_TRUE(model->segments().isEmpty());
    EXPECT_EQ(model->ticks(), 0);
    EXPECT_EQ(model->state(), VideoCaptureModel::Empty);
    EXPECT_TRUE(videoFiles().isEmpty());
    // With nothing left the next button opens the album.
    QSignalSpy album(model.get(), &VideoCaptureModel::openAlbum);
    model->nextTapped();
    EXPECT_EQ(album.count(), 1);
}

TEST_F(VideoCaptureModelTest, AFailedSegmentLeavesTheListAndAFailedMergeKeepsTheRecorder)
{
    QSignalSpy tips(model.get(), &VideoCaptureModel::tip);
    record(30);
    // The failed 40 ticks are taken back, so the total stays at 30, and the user is told once.
    camera->failNextRecording(QStringLiteral("disk full"));
    record(40);
    ASSERT_EQ(model->segments().size(), 1);
    EXPECT_EQ(model->ticks(), 30);
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(videoFiles().size(), 1);

    record(40);
    // The second segment's file is broken.
    QFile file(model->segments().last().urlVideoFile);
    // Overwritten in place: the path in the list still exists, so the failure comes from reading
    // the video and not from a missing file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not a video");
    file.close();
    QSignalSpy failed(model.get(), &VideoCaptureModel::mergeFailed);
    QSignalSpy finished(model.get(), &VideoCaptureModel::finished);
    // 30 and 40 ticks make 3.5 s, enough for the tap to start a merge instead of showing the
    // minimum time tip.
    model->nextTapped();
    WAIT_FOR(failed.count() == 1);
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(model->state(), VideoCaptureModel::Kept);
    EXPECT_EQ(model->segments().size(), 2);
    EXPECT_EQ(videoFiles().size(), 2);

    // Closing drops them.
    EXPECT_TRUE(model->closeNeedsQuestion());
    model->close();
    EXPECT_TRUE(videoFiles().isEmpty());
}

TEST_F(VideoCaptureModelTest, RefusedOrMissingCamerasRecordNothing)
{
    QSignalSpy tips(model.get(), &VideoCaptureModel::tip);
    VideoCamera::setPermissions(VideoCamera::Denied, VideoCamera::Authorized);
    model->pressBegan();
    // The camera comes first and the microphone second. A camera not yet decided on is no refusal,
    // so this press is refused for the restricted microphone.
    VideoCamera::setPermissions(VideoCamera::NotDetermined, VideoCamera::Restricted);
    model->pressBegan();
    // Permissions are shared by all cameras, so they are set back before the first ASSERT, which
    // would leave the test early on a failure.
    VideoCamera::setPermissions(VideoCamera::Authorized, VideoCamera::Authorized);
    ASSERT_EQ(tips.count(), 2);
    EXPECT_EQ(tips[0][0].toString(), VideoCaptureModel::cameraRefusedText());
    EXPECT_EQ(tips[1][0].toString(), VideoCaptureModel::microphoneRefusedText());
    EXPECT_TRUE(tips[0][0].toString().contains(QStringLiteral("允许青禾圈访问你的相机")));
    EXPECT_EQ(camera->recordings(), 0);

    VideoCaptureModel none(nullptr);
    QSignalSpy noneTips(&none, &VideoCaptureModel::tip);
    none.pressBegan();
    none.cycleTorch();
    EXPECT_FALSE(none.switchCamera());
    // Only the press gives a tip; the torch and the camera switch do nothing without a word.
    ASSERT_EQ(noneTips.count(), 1);
    EXPECT_EQ(noneTips[0][0].toString(), VideoCaptureModel::noCameraText()) << "no camera is not a refusal";
    for (const QString &text :
         {VideoCaptureModel::cameraRefusedText(), VideoCaptureModel::microphoneRefusedText(),
          VideoCaptureModel::noCameraText()})
        EXPECT_FALSE(text.contains(QStringLiteral("iPhone")) || text.contains(QStringLiteral("手机")))
            << text.toStdString();
}

TEST_F(VideoCaptureModelTest, WithoutAMicrophoneItSaysSoAndRecordsSilentVideo)
{
    EXPECT_EQ(model->silenceNotice(), QString());
    camera->setRecordsSound(false);
    EXPECT_EQ(model->silenceNotice(), VideoCaptureModel::noMicrophoneText());
    EXPECT_TRUE(model->silenceNotice().startsWith(QStringLiteral("没有可用的麦克风")));
    EXPECT_EQ(model->permissionRefusal(), QString()) << "no microphone is no refusal";
    QSignalSpy tips(model.get(), &VideoCaptureModel::tip);
    record(10);
    EXPECT_EQ(model->state(), VideoCaptureModel::Kept);
    EXPECT_EQ(model->segments().size(), 1);
    EXPECT_EQ(tips.count(), 0);
    // Without a camera, that is what the user hears.
    EXPECT_EQ(VideoCaptureModel(nullptr).silenceNotice(), QString());
}

TEST_F(VideoCaptureModelTest, TorchFollowsTheCamera)
{
    EXPECT_EQ(model->torchMode(), VideoCamera::TorchAuto);
    model->cycleTorch();
    EXPECT_EQ(camera->torchMode(), VideoCamera::TorchOff);
    model->cycleTorch();
    EXPECT_EQ(camera->torchMode(), VideoCamera::TorchOn);
    // The camera turned to has no flash, so its torch goes off, but the model remembers On and
    // gives it back after the second switch.
    ASSERT_TRUE(model->switchCamera());
    EXPECT_FALSE(model->flashEnabled());
    EXPECT_EQ(camera->torchMode(), VideoCamera::TorchOff);
    ASSERT_TRUE(model->switchCamera());
    EXPECT_TRUE(model->flashEnabled());
    EXPECT_EQ(camera->torchMode(), VideoCamera::TorchOn);
}

TEST(VideoAlbumRules, LengthAndCount)
{
    struct Case
    {
        double seconds;
        int selected;
        bool enabled;
        const char *refusal;
    };
    // Both limits are inclusive: 4.5 s and 200.0 s can be picked. Too short a video is disabled
    // and needs no text, while one that is too long stays enabled and is refused with a reason
    // when picked. The last row has a good length and fails only on the count.
    const Case cases[] = {
        {4.4, 0, false, ""},
        {4.5, 0, true, ""},
        {200.0, 0, true, ""},
        {200.1, 0, true, "视频过大，暂不支持"},
        {30, 1, true, "最多选择1个视频"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(VideoCaptureModel::albumVideoEnabled(c.seconds), c.enabled);
        EXPECT_EQ(VideoCaptureModel::albumPickRefusal(c.seconds, c.selected), QString::fromUtf8(c.refusal));
    }
}
