// The share home and its pages, fed by the sample server's replies.
#include "ScreenCatalog.h"

#include "SampleHome.h"
#include "SampleSession.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/TableView.h"
#include "share/feed/CollectionShareViewController.h"
#include "share/feed/ShareCoverFlowView.h"
#include "share/feed/ShareHomeViewController.h"
#include "share/feed/ShareListViewController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/SwipePageContainer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

using namespace kerav;
using namespace kerav::screens;

namespace {

// The sample server on a loopback port, as the share screens' server.
void feedSamples()
{
    screens::useSampleServer();
    screens::signInSampleUser();
}

ShareHomeViewController *homeIn(ViewController *root)
{
    return root ? root->findChild<ShareHomeViewController *>() : nullptr;
}

// The share home as the app shows it: the home screen's first tab, with the tab bar.
ViewController *shareHome()
{
    return sampleHome();
}

void showPage(ViewController *root, int index)
{
    waitIdle();
    if (ShareHomeViewController *home = homeIn(root)) {
        SwipePageContainer *pages = home->pager();
        pages->tapSegmentButtonAction(pages->buttonAt(index));
    }
    waitIdle();
}

KERAV_SCREEN("share_home_all", shareHome, [](ViewController *) { waitIdle(); });
KERAV_SCREEN("share_home_followed", shareHome, [](ViewController *root) { showPage(root, 1); });
KERAV_SCREEN("share_home_collected", shareHome, [](ViewController *root) { showPage(root, 2); });

// The all-shares list past its carousel: a row of every kind.
KERAV_SCREEN("share_list_kinds", shareHome, [](ViewController *root) {
    waitIdle();
    if (ShareHomeViewController *home = homeIn(root))
        home->allShares()->shareTable()->setContentOffset(ShareCoverFlowView::kHeight);
    waitIdle();
});

// The carousel with its third card brought to the front.
KERAV_SCREEN("share_cover_flow", shareHome, [](ViewController *root) {
    waitIdle();
    if (ShareHomeViewController *home = homeIn(root)) {
        ShareCoverFlowView *flow = home->allShares()->coverFlow();
        flow->shouldSelectItem(flow->collectionViewShare, 2);
    }
    waitIdle();
});

KERAV_SCREEN(
    "share_collected_grid",
    [] {
        feedSamples();
        auto *page = new CollectionShareViewController;
        // The page shows as it does inside the share home: without a bar of its own.
        page->setPrefersNavigationBarHidden(true);
        return new CommonNavigationController(page);
    },
    [](ViewController *) { waitIdle(); });

} // namespace
