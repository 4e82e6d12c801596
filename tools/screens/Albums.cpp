// The photo albums: the album home on my albums and on the public ones, an
// album's pictures and the create screen, on an in-process sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"

#include "album/AlbumFolderListModel.h"
#include "album/AlbumFolderListViewController.h"
#include "album/AlbumImageListModel.h"
#include "album/AlbumImageListViewController.h"
#include "album/CreateAlbumViewController.h"
#include "album/PhotoAlbumViewController.h"
#include "core/model/AlbumInfoVO.h"
#include "platform/ui/Button.h"
#include "ui/screens/CommonNavigationController.h"

using namespace kerav;
using namespace kerav::screens;

namespace {

// Signs in under a given name, where the activities use the default sample user.
void albumsStart()
{
    useSampleServer();
    signInSampleUser(QStringLiteral("林小禾"));
}

// Shared by both home samples, which differ only in what they do after loading. The navigation
// controller's bar is hidden here, while the pictures and create screens keep theirs.
ViewController *home()
{
    albumsStart();
    auto *navigation = new CommonNavigationController(new PhotoAlbumViewController);
    navigation->setNavigationBarHidden(true);
    return navigation;
}

// Waits for the first folders, then for the rest to settle. A null grid skips the first wait only.
void gridLoaded(AlbumFolderListViewController *grid)
{
    if (grid)
        waitFor([grid] { return !grid->model()->folders().isEmpty(); }, 3000);
    waitIdle();
}

// The type is 0 for the user's own album and 1 for a public one. The id is read as Latin-1 and
// must stay plain ASCII; the name is read as UTF-8, as it holds Chinese.
ViewController *pictures(int type, const char *id, const char *name)
{
    albumsStart();
    auto album = std::make_shared<AlbumInfoVO>();
    album->albumFolderID = QString::fromLatin1(id);
    album->albumFolderName = QString::fromUtf8(name);
    return new CommonNavigationController(new AlbumImageListViewController(album, type));
}

void picturesLoaded(ViewController *root)
{
    if (auto *screen = topOf<AlbumImageListViewController>(root))
        waitFor([screen] { return !screen->model()->photos().isEmpty(); }, 3000);
    waitIdle();
}

} // namespace

KERAV_SCREEN("album_home_mine", home, [](ViewController *root) {
    // No tab is chosen, so this shows the one the home opens on.
    if (auto *home = topOf<PhotoAlbumViewController>(root))
        gridLoaded(home->grid(0));
});
KERAV_SCREEN("album_home_public", home, [](ViewController *root) {
    if (auto *home = topOf<PhotoAlbumViewController>(root)) {
        // selectTab() takes the tab's button, not its index. The tab is selected before its grid
        // is waited for, so the wait does not depend on the grid loading while another tab is
        // shown.
        home->selectTab(home->albumTabButton(1));
        gridLoaded(home->grid(1));
    }
});
KERAV_SCREEN(
    "album_pictures_mine", [] { return pictures(0, "2", "秋游"); }, picturesLoaded);
KERAV_SCREEN(
    "album_pictures_public", [] { return pictures(1, "3", "公司活动"); }, picturesLoaded);
KERAV_SCREEN("album_create", [] {
    albumsStart();
    return new CommonNavigationController(new CreateAlbumViewController);
});
