// The profile's decisions without a window: its record, whose page it is,
// the follow toggle and when the page waits.
#include "support/NetTest.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "people/GroupAndUserDao.h"
#include "ui/lists/PagedList.h"
#include "users/profile/UserProfileModel.h"

#include <QJsonArray>

#include <QJsonObject>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Ids have to be digits, since toLongLong() turns other text into 0. The follow flag goes over the
// wire as 1 or 0, not as a JSON boolean.
QJsonObject record(const QString &id, bool follows)
{
    return QJsonObject{
        {"userInfo",
         QJsonObject{{"id", id.toLongLong()}, {"userName", "用户" + id}, {"isFollow", follows ? 1 : 0}}}};
}

// The ids run on from firstId without gaps: modelSharePage(100, 8, false) holds 100 to 107, so a
// second page that continues it starts at 108.
QJsonObject modelSharePage(int firstId, int count, bool lastPage)
{
    QJsonArray content;
    for (int i = 0; i < count; ++i)
        content.append(QJsonObject{{"id", firstId + i}, {"type", "blog"}});
    return QJsonObject{{"content", content}, {"lastPage", lastPage}};
}

// Going through QVariant reads the number whether it was sent as a JSON number or as a string. A
// missing key gives 0, which matches no expected page.
qint64 pageNumberOf(const FakeServer::Request &request)
{
    return request.json.toObject().value("pageInfo").toObject().value("pageNumber").toVariant().toLongLong();
}

const QString kPraise = QStringLiteral("/kvr/mobile/3.0/home/mention/list");
const QString kCollection = QStringLiteral("/kvr/mobile/3.0/home/store/list");
const QString kShares = QStringLiteral("/kvr/mobile/blog/blogs");

// Signs in user 1001 for each test, so "1001" stands for one's own profile and "2002" for somebody
// else's.
class UserProfileModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        // Emptied before and after a test, because the follow test takes a missing row in this
        // store as proof that the user is not followed.
        GroupAndUserDao().clearAllBufferDBData();
        me = std::make_shared<UserVo>();
        me->strUserID = QStringLiteral("1001");
        Common::setCurrentUserVo(me);
    }
    void TearDown() override
    {
        GroupAndUserDao().clearAllBufferDBData();
        NetTest::TearDown();
    }

    // A model whose record for id has been loaded.
    std::unique_ptr<UserProfileModel> loaded(const QString &id, bool follows = false)
    {
        // The reply and the spy are both in place before load(), so neither the request nor the
        // signal can slip past.
        server->on("GET", rest("mobile/webUser/userDetail/" + id), Reply::json(record(id, follows)));
        auto model = std::make_unique<UserProfileModel>(id);
        QSignalSpy changed(model.get(), &UserProfileModel::userChanged);
        model->load();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the model.
        EXPECT_TRUE(waitUntil([&] { return changed.size() == 1; }));
        return model;
    }

    // Kept as a member so tests can compare pointers: the question is whether the current user is
    // this very object, not one with the same id.
    std::shared_ptr<UserVo> me;
};

} // namespace

TEST_F(UserProfileModelTest, OnlyOnesOwnLoadedRecordBecomesTheCurrentUser)
{
    struct Case
    {
        const char *name;
        QString id;
        bool own;
    };
    for (const Case &c : {Case{"own", "1001", true}, Case{"another user's", "2002", false}}) {
        SCOPED_TRACE(c.name);
        // Loading one's own profile replaces the current user with the model's record, so the
        // second round would fail its comparison with me unless it were put back here.
        Common::setCurrentUserVo(me);
        // This model is never loaded. It shows that isOwnProfile() is answered from the id alone,
        // while user() stays null until a record arrives.
        UserProfileModel opened(c.id);
        EXPECT_EQ(opened.isOwnProfile(), c.own);
        EXPECT_EQ(opened.user(), nullptr);

        auto model = loaded(c.id);
        ASSERT_NE(model->user(), nullptr);
        EXPECT_EQ(model->user()->strUserName, "用户" + c.id);
        EXPECT_EQ(model->isOwnProfile(), c.own);
        EXPECT_EQ(Common::getCurrentUserVo() == model->user(), c.own);
        EXPECT_EQ(Common::getCurrentUserVo() == me, !c.own);
    }
    // Without a signed-in user no id is one's own, not even an empty one.
    Common::resetSession();
    EXPECT_FALSE(UserProfileModel::isOwnUserID(QString()));
    EXPECT_FALSE(UserProfileModel::isOwnUserID("1001"));
}

TEST_F(UserProfileModelTest, AFailedLoadTipsAndKeepsNoRecord)
{
    server->on("GET", rest("mobile/webUser/userDetail/2002"),
               Reply::json(QJsonObject{{"msg", "用户不存在"}}, 500));
    UserProfileModel model("2002");
    QSignalSpy busy(&model, &UserProfileModel::busyChanged);
    QSignalSpy failed(&model, &UserProfileModel::tipRequested);
    QSignalSpy changed(&model, &UserProfileModel::userChanged);
    model.load();
    // Checked before any event is handled, so load() itself has to raise the busy flag and not
    // leave that to a later callback.
    EXPECT_TRUE(model.isBusy());
    WAIT_FOR(failed.size() == 1);
    EXPECT_FALSE(failed.at(0).at(0).toString().isEmpty());
    EXPECT_FALSE(model.isBusy());
    // Once when the load starts and once when it fails.
    EXPECT_EQ(busy.size(), 2);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(model.user(), nullptr);
}

TEST_F(UserProfileModelTest, FollowTogglesOnlyOnSuccessAndPatchesTheStore)
{
    auto model = loaded("2002");
    const QString add = rest("mobile/relation/addRelation/2002");
    const QString cancel = rest("mobile/relation/cancelRelation/2002");
    // The two replies are served in order: the first follow gets the 500 and the second one
    // succeeds.
    server->on("GET", add,
               QList<Reply>{Reply::json(QJsonObject{{"msg", "关注失败"}}, 500), Reply::json(QJsonObject{})});
    server->on("GET", cancel, Reply::json(QJsonObject{}));
    QSignalSpy followed(model.get(), &UserProfileModel::followChanged);
    QSignalSpy failed(model.get(), &UserProfileModel::tipRequested);

    struct Step
    {
        const char *name;
        QString path;
        bool fails;
        bool followsAfter;
    };
    // The order matters, as each step starts from the state the one before left. The failed follow
    // leaves the user unfollowed, so the next toggle asks the add path again; after that success
    // the toggle turns to cancel.
    const QList<Step> steps = {
        {"a failed follow changes nothing", add, true, false},
        {"follow", add, false, true},
        {"unfollow", cancel, false, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        followed.clear();
        failed.clear();
        // Counts add up over the steps. The add path goes from 0 to 1 and then from 1 to 2, so the
        // check has to be relative.
        const int before = server->countOf(step.path);
        model->toggleFollow();
        // If busy were not raised by the time toggleFollow() returns, this wait would end at once
        // and the request count below would still be the old one.
        WAIT_FOR(!model->isBusy());
        EXPECT_EQ(server->countOf(step.path), before + 1);
        EXPECT_EQ(failed.size(), step.fails ? 1 : 0);
        EXPECT_EQ(followed.size(), step.fails ? 0 : 1);
        EXPECT_EQ(model->isFollowed(), step.followsAfter);
        // The store has a row for the user just as long as the follow lasts: written on success,
        // gone after the unfollow.
        EXPECT_EQ(GroupAndUserDao().getUserInfoByUserID("2002") != nullptr, step.followsAfter);
    }
}

TEST_F(UserProfileModelTest, NothingIsFollowedBeforeTheRecordArrives)
{
    UserProfileModel model("2002");
    QSignalSpy busy(&model, &UserProfileModel::busyChanged);
    model.toggleFollow();
    // Lets a request that was merely queued reach the server, so that the empty list below means
    // something.
    drainEvents();
    EXPECT_EQ(busy.size(), 0);
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(UserProfileModelTest, SharesPageByTheLastShareHeld)
{
    server->on(
        "POST", kShares,
        QList<Reply>{Reply::json(modelSharePage(100, 8, false)), Reply::json(modelSharePage(108, 2, true))});
    UserProfileModel model("2002");
    PagedList *shares = model.list(ProfileListTypeShares);
    model.loadMore(ProfileListTypeShares);
    // A second ask while the page is on its way would bring the same page.
    model.loadMore(ProfileListTypeShares);
    WAIT_FOR(model.pendingLoads() == 0 && shares->count() == 8);
    EXPECT_FALSE(model.isCompleted(ProfileListTypeShares));
    model.loadMore(ProfileListTypeShares);
    WAIT_FOR(model.pendingLoads() == 0 && shares->count() == 10);
    EXPECT_TRUE(model.isCompleted(ProfileListTypeShares));

    const auto requests = server->requestsTo(kShares);
    // Three calls to loadMore() make two requests. The ASSERT guards the indexing below.
    ASSERT_EQ(requests.size(), 2);
    // The first body has no id key at all. The second carries the last share held, 100 + 8 - 1 =
    // 107, written as a string.
    EXPECT_EQ(requests[0].json.toObject(), (QJsonObject{{"createBy", "2002"}}));
    EXPECT_EQ(requests[1].json.toObject(), (QJsonObject{{"id", "107"}, {"createBy", "2002"}}));
}

TEST_F(UserProfileModelTest, NumberedListsAskAFailedPageAgain)
{
    struct Case
    {
        const char *name;
        qint64 type;
        QString path;
        // The body key that carries the user's id, or null where the test does not check one.
        const char *userKey;
    };
    const QList<Case> cases = {
        {"praised", ProfileListTypePraised, kPraise, "userId"},
        {"collected", ProfileListTypeCollected, kCollection, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        // Both pages fail once before they arrive, so a page number that moved on after a failure
        // would show up as a skipped page.
        server->on("POST", c.path,
                   QList<Reply>{Reply::json(QJsonObject{{"msg", "网络繁忙"}}, 500),
                                Reply::json(modelSharePage(200, 3, false)),
                                Reply::json(QJsonObject{{"msg", "网络繁忙"}}, 500),
                                Reply::json(modelSharePage(203, 3, true))});
        // One's own collection shows, so it pages.
        auto model = loaded("1001");
        PagedList *list = model->list(c.type);
        QSignalSpy failed(list, &PagedList::pageFailed);
        // The four rounds go: page 1 fails, page 1 brings 3 rows, page 2 fails, page 2 brings 3
        // more. Waiting inside the loop matters, since an ask made while a load is pending may be
        // dropped.
        for (int i = 0; i < 4; ++i) {
            model->loadMore(c.type);
            WAIT_FOR(model->pendingLoads() == 0);
        }
        EXPECT_EQ(failed.size(), 2);
        EXPECT_EQ(list->count(), 6);
        // Four asks but two pages: the number counts pages received, not attempts.
        EXPECT_EQ(list->pageNumber(), 2);
        EXPECT_TRUE(model->isCompleted(c.type));
        QList<qint64> pages;
        for (const auto &request : server->requestsTo(c.path))
            pages << pageNumberOf(request);
        EXPECT_EQ(pages, (QList<qint64>{1, 1, 2, 2}));
        if (c.userKey)
            EXPECT_EQ(server->requestsTo(c.path)[0].json.toObject().value(c.userKey), "1001");
    }
}

TEST_F(UserProfileModelTest, AHiddenCollectionIsNeverAsked)
{
    struct Case
    {
        const char *name;
        QString id;
        bool viewStore;
        // Expected true just when the profile is another user's and its viewStore is 0; the owner
        // sees the collection whatever the flag says.
        bool hidden;
    };
    const QList<Case> cases = {
        {"another user's private one", "2002", false, true},
        {"another user's open one", "2002", true, false},
        {"one's own private one", "1001", false, false},
    };
    // Not marked as the last page, so a collection that was really loaded ends up not completed,
    // unlike a hidden one.
    server->on("POST", kCollection, Reply::json(modelSharePage(300, 2, false)));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        QJsonObject reply = record(c.id, false);
        // value() gives a copy, so the changed object has to be inserted into the reply again
        // below.
        QJsonObject info = reply.value("userInfo").toObject();
        info.insert("viewStore", c.viewStore ? 1 : 0);
        reply.insert("userInfo", info);
        server->on("GET", rest("mobile/webUser/userDetail/" + c.id), Reply::json(reply));
        UserProfileModel model(c.id);
        // Hidden until the record says otherwise; a hidden list counts as done.
        EXPECT_TRUE(model.isCollectionHidden());
        EXPECT_TRUE(model.isCompleted(ProfileListTypeCollected));
        QSignalSpy changed(&model, &UserProfileModel::userChanged);
        model.load();
        WAIT_FOR(changed.size() == 1);
        EXPECT_EQ(model.isCollectionHidden(), c.hidden);
        model.loadMore(ProfileListTypeCollected);
        WAIT_FOR(model.pendingLoads() == 0);
        // For a hidden list nothing is pending and the wait above ends at once. Draining gives a
        // request sent by mistake time to be counted.
        drainEvents();
        EXPECT_EQ(server->countOf(kCollection), c.hidden ? 0 : 1);
        EXPECT_EQ(model.list(ProfileListTypeCollected)->count(), c.hidden ? 0 : 2);
        EXPECT_EQ(model.isCompleted(ProfileListTypeCollected), c.hidden);
    }
}
