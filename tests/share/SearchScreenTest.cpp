// The search screen against the fake server: its sections, the history it
// keeps, the recommended users and what a search records.
#include "SearchFixtures.h"
#include "ShareScreenTest.h"

#include "analytics/MAEventLog.h"
#include "analytics/MAGlobal.h"
#include "analytics/VirIvovurere.h"
#include "core/Globals.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/search/HotSearchCell.h"
#include "share/search/MainSearchModel.h"
#include "share/search/MainSearchViewController.h"
#include "share/search/SearchContentView.h"
#include "share/search/SearchRankCell.h"
#include "share/search/SearchRankViewController.h"
#include "share/search/SearchShareViewController.h"
#include "ui/lists/PagedList.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/views/InsetsTextField.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using Section = MainSearchViewController::Section;

namespace {

const QString kAnalyticsPath = QStringLiteral("/ZuriveVirovadid/api/v1/analytics/saveClientData");

// Sets only the name, search type and id. Other fields such as nFrequency keep TagVo's defaults,
// so a test that needs a count sets it afterwards.
std::shared_ptr<TagVo> tag(const QString &name, const QString &type, const QString &id = QString())
{
    auto t = std::make_shared<TagVo>();
    t->strTagName = name;
    t->strSearchType = type;
    t->strID = id;
    return t;
}

// Every test starts with an empty search history. The usual order is serveHome() to register the
// answers, openLoaded() to show the screen and wait, then tap() or a direct call on the screen,
// and last history() or the model to see the outcome. The answers must be registered before the
// screen opens, because opening it sends the requests.
class SearchScreenTest : public ShareScreenTest
{
protected:
    void SetUp() override
    {
        ShareScreenTest::SetUp();
        // The history is stored outside the screen and would outlast a test. The tests compare
        // whole lists, so a single leftover entry would break them.
        HistorySearchDao().deleteAllSearchRecord();
    }
    void TearDown() override
    {
        HistorySearchDao().deleteAllSearchRecord();
        ShareScreenTest::TearDown();
    }
    // The hot data have one fixed reply, while the users take a list of replies, used in turn by
    // successive requests, so a test can script page after page. By default the one page holds
    // users 1 and 2.
    void serveHome(const QJsonObject &hot, const QList<Reply> &recommend = {Reply::json(users({1, 2}))})
    {
        server->on("GET", rest("mobile/3.0/home/hotTag"), Reply::json(hot));
        server->on("POST", rest("mobile/3.0/user/suggest/attention"), recommend);
    }
    MainSearchViewController *open() { return show(new MainSearchViewController); }
    // Waits for two things, since neither is enough alone: before the first request the list is
    // not loading either, and the request is counted before its answer has been handled. A timeout
    // is recorded as a failure, but the screen is still returned.
    MainSearchViewController *openLoaded(int recommendRequests = 1)
    {
        MainSearchViewController *screen = open();
        const QString path = rest("mobile/3.0/user/suggest/attention");
        // The hot data come before the users, whose batch is then held.
        EXPECT_TRUE(waitFor(
            [&] {
                return server->countOf(path) == recommendRequests &&
                       !screen->model()->recommendList()->isLoading();
            },
            "the recommended users"));
        return screen;
    }
    static QJsonObject bodyOf(const HttpRequest &request)
    {
        return QJsonDocument::fromJson(request.body).object();
    }
    // Turns the history rows into strings that can be compared. Rows that are not stored records
    // are set in brackets, so a search text cannot be mistaken for the row that shows all or the
    // one that clears.
    static QStringList history(MainSearchViewController *screen)
    {
        QStringList out;
        for (const auto &row : screen->model()->aryHistorySearch())
            out << (row->nColType == HistoryColTypeRecord ? row->strText
                                                          : QStringLiteral("[%1]").arg(row->strText));
        return out;
    }
    // Calls the selection handler directly, without a mouse event, so the row need not be scrolled
    // into sight. The row counts within what is shown now and shifts as the history grows or
    // collapses.
    static void tap(MainSearchViewController *screen, int section, int row)
    {
        screen->didSelectRow(screen->sectionsTable(), IndexPath{section, row});
    }
};

TEST_F(SearchScreenTest, SectionsShowTheLoadedListsWithTheirHeadersAndFooters)
{
    serveHome(QJsonObject{{"tabTag", tags(3)}, {"queryWord", tags(5, false)}, {"hotTags", QJsonArray{}}});
    MainSearchViewController *screen = openLoaded();
    TableView *table = screen->sectionsTable();
    // openLoaded() looks at the request count and the loading flag, not at the users, so their
    // arrival in the model is waited for separately.
    WAIT_FOR(screen->model()->aryRecommend().size() == 2);

    // The whole body is compared, so an extra key would fail too.
    EXPECT_EQ(bodyOf(server->requestsTo(rest("mobile/3.0/user/suggest/attention")).first()),
              (QJsonObject{{"pageNumber", 1}, {"pageSize", 5}}));
    EXPECT_EQ(screen->model()->aryHotSearch().size(), 5) << "the full list stays for the ranking";
    // These lists are indexed by section number. Three essence tags at two to a row take 2 rows,
    // five hot words are cut to four and take 2 as well, and two users take a row each. The empty
    // history keeps its footer of 9, while the empty section 4 has neither header nor footer.
    const QList<int> rows{0, 2, 3, 2, 0, 2};
    const QList<double> headers{0, 0, 0, 45, 0, 45};
    const QList<double> footers{9, 9, 9, 9, 0, 9};
    // Row 0 is asked for in the empty sections 0 and 4 too, so heightForRow() has to answer there
    // without an entry behind the row.
    const QList<double> rowHeights{44, 45, 44, 45, 45, 60};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(table->numberOfRows(s), rows[s]) << "section " << s;
        EXPECT_EQ(screen->heightForHeader(table, s), headers[s]) << "section " << s;
        EXPECT_EQ(screen->heightForFooter(table, s), footers[s]) << "section " << s;
        EXPECT_EQ(screen->heightForRow(table, IndexPath{s, 0}), rowHeights[s]) << "section " << s;
    }
    // The first section sits after the empty history's footer.
    EXPECT_EQ(table->rectForSection(Section::SectionEssence).top(), 9);
    // The hot search rows show the first four tags; the essence tags are
    // drawn in the title colour, the others in the tab colour.
    auto *hot = static_cast<HotSearchCell *>(table->cellForRow(IndexPath{Section::SectionHotSearch, 1}));
    ASSERT_TRUE(hot);
    // Row 1 begins at tag index 2 × 1 = 2, so it holds the third and fourth words.
    EXPECT_EQ(hot->lblSearchItem1->text(), QStringLiteral("词3"));
    EXPECT_EQ(hot->lblSearchItem2->text(), QStringLiteral("词4"));
    EXPECT_EQ(hot->lblSearchItem1->palette().color(QPalette::WindowText),
              SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
    auto *essence = static_cast<HotSearchCell *>(table->cellForRow(IndexPath{Section::SectionEssence, 1}));
    ASSERT_TRUE(essence);
    EXPECT_EQ(essence->lblSearchItem2->text(), QString()) << "an odd count leaves the last half empty";
    EXPECT_EQ(essence->lblSearchItem1->palette().color(QPalette::WindowText),
              SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));

    QWidget *header = screen->viewForHeader(table, Section::SectionRecommend);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->findChild<QLabel *>(QStringLiteral("title"))->text(), QStringLiteral("推荐关注"));
    // The header was asked for directly and not placed by the table, so the test deletes it.
    delete header;
}

TEST_F(SearchScreenTest, FailedHotDataShowsItsTextAndLoadsNoUsers)
{
    // The users are requested only after the hot data succeed, so this one failing answer is all
    // the test serves.
    server->on("GET", rest("mobile/3.0/home/hotTag"), Reply::json(QJsonObject{}, 500));
    MainSearchViewController *screen = open();
    WAIT_FOR(lastAlert() != nullptr);
    // The alert shows that the failure was handled. Running the pending events gives a wrongly
    // started request for users the chance to be counted before the 0 is checked.
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/3.0/user/suggest/attention")), 0);
    // The three content type rows need no hot data, so they are there after a failed load as well.
    EXPECT_EQ(screen->sectionsTable()->numberOfRows(Section::SectionBlogType), 3);
    EXPECT_EQ(screen->heightForHeader(screen->sectionsTable(), Section::SectionRecommend), 45);
}

TEST_F(SearchScreenTest, ChangeRecommendPagesOnAndAsksTheSamePageAfterAnEmptyOne)
{
    const QString path = rest("mobile/3.0/user/suggest/attention");
    // Five replies for five requests: page 1 with two users, page 2 with one, an empty page 3, a
    // failed try at page 3, and page 3 with one user. The page number rises only when users
    // arrive.
    serveHome(QJsonObject{}, {Reply::json(users({1, 2})), Reply::json(users({3})), Reply::json(users({})),
                              Reply::json(QJsonObject{}, 500), Reply::json(users({4}))});
    MainSearchViewController *screen = openLoaded();
    WAIT_FOR(screen->model()->aryRecommend().size() == 2);
    const auto pageAsked = [&](int i) {
        return bodyOf(server->requestsTo(path).at(i))["pageNumber"].toInt();
    };

    screen->sectionHeaderBtnAction(MainSearchViewController::RecommendButton);
    // The size falls from 2 to 1 because a new page replaces the users shown; appending would give
    // 3.
    WAIT_FOR(screen->model()->aryRecommend().size() == 1);
    EXPECT_EQ(pageAsked(1), 2);

    // An empty page empties the section; the next tap asks for it again.
    screen->changeRecommend();
    WAIT_FOR(screen->model()->aryRecommend().isEmpty());
    EXPECT_EQ(pageAsked(2), 3);
    EXPECT_EQ(screen->model()->nRecommendPage(), 3);

    // A failure keeps what is shown and the page.
    screen->model()->recommendList()->appendRecord(std::make_shared<UserVo>());
    // The section was empty, so the user added by hand gives the failure something to keep: the
    // size must still be 1 afterwards.
    screen->changeRecommend();
    WAIT_FOR(lastAlert() != nullptr);
    EXPECT_EQ(screen->model()->aryRecommend().size(), 1);
    EXPECT_EQ(screen->model()->nRecommendPage(), 3);
    lastAlert()->dismissWithClickedButtonIndex(0, false);

    screen->changeRecommend();
    // The server counts the request before the model has its answer, so the page number is waited
    // for as well. It becomes 4 although the request asked for 3.
    WAIT_FOR(server->countOf(path) == 5 && screen->model()->nRecommendPage() == 4);
    EXPECT_EQ(pageAsked(4), 3);
}

TEST_F(SearchScreenTest, HistoryRowsSwitchBetweenTwoAndAllAndClear)
{
    serveHome(QJsonObject{});
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(QJsonObject{{"content", QJsonArray{}}}));
    MainSearchViewController *screen = openLoaded();
    for (const QString text : {"a", "b", "c", "d"})
        screen->doSearchAction(text);
    // Collapsed, the history shows the two newest of the four entries and then the row that opens
    // the rest.
    EXPECT_EQ(history(screen), (QStringList{"d", "c", "[全部搜索记录]"}));

    tap(screen, Section::SectionHistory, 2);
    EXPECT_TRUE(screen->model()->bAllSearchRecord());
    EXPECT_EQ(history(screen), (QStringList{"d", "c", "b", "a", "[清除搜索记录]"}));

    // Deleting one entry keeps the whole list shown.
    screen->deleteSearchRecordByID(screen->model()->aryHistorySearch().at(1)->nID);
    EXPECT_EQ(history(screen), (QStringList{"d", "b", "a", "[清除搜索记录]"}));

    // A stored entry searches again and moves to the top.
    tap(screen, Section::SectionHistory, 2);
    // Row 2 is "a" since "c" was deleted. Its stored entry is moved, not added a second time, so
    // there are still three entries and the clearing row.
    EXPECT_EQ(screen->searchField()->text(), QStringLiteral("a"));
    EXPECT_EQ(history(screen), (QStringList{"a", "d", "b", "[清除搜索记录]"}));

    // With three entries left, row 3 is the clearing row. It also drops the show-all flag, and an
    // empty history has no control row either.
    tap(screen, Section::SectionHistory, 3);
    EXPECT_FALSE(screen->model()->bAllSearchRecord());
    EXPECT_TRUE(screen->model()->aryHistorySearch().isEmpty());
    EXPECT_EQ(screen->sectionsTable()->numberOfRows(Section::SectionHistory), 0);
}

TEST_F(SearchScreenTest, OnlyARealSearchWritesHistoryAndRecordsOneEvent)
{
    server->on("POST", kAnalyticsPath, Reply::json(QJsonObject{{"code", "10000"}}));
    // The analytics state is shared by the whole process, so it is reset here and again at the
    // end. An event left by another test would upset the count of one below.
    VirIvovurere::resetSharedIntance();
    MAGlobal::resetSettings();
    VirIvovurere::startWithAppkey(QStringLiteral("5e0c4ca5b0d747fdf6aa417693f31039"), 1,
                                  server->baseUrl(QStringLiteral("ZuriveVirovadid")));
    serveHome(QJsonObject{{"tabTag", tags(2)}, {"queryWord", tags(2, false)}});
    server->on("POST", rest("mobile/3.0/home/list"), Reply::json(QJsonObject{{"content", QJsonArray{}}}));
    server->on("POST", rest("mobile/blog/fuzzyBlogs"), Reply::json(QJsonObject{{"content", QJsonArray{}}}));
    MainSearchViewController *screen = openLoaded();
    // The essence cell is fetched right after this, and openLoaded() does not check that its tags
    // are there.
    WAIT_FOR(!screen->model()->aryEssence().isEmpty());

    // Tags, content types and the hot list open their lists and store nothing.
    auto *essence = static_cast<HotSearchCell *>(
        screen->sectionsTable()->cellForRow(IndexPath{Section::SectionEssence, 0}));
    ASSERT_TRUE(essence);
    essence->buttonAction(0);
    drainEvents();
    auto *list = dynamic_cast<SearchShareViewController *>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->strPageType(), QStringLiteral("essence"));
    navigation->popViewController(false);
    tap(screen, Section::SectionBlogType, 2);
    drainEvents();
    list = dynamic_cast<SearchShareViewController *>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->strPageType(), QStringLiteral("categoryBlog"));
    EXPECT_EQ(list->tagVo()->strSearchType, QStringLiteral("qa"));
    EXPECT_EQ(list->title(), QStringLiteral("问答"));
    navigation->popViewController(false);
    screen->sectionHeaderBtnAction(MainSearchViewController::HotSearchButton);
    drainEvents();
    auto *rank = dynamic_cast<SearchRankViewController *>(navigation->topViewController());
    ASSERT_TRUE(rank);
    EXPECT_EQ(rank->aryData().size(), 2);
    navigation->popViewController(false);
    drainEvents();
    // Checked before the real search, so the entry found later can only come from that search.
    EXPECT_TRUE(screen->model()->aryHistorySearch().isEmpty());

    // The search key does nothing on an empty field; with text it searches
    // once, shows the results and stores the text.
    QTest::keyClick(screen->searchField(), Qt::Key_Return);
    EXPECT_FALSE(screen->resultsView()->isVisible());
    screen->searchField()->setText(QStringLiteral("年会"));
    QTest::keyClick(screen->searchField(), Qt::Key_Return);
    EXPECT_EQ(history(screen), QStringList{"年会"});
    EXPECT_TRUE(screen->resultsView()->isVisible());
    EXPECT_EQ(screen->resultsView()->strSearchResult, QStringLiteral("年会"));
    // Events are recorded asynchronously, so the archive is read once the tracker is idle.
    WAIT_FOR(VirIvovurere::isIdle());
    const auto events = VirIvovurere::findArchiveWithKey<MAEventLog>(QStringLiteral("MA_EVENT_INFO"));
    // One event exactly: neither the three lists opened above nor Return on the empty field left
    // one.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0]->event, QStringLiteral("searchButton"));
    EXPECT_TRUE(events[0]->attributes.contains(QStringLiteral("年会")));

    // Editing the field again uncovers the sections.
    screen->searchField()->setFocus();
    // The event is sent by hand because setFocus() delivers none when the field already has the
    // focus or its window is not active.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(screen->searchField(), &focus);
    EXPECT_FALSE(screen->resultsView()->isVisible());
    VirIvovurere::resetSharedIntance();
    MAGlobal::resetSettings();
}

TEST_F(SearchScreenTest, RankingNumbersTheTagsInOrderAndColoursTheFirstThree)
{
    // One cell is filled four times, as a table reuses its cells, so the top colour must be
    // replaced when a lower rank follows.
    SearchRankCell cell;
    const QColor other = SkinManage::colorNamed(QStringLiteral("Tab_Item_Color"));
    // Indexes 2 and 3 lie on either side of the limit: 2 is shown as rank 3 in the top colour, 3
    // as rank 4 in the ordinary one. Index 9 gives the two-digit rank 10.
    for (int index : {0, 2, 3, 9}) {
        auto t = tag(QStringLiteral("话题"), QStringLiteral("hotTag"));
        t->nFrequency = 42;
        cell.setEntity(t, index);
        EXPECT_EQ(cell.lblNum->text(), QString::number(index + 1));
        EXPECT_EQ(cell.lblNum->palette().color(QPalette::WindowText),
                  index < 3 ? SearchRankCell::kTopColor : other);
        EXPECT_EQ(cell.lblTimes->text(), QStringLiteral("42"));
    }
}

} // namespace
