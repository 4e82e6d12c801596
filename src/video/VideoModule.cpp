/*
 * Registers two screen factories, one for the recorder and one for the player. Each builds its
 * screen, passes on one address from the route parameters and returns the screen as a
 * ViewController pointer.
 */
#include "video/VideoModule.h"

#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"
#include "video/CheckVideoViewController.h"
#include "video/VideoCaptureViewController.h"

namespace kerav {

namespace {

const QString kModule = QStringLiteral("ShareModule");

} // namespace

void VideoModule::registerScreens()
{
    // {"urlVideoChoosed"}: the video the editor holds, if any.
    ScreenRegistry::add(
        kModule, QStringLiteral("VideoCaptureViewController"), [](const QVariantMap &parameters) {
            auto *recorder = new VideoCaptureViewController;
            // A missing key yields an invalid QVariant, whose text is empty, so the recorder then
            // starts with an empty address.
            recorder->setUrlVideoChoosed(parameters.value(RouteKey::urlVideoChoosed).toString());
            return static_cast<ViewController *>(recorder);
        });
    // {"urlVideo"}: the file or album video to play.
    ScreenRegistry::add(kModule, QStringLiteral("CheckVideoViewController"),
                        [](const QVariantMap &parameters) {
                            auto *player = new CheckVideoViewController;
                            player->setUrlVideo(parameters.value(RouteKey::urlVideo).toString());
                            return static_cast<ViewController *>(player);
                        });
}

} // namespace kerav
