// The search results and the tag lists against the fake server: paging by
// keyword, the lazy user tab, shielding and following, and what each tag
// list asks for.
#include "ShareScreenTest.h"

#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/NetworkAccess.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/ShareNotices.h"
#include "share/rows/ShareListCell.h"
#include "share/rows/ShareRowHeights.h"
#include "share/search/FollowUserCell.h"
#include "share/search/SearchContentView.h"
#include "share/search/SearchContentViewController.h"
#include "share/search/SearchShareViewController.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/views/NoSearchView.h"

#include "platform/net/NetAccessManager.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>

#include <functional>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Runs the search screens on a fake server: a results view with a page for shares and one for
// users, the lists opened from a tag, and a user row with its follow button. A keyword given to
// the view loads the shares at once and the users when their tab is opened; a tag list asks as
// soon as it is shown. Row actions and notifications then change the loaded rows, and the tests
// compare these with the requests logged. Replies have to be set before a screen asks for them.
QJsonObject shares(const QList<int> &ids, const QString &author = QStringLiteral("7"), bool last = false)
{
    QJsonArray content;
    // Odd IDs belong to the given author and even ones to author 8, so 1 to 5 make three rows of
    // author 7 and two of author 8.
    for (int id : ids)
        content.append(QJsonObject{{"id", id},
                                   {"type", "blog"},
                                   {"titleName", QStringLiteral("分享 %1").arg(id)},
                                   {"createBy", id % 2 ? author : QStringLiteral("8")},
                                   {"createDate", "2026-12-01 09:30:00"}});
    return QJsonObject{{"content", content}, {"lastPage", last}};
}

QJsonObject users(const QList<int> &ids)
{
    QJsonArray content;
    for (int id : ids)
        content.append(QJsonObject{{"id", id}, {"userName", QStringLiteral("用户%1").arg(id)}});
    return QJsonObject{{"content", content}, {"lastPage", false}};
}

class SearchResultsTest : public ShareScreenTest
{
protected:
    // A results view with its two pages on a shown screen, as the search
    // screen holds it.
    SearchContentView *results()
    {
        auto *owner = show(new ViewController);
        auto *view = new SearchContentView(QRectF(0, 64, 320, 504), owner);
        // The number is the page's tab: 0 holds the shares, 1 the users, the same indexes the
        // segmented control uses.
        contentPage = new SearchContentViewController(0);
        userPage = new SearchContentViewController(1);
        contentPage->setParentController(owner);
        userPage->setParentController(owner);
        view->setPages(contentPage, userPage);
        view->show();
        return view;
    }
    SearchShareViewController *tagList(const QString &pageType, const std::shared_ptr<TagVo> &tag)
    {
        auto *list = new SearchShareViewController;
        // Page type and tag decide what is asked, so both are set before the list is shown.
        list->setStrPageType(pageType);
        list->setTagVo(tag);
        // The pointer is overwritten without deleting what it held. A test that opens one list
        // after another deletes the former first.
        navigation = new CommonNavigationController(list);
        navigation->resize(320, 568);
        navigation->show();
        drainEvents();
        return list;
    }
    static QJsonObject bodyOf(const HttpRequest &request)
    {
        // A body that is not a JSON object reads as an empty one and so fails the comparison
        // instead of crashing the test.
        return QJsonDocument::fromJson(request.body).object();
    }

    SearchContentViewController *contentPage = nullptr;
    SearchContentViewController *userPage = nullptr;
    const QString sharePath = rest("mobile/3.0/home/list");
    const QString userPath = rest("mobile/webUser/userLists");
};

TEST_F(SearchResultsTest, SameKeywordDoesNotReloadAndUsersLoadOnlyWhenTheirTabShows)
{
    server->on("POST", sharePath, Reply::json(shares({1, 2})));
    server->on("POST", userPath, Reply::json(users({5})));
    SearchContentView *view = results();
    view->refreshSearchResult(QStringLiteral("年会"));
    WAIT_FOR(contentPage->aryShare().size() == 2);
    // The whole body is compared, so a field too many fails as well as one missing.
    EXPECT_EQ(bodyOf(server->requestsTo(sharePath).first()),
              (QJsonObject{{"queryName", "年会"},
                           {"pageInfo", QJsonObject{{"pageNumber", 1}, {"pageSize", "10"}}}}));
    EXPECT_EQ(server->countOf(userPath), 0);

    view->segmentedControlChangedValue(1);
    WAIT_FOR(userPage->aryUser().size() == 1);
    const QJsonObject userBody = bodyOf(server->requestsTo(userPath).first());
    EXPECT_EQ(userBody["userName"].toString(), QStringLiteral("年会"));
    // Going through a variant accepts the page size as a number or as a string; for the shares
    // above it has to be the string.
    EXPECT_EQ(userBody["pageInfo"].toObject()["pageSize"].toVariant().toInt(), 10);
    // Leaving the tab and coming back must not ask again, as the keyword is still the one its rows
    // belong to.
    view->segmentedControlChangedValue(0);
    view->segmentedControlChangedValue(1);
    drainEvents();
    EXPECT_EQ(server->countOf(userPath), 1) << "a tab shown again keeps its rows";

    // The same search again: the shares stay, the users load again on their tab.
    view->refreshSearchResult(QStringLiteral("年会"));
    EXPECT_EQ(view->selectedSegmentIndex(), 0);
    // Searching again returns to the first tab and drops the users at once, but the new request
    // waits until their tab is opened.
    EXPECT_TRUE(userPage->aryUser().isEmpty());
    view->segmentedControlChangedValue(1);
    WAIT_FOR(server->countOf(userPath) == 2);
    EXPECT_EQ(server->countOf(sharePath), 1);
}

TEST_F(SearchResultsTest, NewKeywordDropsTheOldRowsAndStaleReplies)
{
    // One reply for each keyword, in the order asked: two rows for "a", a held reply with one row
    // for "b" and an empty page for "c".
    server->on("POST", sharePath,
               QList<Reply>{Reply::json(shares({1, 2})), Reply::json(shares({3})).untilReleased(),
                            Reply::json(shares({}))});
    SearchContentView *view = results();
    SearchContentViewController *list = contentPage;
    view->refreshSearchResult(QStringLiteral("a"));
    WAIT_FOR(list->aryShare().size() == 2);
    EXPECT_FALSE(list->placeholder());

    // "b" answers late, after "c" has asked: only "c" counts, and its empty
    // first page leaves no row of an earlier keyword.
    QSignalSpy replies(NetworkAccess::manager(), &NetAccessManager::finished);
    view->refreshSearchResult(QStringLiteral("b"));
    // The server has to have "b" before "c" goes out. Otherwise the two requests could swap
    // replies and the test would hold back the wrong one.
    WAIT_FOR(server->countOf(sharePath) == 2);
    view->refreshSearchResult(QStringLiteral("c"));
    // Both replies in: "c" first, the late "b" after it.
    WAIT_FOR(replies.count() == 1);
    // Let go only now, so that the row for "b" arrives after the empty page for "c".
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(replies.count() == 2);
    // Lets everything the late reply has queued run, so that the check below would see a row it
    // had added.
    drainEvents();
    EXPECT_TRUE(list->aryShare().isEmpty());
    ASSERT_TRUE(list->placeholder());
    EXPECT_EQ(list->placeholder()->lblDescription->text(), QStringLiteral("没有搜索到数据"));
}

TEST_F(SearchResultsTest, ShieldingAnAuthorRemovesAllTheirRows)
{
    server->on("POST", sharePath, Reply::json(shares({1, 2, 3, 4, 5})));
    server->on("POST", rest("mobile/blog/fuzzyBlogs"), Reply::json(shares({1, 2, 3})));
    SearchContentView *view = results();
    SearchContentViewController *list = contentPage;
    view->refreshSearchResult(QStringLiteral("a"));
    WAIT_FOR(list->aryShare().size() == 5);
    // Action 1 stands for the others here; action 0 is the one that shields the row's author.
    list->shareListCellAction(1, list->aryShare().first());
    EXPECT_EQ(list->aryShare().size(), 5) << "other actions change nothing";
    list->shareListCellAction(0, list->aryShare().first());
    // Shares 1, 3 and 5 are author 7's, so a tap on the first row removes rows further down too.
    EXPECT_EQ(streamIds(list->aryShare()), (QList<QString>{"2", "4"}));

    // The tag lists drop them too.
    SearchShareViewController *tags = tagList(QStringLiteral("hotTag"), std::make_shared<TagVo>());
    WAIT_FOR(tags->aryShare().size() == 3);
    tags->shareListCellAction(0, tags->aryShare().first());
    EXPECT_EQ(streamIds(tags->aryShare()), QList<QString>{"2"});
}

// A detail left after a change shows in the search rows it was opened from:
// the row's counts, or the row gone when the share was deleted; the reload
// measures none of the rows again.
TEST_F(SearchResultsTest, ADetailLeftAfterAChangeShowsInItsRows)
{
    // Both lists get their two rows as the last page, so two is the full count.
    server->on("POST", sharePath, Reply::json(shares({1, 2}, QStringLiteral("7"), true)));
    server->on("POST", rest("mobile/blog/fuzzyBlogs"),
               Reply::json(shares({1, 2}, QStringLiteral("7"), true)));
    // Set when the second case opens its screen and captured by reference, so the functions in the
    // table see the list made then and not this null.
    SearchShareViewController *tags = nullptr;
    // Rows and heights are functions because the screens do not exist until open() has run. The
    // second case opens its own list, so both kinds of screen go through the same checks.
    const struct
    {
        const char *name;
        std::function<QWidget *()> open;
        std::function<QList<std::shared_ptr<BlogVo>>()> rows;
        std::function<const ShareRowHeights &()> heights;
    } cases[] = {
        {"search results",
         [this] {
             results()->refreshSearchResult(QStringLiteral("a"));
             return contentPage;
         },
         [this] { return contentPage->aryShare(); },
         [this]() -> const ShareRowHeights & { return contentPage->rowHeights(); }},
        {"tag list",
         [this, &tags] {
             delete navigation.data();
             return tags = tagList(QStringLiteral("hotTag"), std::make_shared<TagVo>());
         },
         [&tags] { return tags->aryShare(); },
         [&tags]() -> const ShareRowHeights & { return tags->rowHeights(); }},
    };
    auto &center = NotificationCenter::defaultCenter();
    for (const auto &c : cases) {
        QWidget *screen = c.open();
        ASSERT_TRUE(waitUntil([&] { return c.rows().size() == 2; })) << c.name;
        // The row's own record, not a copy: the test changes its count below as a detail holding
        // the same record would.
        const std::shared_ptr<BlogVo> first = c.rows().first();
        const auto shownCount = [&] {
            // The search covers hidden cells as well, hence the test for visibility. If no cell
            // shows the record the answer is an empty string, which cannot be taken for "0".
            for (ShareListCell *cell : screen->findChildren<ShareListCell *>())
                if (cell->entity() == first && cell->isVisible())
                    return cell->lblCommentNum->text();
            return QString();
        };
        ASSERT_EQ(shownCount(), QStringLiteral("0")) << c.name;
        // The number of measurements so far, at least one for each row. It must not rise with the
        // reload, which would mean that a height was worked out again.
        const int measured = c.heights().measured();
        EXPECT_GE(measured, 2) << c.name;

        // An answer added in the detail counts on the record its row shows.
        first->nCommentCount = 1;
        // Sent without an object, the notice makes the rows show their records again; with a share
        // as its object, as below, it removes that share.
        center.postNotification(ShareNotices::kRefreshShareListFromDetail);
        EXPECT_TRUE(waitUntil([&] { return shownCount() == QStringLiteral("1"); })) << c.name;
        EXPECT_EQ(c.heights().measured(), measured) << c.name;

        // The object is the second row's share, as the list itself holds it.
        center.postNotification(ShareNotices::kRefreshShareListFromDetail,
                                QVariant::fromValue(c.rows().last()));
        // Checked without waiting: the row is gone by the time the post returns, and its height
        // with it, so heights and rows stay in step.
        EXPECT_EQ(streamIds(c.rows()), QList<QString>{"1"}) << c.name;
        EXPECT_EQ(c.heights().size(), 1) << c.name;
    }
}

TEST_F(SearchResultsTest, TagListsAskByPageType)
{
    const QString fuzzy = rest("mobile/blog/fuzzyBlogs");
    server->on("POST", sharePath, Reply::json(shares({1})));
    server->on("POST", fuzzy, Reply::json(shares({1})));
    // Pages count from 1, and the size is sent as a string.
    const QJsonObject page1{{"pageNumber", 1}, {"pageSize", "10"}};
    // The page type picks the path and the field; the tag only supplies the value. The first case
    // shows this best: its page type is "categoryBlog", but what it sends is the tag's "vote".
    const struct
    {
        const char *pageType;
        const char *searchType;
        QString path;
        QJsonObject body;
    } cases[] = {
        {"categoryBlog", "vote", sharePath, QJsonObject{{"type", "vote"}, {"pageInfo", page1}}},
        {"essence", "essence", fuzzy, QJsonObject{{"tagIdList", QJsonArray{"5"}}, {"pageInfo", page1}}},
        {"hotTag", "hotTag", fuzzy, QJsonObject{{"tagIdList", QJsonArray{"5"}}, {"pageInfo", page1}}},
        {"hotSearch", "hotSearch", fuzzy, QJsonObject{{"queryName", "春节"}, {"pageInfo", page1}}},
    };
    for (const auto &c : cases) {
        // Starts each case with an empty log, since one request is expected and the first one is
        // read.
        server->clearRequests();
        auto t = std::make_shared<TagVo>();
        t->strID = QStringLiteral("5");
        t->strTagName = QStringLiteral("春节");
        t->strSearchType = QString::fromLatin1(c.searchType);
        // Deletes the former list with its navigation before tagList() overwrites the pointer.
        delete navigation.data();
        SearchShareViewController *list = tagList(QString::fromLatin1(c.pageType), t);
        ASSERT_TRUE(waitUntil([&] { return list->aryShare().size() == 1; })) << c.pageType;
        ASSERT_EQ(server->requests().size(), 1) << c.pageType;
        EXPECT_EQ(server->requests().first().path, c.path) << c.pageType;
        const QJsonObject body = bodyOf(server->requests().first());
        EXPECT_EQ(body, c.body) << c.pageType << " " << QJsonDocument(body).toJson().constData();
        // The title is the tag's name for all four page types, though only "hotSearch" sends that
        // name.
        EXPECT_EQ(list->title(), QStringLiteral("春节"));
    }
}

TEST_F(SearchResultsTest, FollowChangesTheRowOnlyAfterTheServerAgrees)
{
    const QString follow = rest("mobile/relation/addRelation/5");
    // The first tap meets the 500 and the second the success, so the order of the replies is the
    // order of the test.
    server->on("GET", follow, QList<Reply>{Reply::json(QJsonObject{}, 500), Reply::json(QJsonObject{})});
    auto user = std::make_shared<UserVo>();
    user->strUserID = QStringLiteral("5");
    auto *owner = new ViewController;
    navigation = new CommonNavigationController(owner);
    auto *cell = new FollowUserCell(owner);
    cell->parentController = owner;
    cell->setEntity(user);
    // The skin's picture: its ground is a skin colour the registry alone
    // cannot resolve.
    const auto shows = [cell](const char *name) {
        // Compared as images, because pixmaps have no comparison of their own.
        return cell->btnAttention->image().toImage() ==
               SkinManage::imageNamed(QString::fromLatin1(name)).toImage();
    };
    EXPECT_TRUE(shows("user_not_attention"));

    cell->attentionAction();
    // The alert shows that the failure has been handled. Checked any earlier, the unchanged row
    // would prove nothing, as the reply might still be on its way.
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_FALSE(user->bAttentioned);
    EXPECT_TRUE(shows("user_not_attention"));
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);

    cell->attentionAction();
    WAIT_FOR(user->bAttentioned);
    // The failed try does not block the button: the second tap sent a request of its own.
    EXPECT_EQ(server->countOf(follow), 2);
    EXPECT_TRUE(shows("user_attentioned"));

    // The logged-in user's own row has no button.
    auto self = std::make_shared<UserVo>();
    self->strUserID = Common::getCurrentUserVo()->strUserID;
    // The same cell is given another user, so the button shown for the first has to be hidden now.
    cell->setEntity(self);
    // isHidden() reads the button's own state. isVisible() would be false anyway for a cell that
    // is not on a shown screen.
    EXPECT_TRUE(cell->btnAttention->isHidden());
}

} // namespace
