// The short-video screens: the recorder empty and with two segments (the
// last marked for deletion), the tile in the body editor, and the preview
// player paused.
#include "ScreenCatalog.h"

#include "SampleSession.h"

#include "platform/media/MediaPlayer.h"
#include "platform/ui/NavigationController.h"
#include "publish/share/EditShareBodyViewController.h"
#include "ui/screens/CommonNavigationController.h"
#include "video/CheckVideoViewController.h"
#include "video/FileVideoCamera.h"
#include "video/VideoCaptureViewController.h"
#include "video/VideoPreviewView.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTextCursor>

using namespace kerav;
using namespace kerav::screens;

namespace {

QString sampleVideo()
{
    return QDir(QStringLiteral(KERAV_SAMPLE_DATA)).filePath(QStringLiteral("files/sample.mp4"));
}

ViewController *recorder()
{
    // The album holds the sample clip: its first frame is the next button's poster.
    VideoCaptureViewController::setAlbumFolder(QFileInfo(sampleVideo()).absolutePath());
    auto *screen = new VideoCaptureViewController(std::make_unique<FileVideoCamera>(sampleVideo()));
    auto *container = new CommonNavigationController(screen);
    container->setNavigationBarHidden(true);
    return container;
}

VideoCaptureViewController *recorderIn(ViewController *root)
{
    auto *navigation = qobject_cast<NavigationController *>(root);
    return navigation ? qobject_cast<VideoCaptureViewController *>(navigation->topViewController()) : nullptr;
}

// Holds the record button for `ms` of the recording's own clock, its ticks:
// let go at the tick that reaches it, so that a slow machine records as long
// a segment.
void record(VideoCaptureModel &model, int ms)
{
    const int ticks = model.ticks() + ms / VideoCaptureModel::kTickMs;
    const QMetaObject::Connection letGo =
        QObject::connect(&model, &VideoCaptureModel::progressChanged, &model, [&model, ticks] {
            if (model.ticks() >= ticks)
                model.pressEnded();
        });
    model.pressBegan();
    waitFor([&] { return model.state() == VideoCaptureModel::Recording; }, 2000);
    waitFor([&] { return model.ticks() >= ticks; }, ms * 20);
    QObject::disconnect(letGo);
    waitFor([&] { return model.state() == VideoCaptureModel::Kept; }, 2000);
}

} // namespace

KERAV_SCREEN("video_recorder", recorder, [](ViewController *) { waitIdle(); });

KERAV_SCREEN("video_recorder_segments", recorder, [](ViewController *root) {
    VideoCaptureViewController *screen = recorderIn(root);
    if (!screen)
        return;
    record(screen->model(), 2400);
    record(screen->model(), 1200);
    screen->model().deleteTapped();
});

KERAV_SCREEN(
    "video_tile",
    [] {
        auto *editor = new EditShareBodyViewController;
        QTextCursor(editor->model()->document()).insertText(QStringLiteral("周末骑行的一段小视频。"));
        editor->model()->setVideo(sampleVideo());
        return static_cast<ViewController *>(new CommonNavigationController(editor));
    },
    [](ViewController *root) {
        auto *navigation = qobject_cast<NavigationController *>(root);
        auto *editor = navigation
                           ? qobject_cast<EditShareBodyViewController *>(navigation->topViewController())
                           : nullptr;
        if (!editor || !editor->videoTile())
            return;
        VideoPreviewView *tile = editor->videoTile();
        waitFor([tile] { return !tile->lblVIdeoTime->isHidden(); }, 5000);
    });

KERAV_SCREEN(
    "video_player",
    [] {
        auto *player = new CheckVideoViewController;
        player->setUrlVideo(sampleVideo());
        // Pushed, as the recorder opens it: with its way back.
        auto *navigation = new CommonNavigationController(new ViewController);
        navigation->pushViewController(player, false);
        return static_cast<ViewController *>(navigation);
    },
    [](ViewController *root) {
        auto *navigation = qobject_cast<NavigationController *>(root);
        auto *player =
            navigation ? qobject_cast<CheckVideoViewController *>(navigation->topViewController()) : nullptr;
        if (!player)
            return;
        holdClipStart(player->player(), [player] {
            if (player->isPlaying())
                player->playOrPause();
        });
    });
