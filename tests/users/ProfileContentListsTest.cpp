/*
 * Tests the lists below the profile header: shares, praised shares and collected shares, which
 * take turns in one table. Picking a segment on the band asks the server for a list's first page,
 * and loadMore for the next; the model keeps a list's rows and page number while another is shown.
 * waitForRequests comes between an action and its checks, as answers arrive later, and it also
 * proves that no extra request was sent. The tests compare the request bodies, the model and the
 * table.
 */
#include "users/profile/ProfileContentLists.h"
#include "ProfileScreenTest.h"
#include "core/model/BlogVo.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "ui/lists/PagedList.h"
#include "ui/views/TableNoDataView.h"
#include "users/profile/ProfileSectionBand.h"
#include "users/profile/UserProfileModel.h"

using namespace kerav;
using namespace kerav::test;

namespace {

const QString kPraise = QStringLiteral("/kvr/mobile/3.0/home/mention/list");
const QString kCollectionList = QStringLiteral("/kvr/mobile/3.0/home/store/list");
const QString kShares = QStringLiteral("/kvr/mobile/blog/blogs");

class ProfileContentListsTest : public ProfileScreenTest
{
protected:
    // Picks a segment on the band, as a tap does.
    static void choose(UserProfileViewController *page, int index)
    {
        ASSERT_NE(page->sectionBand(), nullptr);
        page->sectionBand()->segmentButton(index)->click();
        drainEvents();
    }
    // Waits for the nth request to the path and its answer.
    bool waitForRequests(const QString &path, int n)
    {
        // At least n is waited for, but exactly n is demanded once events have run, so a request
        // too many fails. With n = 0 the count is met at once and only a pending load delays it.
        const bool ok = waitUntil([&] { return server->countOf(path) >= n && !pending(); });
        drainEvents();
        return ok && server->countOf(path) == n;
    }
    bool pending() const { return m_page && m_page->contentLists()->pendingLoads() > 0; }
    UserProfileViewController *openPage(const QString &id, const QJsonObject &reply)
    {
        m_page = open(id, reply);
        return m_page;
    }
    // Turns null when the page is destroyed, so pending() then answers false and does not touch a
    // dead page.
    QPointer<UserProfileViewController> m_page;
    static qint64 pageNumberOf(const FakeServer::Request &request)
    {
        // A number or a numeric string both come through the variant; a missing field gives 0.
        return request.json.toObject()
            .value("pageInfo")
            .toObject()
            .value("pageNumber")
            .toVariant()
            .toLongLong();
    }
};

} // namespace

TEST_F(ProfileContentListsTest, SharesPageByTheLastShareHeld)
{
    // Answers are used in order, one per request: shares 100 to 107 with more to come, then 108
    // and 109 as the last page.
    server->on("POST", kShares,
               QList<Reply>{Reply::json(sharePage(100, 8, false)), Reply::json(sharePage(108, 2, true))});
    UserProfileViewController *page = openPage("2002", profile("2002"));
    UserProfileModel *model = page->model();
    ASSERT_TRUE(waitForRequests(kShares, 1));
    // The whole body is compared, so a first request that carried an id would fail.
    EXPECT_EQ(server->requestsTo(kShares)[0].json.toObject(), (QJsonObject{{"createBy", "2002"}}));
    EXPECT_EQ(model->list(ProfileListTypeShares)->count(), 8);
    EXPECT_FALSE(page->findChild<TableView *>("profileList")->hasNoMoreData());

    page->contentLists()->loadMore();
    ASSERT_TRUE(waitForRequests(kShares, 2));
    // The id is that of the last share held: 8 shares from 100 end at 107.
    EXPECT_EQ(server->requestsTo(kShares)[1].json.toObject(),
              (QJsonObject{{"id", "107"}, {"createBy", "2002"}}));
    EXPECT_EQ(model->list(ProfileListTypeShares)->count(), 10);
    EXPECT_TRUE(model->list(ProfileListTypeShares)->isLastPage());
    EXPECT_TRUE(page->findChild<TableView *>("profileList")->hasNoMoreData());
    EXPECT_EQ(page->findChild<TableView *>("profileList")->numberOfRows(0), 10);
}

TEST_F(ProfileContentListsTest, PraisedSharesPageByNumberAndAFailureAsksTheSamePageAgain)
{
    // The third answer fails and the fourth serves the repeated attempt, so three pages take four
    // requests.
    server->on("POST", kPraise,
               QList<Reply>{Reply::json(sharePage(200, 3, false)), Reply::json(sharePage(203, 3, false)),
                            Reply::json(QJsonObject{{"msg", "网络繁忙"}}, 500),
                            Reply::json(sharePage(206, 3, true))});
    UserProfileViewController *page = openPage("2002", profile("2002"));
    UserProfileModel *model = page->model();
    choose(page, ProfileListTypePraised);
    ASSERT_TRUE(waitForRequests(kPraise, 1));
    EXPECT_EQ(model->list(ProfileListTypePraised)->pageNumber(), 1);
    page->contentLists()->loadMore();
    ASSERT_TRUE(waitForRequests(kPraise, 2));
    page->contentLists()->loadMore();
    ASSERT_TRUE(waitForRequests(kPraise, 3));
    EXPECT_EQ(alertMessages().size(), 1);
    closeAlerts();
    // The page number moves on only with a page that arrived, so the next loadMore asks for 3
    // again; the 6 rows held are kept.
    EXPECT_EQ(model->list(ProfileListTypePraised)->pageNumber(), 2);
    EXPECT_EQ(model->list(ProfileListTypePraised)->count(), 6);
    page->contentLists()->loadMore();
    ASSERT_TRUE(waitForRequests(kPraise, 4));
    EXPECT_EQ(model->list(ProfileListTypePraised)->pageNumber(), 3);
    EXPECT_TRUE(model->list(ProfileListTypePraised)->isLastPage());

    QList<qint64> pages;
    for (const auto &request : server->requestsTo(kPraise))
        pages << pageNumberOf(request);
    EXPECT_EQ(pages, (QList<qint64>{1, 2, 3, 3}));
    EXPECT_EQ(server->requestsTo(kPraise)[0].json.toObject().value("userId"), "2002");

    // Back on the shares: their rows are kept, nothing is asked again.
    choose(page, ProfileListTypeShares);
    EXPECT_EQ(server->countOf(kShares), 1);
    EXPECT_EQ(page->findChild<TableView *>("profileList")->numberOfRows(0), 8);
}

TEST_F(ProfileContentListsTest, AListChosenAgainBeforeItsPageArrivesAsksOnce)
{
    server->on("POST", kShares, Reply::json(sharePage(100, 8, false)));
    server->on("POST", kPraise, Reply::json(sharePage(200, 3, false)));
    UserProfileViewController *page = openPage("2002", profile("2002"));
    UserProfileModel *model = page->model();
    ASSERT_TRUE(waitForRequests(kShares, 1));
    // Praised, shares and praised again, quicker than the first page comes.
    for (int index : {ProfileListTypePraised, ProfileListTypeShares, ProfileListTypePraised}) {
        ASSERT_NE(page->sectionBand(), nullptr);
        // Clicked directly and not through choose(), whose drainEvents could let the first answer
        // in between the clicks.
        page->sectionBand()->segmentButton(index)->click();
    }
    ASSERT_TRUE(waitForRequests(kPraise, 1));
    EXPECT_EQ(model->list(ProfileListTypePraised)->count(), 3);
    EXPECT_EQ(model->list(ProfileListTypePraised)->pageNumber(), 1);
    EXPECT_EQ(page->findChild<TableView *>("profileList")->numberOfRows(0), 3);
}

TEST_F(ProfileContentListsTest, EmptyAndHiddenListsSayWhy)
{
    struct Case
    {
        const char *name;
        QString id;
        bool viewStore;
        int segment;
        QJsonObject reply;
        QString tip;
        bool requested;
        bool footer;
    };
    const QJsonObject empty = sharePage(0, 0, true);
    // The flag viewStore hides the collection from others only: the own profile has it false and
    // still asks. Neither collection case has a load-more footer, and the hidden one sends no
    // request.
    const QList<Case> cases = {
        {"no shares", "2002", true, ProfileListTypeShares, empty, "还没有发表分享", true, true},
        {"nothing praised", "2002", true, ProfileListTypePraised, empty, "还没有赞过分享", true, true},
        {"own empty collection", "1001", false, ProfileListTypeCollected, empty, "还没有收藏分享", true,
         false},
        {"a hidden collection", "2002", false, ProfileListTypeCollected, empty, "收藏夹未被公开", false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Requests add up on the server, so they are cleared for each case's count to start at 0.
        server->clearRequests();
        // All three paths answer, because opening the page loads the shares whatever the case
        // picks afterwards.
        for (const QString &path : {kShares, kPraise, kCollectionList})
            server->on("POST", path, Reply::json(c.reply));
        UserProfileViewController *page = openPage(c.id, profile(c.id, false, c.viewStore));
        if (c.segment != ProfileListTypeShares)
            choose(page, c.segment);
        const QString path = c.segment == 0 ? kShares : c.segment == 1 ? kPraise : kCollectionList;
        ASSERT_TRUE(waitForRequests(path, c.requested ? 1 : 0));
        ProfileSectionBand *band = page->sectionBand();
        ASSERT_NE(band, nullptr);
        EXPECT_TRUE(band->emptyView()->isVisibleTo(band));
        EXPECT_EQ(page->contentLists()->emptyTip(), c.tip);
        // The empty view is part of the band, so the section header has one height, whatever the
        // reason for the emptiness.
        EXPECT_EQ(page->heightForHeader(page->findChild<TableView *>("profileList"), 0), 351.5);
        EXPECT_EQ(page->findChild<TableView *>("profileList")->isLoadMoreEnabled(), c.footer);
        EXPECT_TRUE(page->findChild<TableView *>("profileList")->hasNoMoreData());
        // A hidden collection's row has no height; an empty one only its margins.
        if (c.segment == ProfileListTypeCollected) {
            EXPECT_LE(page->heightForRow(page->findChild<TableView *>("profileList"), IndexPath{0, 0}),
                      c.requested ? 20 : 0);
        }
        // Going back to the shares puts the footer back.
        choose(page, c.segment == ProfileListTypeShares ? ProfileListTypePraised : ProfileListTypeShares);
        EXPECT_TRUE(page->findChild<TableView *>("profileList")->isLoadMoreEnabled());
        // The page that choice asked for is answered before the next case
        // counts its requests: the server may read it late on a loaded machine.
        EXPECT_TRUE(waitUntil([&] { return !pending(); }));
        // The page goes before the next case, which opens its own.
        navigation()->setViewControllers({}, false);
        drainEvents();
    }
}

TEST_F(ProfileContentListsTest, EachListComesBackWhereItWasLeft)
{
    server->on("POST", kShares, Reply::json(sharePage(100, 12, false)));
    server->on("POST", kPraise, Reply::json(sharePage(300, 12, false)));
    UserProfileViewController *page = openPage("2002", profile("2002"));
    TableView *table = page->findChild<TableView *>("profileList");
    // The 12 shares must have been laid out first, or an offset of 500 could lie beyond the
    // table's end.
    WAIT_FOR(table->maximumOffset() > 600);
    // Offsets are set and read in the page's terms; the table's own are converted by tableOffset
    // and pageOffset, each undoing the other.
    auto offset = [&] { return ProfileContentLists::pageOffset(table->contentOffset()); };

    table->setContentOffset(ProfileContentLists::tableOffset(500));
    choose(page, ProfileListTypePraised);
    ASSERT_TRUE(waitForRequests(kPraise, 1));
    // The praised list had no offset yet: it opens with the band pinned.
    EXPECT_EQ(offset(), 211);
    table->setContentOffset(ProfileContentLists::tableOffset(400));
    choose(page, ProfileListTypeShares);
    EXPECT_EQ(offset(), 500);
    choose(page, ProfileListTypePraised);
    EXPECT_EQ(offset(), 400);

    // With the header in sight the offset stays as it is.
    table->setContentOffset(ProfileContentLists::tableOffset(100));
    choose(page, ProfileListTypeShares);
    EXPECT_EQ(offset(), 100);
}
