// The search results' models without their screens: which call a list
// takes, and that the rows held belong to the keyword.
#include "support/NetTest.h"

#include "SearchFixtures.h"

#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "core/model/UserVo.h"
#include "share/search/SearchContentModel.h"
#include "share/search/SearchShareModel.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Checks the models behind the search results against a fake server, by the requests they send and
// the rows they hold. One model lists shares for a tag and picks its call by page type; the other
// serves a keyword and holds either shares or users, depending on a flag given at construction.
// The tests ask the keyword model whether a text needs a search and then start the load on its
// list themselves. Every test gets the same replies, set after the login.
const QString kShares = QStringLiteral("mobile/3.0/home/list");
const QString kFuzzy = QStringLiteral("mobile/blog/fuzzyBlogs");
const QString kUsers = QStringLiteral("mobile/webUser/userLists");

// Shares 1 to 3; 2 is author 8's, the others author 7's.
QJsonObject threeShares()
{
    QJsonArray content;
    for (int id = 1; id <= 3; ++id)
        content.append(QJsonObject{{"id", id}, {"type", "blog"}, {"createBy", id == 2 ? "8" : "7"}});
    return QJsonObject{{"content", content}, {"lastPage", false}};
}

class SearchModelsTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn(QStringLiteral("zhangwei"), QStringLiteral("pw"));
        server->on("POST", rest(kShares), Reply::json(threeShares()));
        server->on("POST", rest(kFuzzy), Reply::json(threeShares()));
        server->on("POST", rest(kUsers), Reply::json(users({5, 6})));
    }
    void loadFirstPage(PagedList *list)
    {
        // The spy is made before refresh() so that the signal cannot slip past it.
        QSignalSpy loaded(list, &PagedList::pageLoaded);
        list->refresh();
        WAIT_FOR(loaded.count() == 1);
    }
    QJsonObject lastBody(const QString &path) const
    {
        // last() needs a non-empty list, so call this only after a request has gone to that path.
        return QJsonDocument::fromJson(server->requestsTo(rest(path)).last().body).object();
    }
};

} // namespace

TEST_F(SearchModelsTest, ATagListAsksByItsPageType)
{
    // ID, name and search type all differ, so the value sent shows which of them the list used.
    auto tag = std::make_shared<TagVo>();
    tag->strID = QStringLiteral("5");
    tag->strTagName = QStringLiteral("春节");
    tag->strSearchType = QStringLiteral("qa");
    const struct
    {
        const char *pageType;
        QString path;
        const char *key;
        QJsonValue sent;
    } cases[] = {
        {"categoryBlog", kShares, "type", "qa"},
        {"hotSearch", kFuzzy, "queryName", "春节"},
        {"hotTag", kFuzzy, "tagIdList", QJsonArray{"5"}},
        {"essence", kFuzzy, "tagIdList", QJsonArray{"5"}},
    };
    for (const auto &c : cases) {
        // The log is emptied for each case, because the checks count on exactly one request and
        // read the first.
        server->clearRequests();
        SearchShareModel model(QString::fromLatin1(c.pageType), tag);
        loadFirstPage(model.list());
        ASSERT_EQ(server->requests().size(), 1) << c.pageType;
        EXPECT_EQ(server->requests().first().path, rest(c.path)) << c.pageType;
        EXPECT_EQ(lastBody(c.path).value(QLatin1String(c.key)), c.sent) << c.pageType;
        // Shielding author 7 leaves author 8's share only.
        EXPECT_EQ(model.removeAuthor(model.shares().first()), 2);
        // Shares 1 and 3 are author 7's, so two rows go and share 2 stays.
        ASSERT_EQ(model.shares().size(), 1);
        EXPECT_EQ(model.shares().first()->streamId, "2");
    }
    // Without a tag the list still asks (for an empty tag).
    SearchShareModel bare(QStringLiteral("hotTag"), nullptr);
    loadFirstPage(bare.list());
}

TEST_F(SearchModelsTest, TheRowsHeldBelongToTheKeyword)
{
    SearchContentModel model(false);
    // A null keyword means that nothing has been searched yet, which is not the same as an empty
    // one.
    EXPECT_TRUE(model.keyword().isNull());
    // An empty keyword is a keyword: it is searched once.
    EXPECT_TRUE(model.takeKeyword(QStringLiteral("")));
    EXPECT_FALSE(model.takeKeyword(QStringLiteral("")));

    EXPECT_TRUE(model.takeKeyword(QStringLiteral("春")));
    // takeKeyword() answers true when rows have to be loaded; the load itself is started here.
    loadFirstPage(model.list());
    EXPECT_EQ(lastBody(kShares).value("queryName"), "春");
    EXPECT_EQ(model.shares().size(), 3);
    EXPECT_TRUE(model.users().isEmpty());

    // The same keyword keeps its rows; another drops them at once.
    EXPECT_FALSE(model.takeKeyword(QStringLiteral("春")));
    EXPECT_EQ(model.shares().size(), 3);
    EXPECT_TRUE(model.takeKeyword(QStringLiteral("节")));
    // The rows go before any reply for the new keyword, so the old ones never stand under it.
    EXPECT_TRUE(model.shares().isEmpty());

    // Cleared, the last keyword is searched again.
    loadFirstPage(model.list());
    model.clear();
    EXPECT_TRUE(model.shares().isEmpty());
    EXPECT_TRUE(model.keyword().isNull());
    // clear() forgets the keyword along with the rows. Had it stayed, the same text would count as
    // already searched and the list would remain empty.
    EXPECT_TRUE(model.takeKeyword(QStringLiteral("节")));
}

TEST_F(SearchModelsTest, TheUserTabAsksForUsersAndShieldsNothing)
{
    SearchContentModel model(true);
    ASSERT_TRUE(model.takeKeyword(QStringLiteral("用户")));
    loadFirstPage(model.list());
    EXPECT_EQ(server->countOf(rest(kShares)), 0);
    EXPECT_EQ(lastBody(kUsers).value("userName"), "用户");
    ASSERT_EQ(model.users().size(), 2);
    EXPECT_TRUE(model.shares().isEmpty());
    // The author's ID equals that of the first user listed, and still no row goes: shielding works
    // on shares, not on users.
    auto share = std::make_shared<BlogVo>();
    share->strCreateBy = QStringLiteral("5");
    EXPECT_EQ(model.removeAuthor(share), 0);
    EXPECT_EQ(model.users().size(), 2);
}
