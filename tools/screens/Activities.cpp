// The activities: the home, the past activities with a search, the user's
// own sign-ups, the sign-up form in its three states, the success page, the
// earlier detail and sign-up pages and the business-card pages, on an
// in-process sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"

#include "activity/card/CardWebViewController.h"
#include "activity/card/EditCardViewController.h"
#include "activity/list/ActivityHomeModel.h"
#include "activity/list/ActivityHomeViewController.h"
#include "activity/list/ActivityListModel.h"
#include "activity/list/ActivityListViewController.h"
#include "activity/signup/ActivityDetailOldViewController.h"
#include "activity/signup/ActivityProjectOldViewController.h"
#include "activity/signup/ActivityProjectViewController.h"
#include "activity/signup/ActivitySuccessViewController.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/web/ContentWebView.h"

#include <QLineEdit>
#include <QUrl>

using namespace kerav;
using namespace kerav::screens;

namespace {

// The builders below run this before they make their screen, so the sample server and the
// signed-in user are in place when a view controller is constructed. The whole addresses that
// ServerURL forms in gala() and card() rely on the same order.
void activitiesStart()
{
    useSampleServer();
    signInSampleUser();
}

// The type goes straight to the screen: 0 for the two review samples, 1 for the user's sign-ups.
// It is set before the screen goes into its navigation controller, so the screen is never put
// there without its type.
ViewController *list(qint64 type)
{
    activitiesStart();
    auto *screen = new ActivityListViewController;
    screen->setActivityListType(type);
    return new CommonNavigationController(screen);
}

// Waits on the page number, not on the rows, so the wait does not depend on the list having any.
// The 3000 bounds the wait; a root whose top is another screen is left alone.
void listLoaded(ViewController *root)
{
    if (auto *screen = topOf<ActivityListViewController>(root))
        waitFor([screen] { return screen->model()->list()->pageNumber() > 0; }, 3000);
}

// The activity that the sign-up, earlier detail and success samples share. Each call makes a new
// object, so a screen that changes its activity cannot alter another sample's.
std::shared_ptr<BlogVo> gala()
{
    auto activity = std::make_shared<BlogVo>();
    activity->streamId = QStringLiteral("20");
    // The type is stored as a word, so it is taken from the post kind and not spelled out here.
    activity->setType(postKindWord(PostKind::Activity));
    activity->strTitle = QStringLiteral("新春联欢晚会");
    // Whole, as the reply's reader makes it.
    activity->strPictureUrl = ServerURL::getWholeURL(QStringLiteral("/upload/img/act-gala-mid.jpg"));
    return activity;
}

// A project of the sample gala in the given state (3 open, 2 not open yet,
// 1 ended), its sign-up dates agreeing with it against the samples' today,
// 2026-12-16.
std::shared_ptr<ActivityProjectVo> galaProject(qint64 status, qint64 self)
{
    auto project = std::make_shared<ActivityProjectVo>();
    project->strID = QStringLiteral("201");
    project->strProjectName = QStringLiteral("观众席 · 1月20日晚场");
    // Only state 2 starts after the samples' today: 2026-12-20 is four days ahead. States 1 and 3
    // both opened on 2026-12-01.
    project->strStartDateTime =
        status == 2 ? QStringLiteral("2026-12-20 09:00:00") : QStringLiteral("2026-12-01 09:00:00");
    // Only state 1 has ended, on 2026-12-15, the day before today. State 3 thus runs from
    // 2026-12-01 to 2027-01-15 with today inside it. If the samples' today moves, these dates have
    // to move with it.
    project->strEndDateTime =
        status == 1 ? QStringLiteral("2026-12-15 18:00:00") : QStringLiteral("2027-01-15 18:00:00");
    // The event lies after the latest sign-up end, 2027-01-15, so the dates stay in order in all
    // three states.
    project->strActivityStartTime = QStringLiteral("2027-01-20 18:30:00");
    project->strActivityEndTime = QStringLiteral("2027-01-20 21:30:00");
    project->strAddress = QStringLiteral("总部礼堂");
    project->nStatus = status;
    // 1 marks the user as already signed up, which only activity_signup_done asks for; the other
    // samples pass 0.
    project->nSelfSignup = self;
    project->strRealName = QStringLiteral("王小明");
    project->strPhoneNumber = QStringLiteral("13800138000");
    project->strDepartmentName = QStringLiteral("总部研发中心");
    return project;
}

// Serves three samples by its two numbers: (3, 0) open, (3, 1) open and already signed up, (1, 0)
// ended. State 2 appears only on the earlier detail page.
ViewController *signup(qint64 status, qint64 self)
{
    activitiesStart();
    auto *screen = new ActivityProjectViewController;
    screen->setProject(galaProject(status, self), gala());
    return new CommonNavigationController(screen);
}

// The earlier detail page with a project in each state: open, not yet, ended.
ViewController *detailOld()
{
    activitiesStart();
    auto *screen = new ActivityDetailOldViewController;
    screen->setBlog(gala());
    return new CommonNavigationController(screen);
}

// Puts the projects in by hand once the page has settled. The first wait comes before setProjects
// so that work begun on opening is done by then; the second lets the page take up the new rows.
void detailOldLoaded(ViewController *root)
{
    waitIdle();
    auto *screen = topOf<ActivityDetailOldViewController>(root);
    if (!screen)
        return;
    QList<std::shared_ptr<ActivityProjectVo>> projects;
    const QStringList names = {QStringLiteral("观众席 · 1月20日晚场"), QStringLiteral("节目报名 · 彩排场"),
                               QStringLiteral("志愿者 · 布场")};
    // Paired with the names by index, so both lists need the same length: the loop runs to the
    // number of names, and a fourth name without a fourth state would read past this array.
    const qint64 states[] = {3, 2, 1};
    for (int i = 0; i < names.size(); ++i) {
        auto project = galaProject(states[i], 0);
        project->strProjectName = names.at(i);
        // Gives each row its own count: 4 for the open project, 3 for the one not open yet, 2 for
        // the ended one.
        project->nSignupCount = 4 - i;
        projects << project;
    }
    screen->setProjects(projects);
    waitIdle();
}

// One builder for both card pages; Screen needs a constructor without arguments.
template <class Screen> ViewController *card()
{
    activitiesStart();
    // Sends the card pages to the sample server. The override takes the host, with its port if
    // there is one, but no scheme or path, hence authority(). It must follow activitiesStart(),
    // which sets up the server, and come before the screen is made.
    AppConfig::setOverride(QStringLiteral("net/card_host"),
                           QUrl(ServerURL::getServerURL()).authority(QUrl::FullyEncoded));
    return new CommonNavigationController(new Screen);
}

void cardLoaded(ViewController *)
{
    waitIdle();
}

} // namespace

KERAV_SCREEN(
    "activity_home", [] { return inNavigation<ActivityHomeViewController>(activitiesStart); },
    [](ViewController *root) {
        // The latest activities come first; the idle wait after them covers what the home still
        // has under way, and runs even when this wait gives up.
        if (auto *screen = topOf<ActivityHomeViewController>(root))
            waitFor([screen] { return !screen->model()->latest().isEmpty(); }, 3000);
        waitIdle();
    });
KERAV_SCREEN(
    "activity_reviews", [] { return list(0); }, listLoaded);
KERAV_SCREEN(
    "activity_reviews_search", [] { return list(0); },
    [](ViewController *root) {
        // The list is loaded before the search begins, so the first page's reply does not arrive
        // in the middle of it. The search is started by a direct call, as setting the text alone
        // is not relied on to do so.
        listLoaded(root);
        if (auto *screen = topOf<ActivityListViewController>(root)) {
            screen->searchBar()->setText(QStringLiteral("会"));
            screen->doSearch();
            waitFor([screen] { return !screen->model()->searchResults().isEmpty(); }, 3000);
        }
    });
KERAV_SCREEN(
    "activity_orders", [] { return list(1); }, listLoaded);
KERAV_SCREEN("activity_signup", [] { return signup(3, 0); });
KERAV_SCREEN("activity_signup_done", [] { return signup(3, 1); });
KERAV_SCREEN("activity_signup_ended", [] { return signup(1, 0); });
KERAV_SCREEN("activity_detail_old", detailOld, detailOldLoaded);
KERAV_SCREEN("activity_signup_old", [] {
    activitiesStart();
    auto *screen = new ActivityProjectOldViewController;
    auto project = galaProject(3, 0);
    // galaProject() leaves this picture unset, so it is added for this page alone.
    project->strMaxImageURL = ServerURL::getWholeURL(QStringLiteral("/upload/img/act-gala-mid.jpg"));
    screen->setProject(project, gala());
    return new CommonNavigationController(screen);
});
KERAV_SCREEN("activity_success", [] {
    activitiesStart();
    auto *screen = new ActivitySuccessViewController;
    // Only the name is filled in; the dates, the state and the applicant's details keep their
    // defaults.
    auto project = std::make_shared<ActivityProjectVo>();
    project->strProjectName = QStringLiteral("观众席 · 1月20日晚场");
    screen->setProject(project, gala());
    return new CommonNavigationController(screen);
});
KERAV_SCREEN("activity_card", card<CardWebViewController>, cardLoaded);
KERAV_SCREEN("activity_card_edit", card<EditCardViewController>, cardLoaded);
