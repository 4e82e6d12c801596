// The share home's models without their screens: which list each page asks
// for, what takes rows out, and the day's sign-in.
#include "support/NetTest.h"

#include "core/CommonSession.h"
#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "share/feed/CollectionShareModel.h"
#include "share/feed/ShareHomeModel.h"
#include "share/feed/ShareListModel.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Shares 1 to 4; 2 and 4 are author 8's.
QJsonObject fourShares()
{
    QJsonArray content;
    for (int id = 1; id <= 4; ++id)
        content.append(QJsonObject{{"id", id}, {"type", "blog"}, {"createBy", id % 2 ? "7" : "8"}});
    return QJsonObject{{"content", content}, {"lastPage", false}};
}

QStringList idsOf(const QList<std::shared_ptr<BlogVo>> &blogs)
{
    QStringList ids;
    for (const auto &blog : blogs)
        ids << blog->streamId;
    return ids;
}

class ShareFeedModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn(QStringLiteral("zhangwei"), QStringLiteral("pw"));
    }
    // Page 1 of the list, once it has come.
    void loadFirstPage(PagedList *list)
    {
        QSignalSpy loaded(list, &PagedList::pageLoaded);
        list->refresh();
        WAIT_FOR(loaded.count() == 1);
    }
};

} // namespace

TEST_F(ShareFeedModelTest, EachFeedAsksItsOwnListAndDropsRows)
{
    const QString all = rest("mobile/3.0/home/list");
    const QString followed = rest("mobile/3.0/home/attention/list");
    const struct
    {
        bool followedOnly;
        QString asked;
        QString notAsked;
        bool topShares;
    } cases[] = {{false, all, followed, true}, {true, followed, all, false}};
    for (const auto &c : cases) {
        server->clearRequests();
        server->on("POST", all, Reply::json(fourShares()));
        server->on("POST", followed, Reply::json(fourShares()));
        ShareListModel model(c.followedOnly);
        EXPECT_EQ(model.showsTopShares(), c.topShares);
        EXPECT_EQ(model.refreshesOnPublish(), c.topShares);
        loadFirstPage(model.list());
        EXPECT_EQ(server->countOf(c.asked), 1) << c.followedOnly;
        EXPECT_EQ(server->countOf(c.notAsked), 0) << c.followedOnly;

        // Shielding author 8 takes both their shares out.
        EXPECT_EQ(model.removeAuthor(model.shares().at(1)), 2);
        EXPECT_EQ(idsOf(model.shares()), (QStringList{"1", "3"}));
        // A deleted share leaves by identity: a copy of it is not it.
        auto copy = std::make_shared<BlogVo>(*model.shares().first());
        EXPECT_FALSE(model.removeShare(copy));
        EXPECT_FALSE(model.removeShare(nullptr));
        EXPECT_EQ(model.removeAuthor(nullptr), 0);
        EXPECT_TRUE(model.removeShare(model.shares().first()));
        EXPECT_EQ(idsOf(model.shares()), QStringList{"3"});
    }
}

TEST_F(ShareFeedModelTest, CollectedPostsAreTheCurrentUsersAndLeaveWhenUncollected)
{
    const QString path = rest("mobile/3.0/home/store/list");
    server->on("POST", path, Reply::json(fourShares()));
    CollectionShareModel model;
    loadFirstPage(model.list());
    const auto asked = server->requestsTo(path);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(QJsonDocument::fromJson(asked.first().body).object().value("userId").toString(), "1234");
    EXPECT_EQ(idsOf(model.shares()), (QStringList{"1", "2", "3", "4"}));

    EXPECT_FALSE(model.removeShare(std::make_shared<BlogVo>(*model.shares().at(1))));
    EXPECT_TRUE(model.removeShare(model.shares().at(1)));
    EXPECT_EQ(idsOf(model.shares()), (QStringList{"1", "3", "4"}));
}

TEST_F(ShareFeedModelTest, SignInOnceADay)
{
    const QString path = rest("mobile/webUser/sign");
    server->on("GET", path,
               QList<Reply>{Reply::json(QJsonObject{{"msg", "x"}}, 500),
                            Reply::json(QJsonObject{{"lastIntegral", 5}, {"currentIntegral", 105}})});
    Common::getCurrentUserVo()->fIntegrationCount = 100;
    ShareHomeModel model;
    QSignalSpy busy(&model, &ShareHomeModel::busyChanged);
    QSignalSpy tips(&model, &ShareHomeModel::tipRequested);
    QSignalSpy signedIn(&model, &ShareHomeModel::signedIn);
    EXPECT_FALSE(model.signedInToday());

    // A failure is told and leaves the day open; a tap meanwhile sends
    // nothing more.
    model.signIn();
    EXPECT_TRUE(model.isBusy());
    model.signIn();
    WAIT_FOR(busy.count() == 2);
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(signedIn.count(), 0);
    EXPECT_FALSE(model.signedInToday());
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(path), 1);

    // A success keeps the day's flag and the new total on the user.
    model.signIn();
    WAIT_FOR(signedIn.count() == 1);
    EXPECT_EQ(signedIn.first(), (QVariantList{5.0, 105.0}));
    EXPECT_TRUE(model.signedInToday());
    EXPECT_TRUE(Common::getCurrentUserVo()->bDaySign);
    EXPECT_EQ(Common::getCurrentUserVo()->fIntegrationCount, 105);
    EXPECT_FALSE(model.isBusy());

    // Signed in: nothing is sent, also by another home of this login.
    model.signIn();
    ShareHomeModel().signIn();
    WAIT_FOR(nothingInFlight());
    EXPECT_EQ(server->countOf(path), 2);
}
