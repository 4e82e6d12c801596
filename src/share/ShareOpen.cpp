/*
 * Opens what a share row asks for over the screen its list names: pictures, a video, an author's
 * profile or a link. Each handler asks shareRowScreen() once and does nothing on null. Those that
 * push call shareRowWillPush() first, so the list can prepare while it is still in front.
 */
#include "share/ShareOpen.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "share/SharePictures.h"
#include "ui/business/BusinessCommonUi.h"
#include "ui/screens/Routes.h"

namespace kerav {

namespace ShareOpen {

bool profile(ViewController *over, const QString &userId)
{
    NavigationController *navigation = over ? over->navigationController() : nullptr;
    if (!navigation)
        return false;
    // Made only after the navigation container is known to exist, so no screen is created without
    // a place to go.
    ViewController *screen = Routes::userProfile(userId);
    if (!screen)
        return false;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
    return true;
}

} // namespace ShareOpen

void ShareRowOpener::shareListCellShowPictures(const QList<QVariantList> &images)
{
    if (ViewController *over = shareRowScreen()) {
        shareRowWillPush();
        SharePictures::push(over, images, 0);
    }
}

// The video is presented rather than pushed, so shareRowWillPush() is not called here.
void ShareRowOpener::shareListCellPlayVideo(const QString &url)
{
    if (ViewController *over = shareRowScreen())
        BusinessCommon::presentVideoViewController(url, over);
}

void ShareRowOpener::shareListCellOpenAuthor(const QString &userId)
{
    if (ViewController *over = shareRowScreen()) {
        shareRowWillPush();
        ShareOpen::profile(over, userId);
    }
}

void ShareRowOpener::shareListCellOpenLink(const QString &link)
{
    if (ViewController *over = shareRowScreen()) {
        shareRowWillPush();
        BusinessCommon::checkShareURLJump(link, over);
    }
}

} // namespace kerav
