// The search screen with its history and hot sections, its results on both
// tabs, and the tag and ranking lists, fed by the sample server's replies.
#include "ScreenCatalog.h"

#include "SampleSession.h"
#include "core/CommonSession.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "platform/AppConfig.h"
#include "platform/ui/NavigationController.h"
#include "share/search/HistorySearchDao.h"
#include "share/search/MainSearchViewController.h"
#include "share/search/SearchContentView.h"
#include "share/search/SearchRankViewController.h"
#include "share/search/SearchShareViewController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/views/InsetsTextField.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

using namespace kerav;
using namespace kerav::screens;

namespace {

// Registers five search screens with the check, each as a name, a function that builds its root
// controller and a step that then runs on that root. Each builder calls this function before it
// creates a controller, so the sample server and user are set up first. The two results screens
// share the builder of the home screen and differ only in the tab and word their step passes to
// search().
void searchSamples()
{
    screens::useSampleServer();
    screens::signInSampleUser();
}

ViewController *searchHome()
{
    searchSamples();
    HistorySearchDao dao;
    // Records left from an earlier run are dropped first, so that the history holds just the three
    // words added below.
    dao.deleteAllSearchRecord();
    for (const QString text : {"周报模板", "团建", "年会节目"}) {
        HistorySearchVo record;
        record.strText = text;
        dao.addSearchRecord(record);
    }
    return new CommonNavigationController(new MainSearchViewController);
}

// Gives null when the root is no navigation controller or another kind of screen is on top, and
// search() then skips its typing.
MainSearchViewController *searchIn(ViewController *root)
{
    auto *navigation = qobject_cast<NavigationController *>(root);
    return navigation ? qobject_cast<MainSearchViewController *>(navigation->topViewController()) : nullptr;
}

// A word typed and searched, as the user does, on the tab given.
void search(ViewController *root, int tab, const QString &word)
{
    waitIdle();
    if (MainSearchViewController *screen = searchIn(root)) {
        // The field and the search action each get the word, since the action takes it as an
        // argument.
        screen->searchField()->setText(word);
        screen->doSearchAction(word);
        waitIdle();
        // Tab 0 makes no switch; tab 1 is selected only after the wait that follows the search.
        if (tab)
            screen->resultsView()->segmentedControlChangedValue(tab);
    }
    waitIdle();
}

std::shared_ptr<TagVo> tag(const QString &id, const QString &name, const QString &type, qint64 frequency = 0)
{
    auto t = std::make_shared<TagVo>();
    t->strID = id;
    t->strTagName = name;
    t->strSearchType = type;
    t->nFrequency = frequency;
    return t;
}

ViewController *tagList()
{
    searchSamples();
    auto *list = new SearchShareViewController;
    list->setStrPageType(QStringLiteral("hotTag"));
    list->setTagVo(tag(QStringLiteral("2"), QStringLiteral("骑行"), QStringLiteral("hotTag")));
    return new CommonNavigationController(list);
}

ViewController *rankList()
{
    searchSamples();
    auto *rank = new SearchRankViewController;
    rank->setStrPageType(QStringLiteral("hotSearch"));
    const QStringList words{"年会", "报销流程", "团建", "请假", "食堂菜单", "班车时间"};
    QList<std::shared_ptr<TagVo>> tags;
    // The counts fall by 19 a row, 128, 109, 90, 71, 52 and 33, so the list is already in ranking
    // order.
    for (int i = 0; i < words.size(); ++i)
        tags << tag(QString(), words.at(i), QStringLiteral("hotSearch"), 128 - 19 * i);
    rank->setAryData(tags);
    return new CommonNavigationController(rank);
}

} // namespace

KERAV_SCREEN("search_home", searchHome, [](ViewController *) { waitIdle(); });
KERAV_SCREEN("search_results_content", searchHome,
             [](ViewController *root) { search(root, 0, QStringLiteral("团建")); });
// Users whose names hold the word.
KERAV_SCREEN("search_results_users", searchHome,
             [](ViewController *root) { search(root, 1, QStringLiteral("王")); });
KERAV_SCREEN("search_tag_list", tagList, [](ViewController *) { waitIdle(); });
KERAV_SCREEN("search_rank_list", rankList, [](ViewController *) { waitIdle(); });
