// The machine camera's recordings as the media module reports them.
#include "support/FakeMedia.h"
#include "video/VideoCamera.h"
#include "video/VideoFrameView.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace kerav;
using namespace kerav::test;

namespace {

using Recorder = FakeMedia::VideoRecorder;

} // namespace

TEST(QtVideoCameraTest, NoModuleOrNoCameraMakesNoCamera)
{
    // With no media module at all, create() gives null, just as it does below with a module that
    // has no camera.
    FakeMedia::installNone();
    EXPECT_EQ(VideoCamera::create(), nullptr);
    FakeMedia media;
    media.camera = false;
    media.install();
    EXPECT_EQ(VideoCamera::create(), nullptr);
}

TEST(QtVideoCameraTest, RecordingsHaveSoundOnlyWithAMicrophone)
{
    for (const auto microphone : {MediaBackend::AudioInput::Started, MediaBackend::AudioInput::NoDevice}) {
        FakeMedia media;
        // Set before create(). A missing microphone does not prevent the camera; its recordings
        // are just silent.
        media.microphone = microphone;
        media.install();
        std::unique_ptr<VideoCamera> camera = VideoCamera::create();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->recordsSound(), microphone == MediaBackend::AudioInput::Started);
    }
}

TEST(QtVideoCameraTest, ARecordingStartsAndEndsOnceWithItsError)
{
    // Nothing is written there, since the fake recorder merely notes the path.
    const QString path = QStringLiteral("/tmp/a.mov");
    struct Case
    {
        const char *name;
        std::function<void(Recorder &)> end;
        QString error;
    };
    // However the end is reported, one finish must come out of it. The second and third cases send
    // two reports, and the one after the failure must not finish the recording again.
    const Case cases[] = {
        {"stopped", [](Recorder &r) { r.hooks.stateChanged(Recorder::Stopped); }, {}},
        {"failed, then stopped",
         [](Recorder &r) {
             r.hooks.recordingFailed(QStringLiteral("磁盘已满"));
             r.recorderState = Recorder::Stopped;
             r.hooks.stateChanged(Recorder::Stopped);
         },
         QStringLiteral("磁盘已满")},
        {"failed while stopped",
         [](Recorder &r) {
             r.recorderState = Recorder::Stopped;
             // A failure without a message gets the general text as its error.
             r.hooks.recordingFailed(QString());
             r.hooks.stateChanged(Recorder::Stopped);
         },
         QStringLiteral("录制失败")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeMedia media;
        media.install();
        std::unique_ptr<VideoCamera> camera = VideoCamera::create();
        ASSERT_NE(camera, nullptr);
        Recorder &recorder = *media.recorder;
        QSignalSpy started(camera.get(), &VideoCamera::recordingStarted);
        QSignalSpy finished(camera.get(), &VideoCamera::recordingFinished);

        camera->startRecording(path);
        // A second start while the first is still under way is ignored: its path never reaches the
        // recorder.
        camera->startRecording(QStringLiteral("/tmp/b.mov"));
        EXPECT_EQ(recorder.recorded, QStringList{path});
        EXPECT_TRUE(recorder.cameraActive);
        recorder.recorderState = Recorder::Recording;
        recorder.hooks.stateChanged(Recorder::Recording);
        // The module may report the same state twice, but the start is announced once.
        recorder.hooks.stateChanged(Recorder::Recording);
        EXPECT_EQ(started.count(), 1);

        // This only asks the recorder to stop. The finish comes from the hooks that c.end() calls.
        camera->stopRecording();
        EXPECT_EQ(recorder.stops, 1);
        c.end(recorder);
        // ASSERT, because first() on an empty spy would be invalid.
        ASSERT_EQ(finished.count(), 1);
        EXPECT_EQ(finished.first().at(0).toString(), path);
        EXPECT_EQ(finished.first().at(1).toString(), c.error);
    }
}

TEST(QtVideoCameraTest, ThePreviewShowsTheFramesAndTheSideMovesOnlyToACamera)
{
    FakeMedia media;
    media.install();
    std::unique_ptr<VideoCamera> camera = VideoCamera::create();
    ASSERT_NE(camera, nullptr);
    QWidget parent;
    auto *view = qobject_cast<VideoFrameView *>(camera->makePreview(&parent));
    ASSERT_NE(view, nullptr);
    // Making the preview is enough to switch the camera and its frames on, without a recording.
    EXPECT_TRUE(media.recorder->framesSent);
    EXPECT_TRUE(media.recorder->cameraActive);
    QImage frame(8, 6, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    media.recorder->hooks.frame(frame);
    EXPECT_EQ(view->currentFrame(), frame);
    // A frame after the view went reaches nothing.
    delete view;
    // The hook outlives the view, so the camera must not still hold a pointer to it.
    media.recorder->hooks.frame(frame);

    // With no front camera the switch reports false and the position stays.
    EXPECT_FALSE(camera->switchPosition());
    EXPECT_EQ(camera->position(), VideoCamera::Back);
    // Changed after the camera was made, so switchPosition() has to look for the other side at the
    // time it is called.
    media.frontCamera = true;
    EXPECT_TRUE(camera->switchPosition());
    EXPECT_EQ(camera->position(), VideoCamera::Front);
    EXPECT_EQ(media.recorder->camera, Recorder::Front);
}
