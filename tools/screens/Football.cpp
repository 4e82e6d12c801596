// The football guessing road: the list with picks, the bet confirmation,
// the success page and the user's guesses, on an in-process sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"

#include "core/model/UserVo.h"
#include "platform/ui/TableView.h"
#include "points/football/FootballLotteryModel.h"
#include "points/football/FootballLotteryViewController.h"
#include "points/football/LotteryCommitViewController.h"
#include "points/football/LotterySuccessViewController.h"
#include "points/football/MyLotteryModel.h"
#include "points/football/MyLotteryViewController.h"
#include "ui/lists/PagedList.h"

using namespace kerav;
using namespace kerav::screens;

namespace {

// Every screen in this catalogue section starts through here, with the sample server in place
// before the user signs in.
void footballStart()
{
    useSampleServer();
    signInSampleUser();
}

// Null means another screen is on top. A screen that is returned may still lack fixtures, as the
// wait simply ends at its 3000 limit.
FootballLotteryViewController *loadedList(ViewController *root)
{
    auto *screen = topOf<FootballLotteryViewController>(root);
    if (screen)
        waitFor([screen] { return screen->model()->hasLoadedFixtures(); }, 3000);
    return screen;
}

// Picks on the first two open fixtures.
void pick(FootballLotteryViewController *screen)
{
    int picked = 0;
    for (const auto &fixture : screen->model()->fixtures()) {
        // A guess of 0 counts as open. With guesses 0, 3, 0 the first fixture gets choice 1, the
        // second is passed over and the third gets choice 2.
        if (fixture->nCurrGuess == 0 && picked < 2)
            screen->model()->tapGuess(fixture, 1 + picked++);
    }
    waitIdle();
}

} // namespace

KERAV_SCREEN(
    "football_list", [] { return inNavigation<FootballLotteryViewController>(footballStart); },
    [](ViewController *r) {
        if (auto *screen = loadedList(r))
            pick(screen);
    });
KERAV_SCREEN(
    "football_confirm", [] { return inNavigation<FootballLotteryViewController>(footballStart); },
    [](ViewController *r) {
        auto *screen = loadedList(r);
        if (!screen)
            return;
        pick(screen);
        // Confirming comes after the picks, since they are what the next screen asks about.
        screen->model()->confirm();
        // The top screen is looked up anew at each check, because confirming replaces it only
        // later.
        waitFor([r] { return topOf<LotteryCommitViewController>(r) != nullptr; }, 3000);
        waitIdle();
    });
KERAV_SCREEN("football_success", [] { return inNavigation<LotterySuccessViewController>(footballStart); });
KERAV_SCREEN(
    "football_mine", [] { return inNavigation<MyLotteryViewController>(footballStart); },
    [](ViewController *r) {
        // One row is enough to end the wait.
        if (auto *screen = topOf<MyLotteryViewController>(r))
            waitFor([screen] { return screen->model()->list()->count() > 0; }, 3000);
        waitIdle();
    });
