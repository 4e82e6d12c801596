// The points screens: the menu, the level in the middle of the ladder and
// at its top, the history's tabs, and the five rankings, on an in-process
// sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"

#include "core/model/UserVo.h"
#include "platform/ui/TableView.h"
#include "points/PointsTabPager.h"
#include "points/history/IntegrationDetailManageViewController.h"
#include "points/history/IntegrationDetailViewController.h"
#include "points/level/IntegrationViewController.h"
#include "points/level/MyIntegrationViewController.h"
#include "points/ranking/TopRangkingManageViewController.h"
#include "points/ranking/TopRankingModel.h"
#include "points/ranking/TopRankingViewController.h"

using namespace kerav;
using namespace kerav::screens;

namespace {

// The sample account, with other points where a sample shows another level,
// and moderator rows for a moderator: the screens read them from the ledger.
void pointsStart(double points = -1, qint64 badge = 0)
{
    // Sets up server, account and points for one screen. A negative count means the account keeps
    // its own points, while 0 is a real value and is applied. For example, (-1, 1) passes 120 as
    // the second sample value, leaves fIntegrationCount alone and sets nBadge to 1.
    useSampleServer();
    const auto user = signInSampleUser();
    setSamplePoints(points, badge == 1 ? 120 : 0);
    if (points >= 0)
        user->fIntegrationCount = points;
    // Assigned on every call, 0 included, so a moderator's badge does not carry over to the next
    // screen.
    user->nBadge = badge;
}

void waitForHistory(ViewController *root, int tab)
{
    auto *screen = topOf<IntegrationDetailManageViewController>(root);
    // A tab the account does not have is skipped without a wait.
    if (!screen || tab >= screen->pages().size())
        return;
    screen->tabs()->selectIndex(tab, false);
    IntegrationDetailViewController *page = screen->pages().at(tab);
    // The table is found by its object name, which must stay the one the page sets. A history
    // without rows ends the wait at 3000.
    waitFor([page] { return page->findChild<TableView *>("tableViewData")->numberOfRows(0) > 0; }, 3000);
    waitIdle();
}

void waitForRanking(ViewController *root, int type)
{
    auto *screen = topOf<TopRangkingManageViewController>(root);
    if (!screen)
        return;
    // The ranking type serves as tab index and as index into lists(), so the enum's values have to
    // follow the order of the tabs. Unlike waitForHistory, nothing checks the upper bound here.
    screen->tabs()->selectIndex(type, false);
    TopRankingViewController *list = screen->lists().at(type);
    waitFor([list] { return !list->model()->isEmpty(); }, 3000);
    waitIdle();
}

} // namespace

KERAV_SCREEN("points_menu", [] { return inNavigation<IntegrationViewController>([] { pointsStart(); }); });
KERAV_SCREEN("points_level", [] { return inNavigation<MyIntegrationViewController>([] { pointsStart(); }); });
// Large enough for the top level; being positive, it goes both to the sample ledger and to the
// signed-in user.
KERAV_SCREEN("points_level_top",
             [] { return inNavigation<MyIntegrationViewController>([] { pointsStart(1234567); }); });
KERAV_SCREEN(
    "points_history",
    [] { return inNavigation<IntegrationDetailManageViewController>([] { pointsStart(); }); },
    [](ViewController *r) { waitForHistory(r, 0); });
// Badge 1 and tab 2 belong together: without the badge the sample has no moderator rows to wait
// for.
KERAV_SCREEN(
    "points_history_moderator",
    [] { return inNavigation<IntegrationDetailManageViewController>([] { pointsStart(-1, 1); }); },
    [](ViewController *r) { waitForHistory(r, 2); });
// This and the four rankings below open the same screen with the same account and differ only in
// the tab they select and wait for.
KERAV_SCREEN(
    "ranking_shares", [] { return inNavigation<TopRangkingManageViewController>([] { pointsStart(); }); },
    [](ViewController *r) { waitForRanking(r, TopRankingModel::HotShares); });
KERAV_SCREEN(
    "ranking_points", [] { return inNavigation<TopRangkingManageViewController>([] { pointsStart(); }); },
    [](ViewController *r) { waitForRanking(r, TopRankingModel::Points); });
KERAV_SCREEN(
    "ranking_daily", [] { return inNavigation<TopRangkingManageViewController>([] { pointsStart(); }); },
    [](ViewController *r) { waitForRanking(r, TopRankingModel::HotUsers); });
KERAV_SCREEN(
    "ranking_mine", [] { return inNavigation<TopRangkingManageViewController>([] { pointsStart(); }); },
    [](ViewController *r) { waitForRanking(r, TopRankingModel::OwnRanking); });
KERAV_SCREEN(
    "ranking_companies", [] { return inNavigation<TopRangkingManageViewController>([] { pointsStart(); }); },
    [](ViewController *r) { waitForRanking(r, TopRankingModel::Companies); });
