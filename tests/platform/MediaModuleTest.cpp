// The app's side of the media module: what each use does without the
// module, and the still camera's answers driven through a fake module.
#include "platform/SystemSound.h"
#include "platform/camera/StillCamera.h"
#include "platform/media/MediaPlayer.h"
#include "platform/scan/FrameSource.h"
#include "support/FakeMedia.h"
#include "support/Wait.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace kerav;
using namespace kerav::test;

TEST(MediaModuleTest, WithoutTheModuleNothingPlaysAndNoCameraIsOffered)
{
    FakeMedia::installNone();
    // Passes as long as it returns, there being no module to take the sound.
    SystemSound::play(QStringLiteral(":/sounds/qrcode_found.wav"));
    EXPECT_FALSE(StillCamera::isAvailable());
    EXPECT_EQ(StillCamera::create(), nullptr);
    EXPECT_FALSE(FrameSource::hasCamera());
    EXPECT_EQ(FrameSource::create(), nullptr);

    // A player keeps its address and position and plays nothing.
    MediaPlayer player;
    // Connected before play(), so that even a short change to playing and back would be counted.
    QSignalSpy states(&player, &MediaPlayer::playbackStateChanged);
    const QUrl url(QStringLiteral("http://h/a.mp4"));
    player.setSource(url);
    player.setPosition(1500);
    player.play();
    EXPECT_EQ(player.source(), url);
    EXPECT_EQ(player.position(), 1500);
    EXPECT_EQ(player.playbackState(), MediaPlayer::State::Stopped);
    EXPECT_TRUE(player.hasError());
    EXPECT_EQ(states.count(), 0);
    QWidget parent;
    EXPECT_EQ(player.makeVideoWidget(&parent)->parent(), &parent);
}

TEST(MediaModuleTest, SoundsGoToTheModuleAsResourceAddresses)
{
    FakeMedia media;
    media.install();
    SystemSound::play(QStringLiteral(":/sounds/qrcode_found.wav"));
    SystemSound::setEnabled(false);
    SystemSound::play(QStringLiteral(":/sounds/meeting_click.wav"));
    // The resource path ":/sounds/..." arrives as the address "qrc:/sounds/...". The second sound
    // is absent because it was played while sounds were disabled.
    EXPECT_EQ(media.sounds, QList<QUrl>{QUrl(QStringLiteral("qrc:/sounds/qrcode_found.wav"))});
}

TEST(MediaModuleTest, AMachineWithoutACameraGetsNoCameraFromTheModule)
{
    FakeMedia media;
    // The module is there but has no camera to offer, which has to look to the app just like
    // having no module.
    media.camera = false;
    media.install();
    EXPECT_FALSE(StillCamera::isAvailable());
    EXPECT_EQ(StillCamera::create(), nullptr);
}

TEST(MediaModuleTest, TheStillCameraAnswersEachCaptureOnce)
{
    const QImage picture = [] {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(Qt::red);
        return image;
    }();
    using Camera = FakeMedia::PhotoCamera;
    struct Case
    {
        const char *name;
        // Whether the camera is ready when capture() is called; if not, the shot waits for
        // readyChanged(true).
        bool ready;
        // What the camera does once asked.
        std::function<void(Camera &)> then;
        bool pictured;
        QString error;
    };
    // An empty text from the module is replaced by a default: a failed capture or an empty picture
    // answers "拍照失败", a failed camera "相机不可用". A text of the module's own is passed on, as in the
    // last case.
    const Case cases[] = {
        {"ready at once", true, [&](Camera &c) { c.hooks.captured(1, picture); }, true, {}},
        {"another request's picture is not ours",
         true,
         [&](Camera &c) {
             // Id 7 is not this capture's request, so even its empty picture must not end the
             // capture as a failure; the picture with id 1 does end it.
             c.hooks.captured(7, QImage());
             c.hooks.captured(1, picture);
         },
         true,
         {}},
        {"shoots once ready",
         false,
         [&](Camera &c) {
             // The request is held back until the camera reports that it is ready, and then
             // exactly one shot is asked for.
             EXPECT_EQ(c.captures, 0);
             c.hooks.readyChanged(true);
             EXPECT_EQ(c.captures, 1);
             c.hooks.captured(1, picture);
         },
         true,
         {}},
        {"an empty picture", true, [](Camera &c) { c.hooks.captured(1, QImage()); }, false,
         QStringLiteral("拍照失败")},
        {"a capture error of no request", true, [](Camera &c) { c.hooks.captureFailed(-1, QString()); },
         false, QStringLiteral("拍照失败")},
        {"the camera fails while shooting", true, [](Camera &c) { c.hooks.cameraFailed(QString()); }, false,
         QStringLiteral("相机不可用")},
        {"a refused capture tells why", false,
         [](Camera &c) {
             // The next shot is refused with a negative id, so the capture fails only once
             // readiness makes it shoot.
             c.nextId = -1;
             c.error = QStringLiteral("设备忙");
             c.hooks.readyChanged(true);
         },
         false, QStringLiteral("设备忙")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeMedia media;
        media.install();
        std::unique_ptr<StillCamera> camera = StillCamera::create();
        ASSERT_NE(camera, nullptr);
        ASSERT_NE(media.photo, nullptr);
        media.photo->ready = c.ready;
        // Counts the calls instead of noting that one came, so that a second answer is caught.
        int answers = 0;
        QImage image;
        QString error;
        camera->capture([&](const QImage &i, const QString &e) {
            ++answers;
            image = i;
            error = e;
        });
        // Capturing switches the camera on even when it is not ready yet; otherwise it might never
        // become so.
        EXPECT_TRUE(media.photo->active);
        c.then(*media.photo);
        // A late picture of the same request changes nothing.
        media.photo->hooks.captured(1, picture);
        WAIT_FOR(answers > 0);
        // Lets anything still queued arrive, so that a second answer is counted before the check
        // for exactly one.
        drainEvents();
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(!image.isNull(), c.pictured);
        EXPECT_EQ(error, c.error);
    }
}

TEST(MediaModuleTest, TheStillCameraRefusesASecondCaptureAndReportsIdleFailures)
{
    FakeMedia media;
    media.install();
    std::unique_ptr<StillCamera> camera = StillCamera::create();
    ASSERT_NE(camera, nullptr);
    // Keeps the first capture waiting, so that the second one finds the camera busy.
    media.photo->ready = false;
    QStringList errors;
    camera->capture([&](const QImage &, const QString &e) { errors << e; });
    camera->capture([&](const QImage &, const QString &e) { errors << e; });
    WAIT_FOR(!errors.isEmpty());
    // Only the second callback has been called; the refusal leaves the first request in place.
    EXPECT_EQ(errors, QStringList{QStringLiteral("相机正忙")});

    // The first capture ends with the camera's failure; an idle failure is
    // the camera's signal.
    media.photo->hooks.cameraFailed(QStringLiteral("拔出"));
    WAIT_FOR(errors.size() == 2);
    EXPECT_EQ(errors.last(), QStringLiteral("拔出"));
    // No capture is left to answer, so the same hook now reaches the app as the failed signal,
    // with the default text in place of the empty one.
    QSignalSpy failed(camera.get(), &StillCamera::failed);
    media.photo->hooks.cameraFailed(QString());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("相机不可用"));
}
