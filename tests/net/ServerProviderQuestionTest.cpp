// Questions and answers, praise lists and collections.
#include "support/NetTest.h"

#include "net/provider/ServerProviderQuestion.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

class QuestionCallTest : public NetTest
{
protected:
    std::shared_ptr<ServerReturnInfo> call(const QString &method, const QString &path, const Reply &reply,
                                           const std::function<void(ServerResultBlock)> &start)
    {
        server->clearRequests();
        server->on(method, path, reply);
        InfoAnswers a;
        start(a.block());
        EXPECT_TRUE(a.wait());
        EXPECT_EQ(a.count, 1);
        EXPECT_EQ(server->countOf(path, method), 1);
        return a.info;
    }

    QJsonObject lastBody() const { return server->requests().last().json.toObject(); }

    static void expectPageInfo(const QJsonObject &body, int page)
    {
        const QJsonObject info = body.value("pageInfo").toObject();
        EXPECT_TRUE(info.value("pageNumber").isDouble());
        EXPECT_EQ(info.value("pageNumber").toInt(), page);
        EXPECT_EQ(info.value("pageSize"), QJsonValue("10"));
    }
};

TEST_F(QuestionCallTest, PagedListsSendTheirBodiesAndKeepTheContent)
{
    const QJsonArray content{QJsonObject{{"id", 1}}, QJsonObject{{"id", 2}}};
    struct Case
    {
        const char *name;
        QString path;
        std::function<void(ServerResultBlock)> start;
        QJsonObject members; // besides "pageInfo"
    } cases[] = {
        {"answers",
         rest("mobile/3.0/answer/list"),
         [](ServerResultBlock r) { ServerProvider::getAnswerList("q1", 2, r); },
         {{"questionId", "q1"}}},
        {"praise of an answer",
         rest("mobile/3.0/answer/mention/users"),
         [](ServerResultBlock r) { ServerProvider::getPraiseList("a1", "answer", 2, r); },
         {{"id", "a1"}}},
        {"praise of an activity",
         rest("mobile/3.0/activity/mention/users"),
         [](ServerResultBlock r) { ServerProvider::getPraiseList("v1", "activity", 2, r); },
         {{"id", "v1"}}},
        {"praise of a question",
         rest("mobile/blog/mention/users"),
         [](ServerResultBlock r) { ServerProvider::getPraiseList("b1", "qa", 2, r); },
         {{"id", "b1"}}},
        {"praise is case-sensitive",
         rest("mobile/blog/mention/users"),
         [](ServerResultBlock r) { ServerProvider::getPraiseList("b2", "Answer", 2, r); },
         {{"id", "b2"}}},
        {"collection",
         rest("mobile/3.0/home/store/list"),
         [](ServerResultBlock r) { ServerProvider::getCollectionBlog(2, "88", r); },
         {{"userId", "88"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto full =
            call("POST", c.path, Reply::json(QJsonObject{{"content", content}, {"lastPage", true}}), c.start);
        ASSERT_TRUE(full->bSuccess);
        EXPECT_EQ(full->data.value<QJsonValue>(), QJsonValue(content));
        EXPECT_EQ(full->data2, QVariant(true));
        QJsonObject body = lastBody();
        expectPageInfo(body, 2);
        body.remove("pageInfo");
        EXPECT_EQ(body, c.members);

        const auto bare =
            call("POST", c.path, Reply::json(QJsonObject{{"lastPage", QJsonValue::Null}}), c.start);
        ASSERT_TRUE(bare->bSuccess);
        EXPECT_FALSE(bare->data.isValid());
        EXPECT_EQ(bare->data2, QVariant(false));
    }
}

TEST_F(QuestionCallTest, PathCallsNameTheirIds)
{
    const auto deleted =
        call("GET", rest("mobile/3.0/question/delete/q 1"), Reply::json(QJsonObject{{"id", 1}}),
             [](ServerResultBlock r) { ServerProvider::deleteQusetion("q 1", r); });
    EXPECT_TRUE(deleted->bSuccess);
    EXPECT_FALSE(deleted->data.isValid());
    EXPECT_EQ(server->requests().last().rawPath, "/kvr/mobile/3.0/question/delete/q%201");

    struct Case
    {
        const char *name;
        QJsonObject reply;
        QVariant data;
    } praise[] = {
        {"praised", {{"mentionId", 31}}, QVariant(QStringLiteral("31"))},
        {"null", {{"mentionId", QJsonValue::Null}}, QVariant()},
        {"missing", {}, QVariant()},
    };
    for (const auto &c : praise) {
        SCOPED_TRACE(c.name);
        const auto info = call("GET", rest("mobile/3.0/answer/mention/a1"), Reply::json(c.reply),
                               [](ServerResultBlock r) { ServerProvider::paiserAnswer("a1", r); });
        ASSERT_TRUE(info->bSuccess);
        EXPECT_EQ(info->data, c.data);
    }
}

TEST_F(QuestionCallTest, CollectingUsesTheReferenceTypeOfThePost)
{
    struct Case
    {
        const char *type;
        const char *refType;
    } cases[] = {{"qa", "2"}, {"blog", "1"}, {"vote", "1"}, {"answer", "1"}, {"activity", "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        const auto added = call("POST", rest("mobile/store/create"), Reply::json(QJsonObject{}),
                                [&](ServerResultBlock r) { ServerProvider::addCollection("p1", c.type, r); });
        EXPECT_TRUE(added->bSuccess);
        EXPECT_EQ(lastBody(), (QJsonObject{{"refId", "p1"}, {"refType", c.refType}}));

        const QString cancelPath = rest("mobile/store/delete/") + c.refType + "/p1";
        const auto cancelled = call("GET", cancelPath, Reply::json(QJsonObject{}), [&](ServerResultBlock r) {
            ServerProvider::cancelCollection("p1", c.type, r);
        });
        EXPECT_TRUE(cancelled->bSuccess);
        EXPECT_FALSE(cancelled->data.isValid());
    }
}

TEST_F(QuestionCallTest, InvitingJoinsTheUsersAndAnswersTheId)
{
    QList<std::shared_ptr<UserVo>> users;
    for (const char *id : {"a", "b", "c"}) {
        auto user = std::make_shared<UserVo>();
        user->strUserID = id;
        users.append(user);
    }
    const QString path = rest("mobile/3.0/question/invite");
    const auto info = call("POST", path, Reply::json(QJsonObject{{"id", 77}}),
                           [&](ServerResultBlock r) { ServerProvider::askUser("q1", users, r); });
    ASSERT_TRUE(info->bSuccess);
    EXPECT_EQ(info->data, QVariant(QStringLiteral("77")));
    EXPECT_EQ(lastBody(), (QJsonObject{{"id", "q1"}, {"askUsers", "a,b,c"}}));

    const auto noID = call("POST", path, Reply::json(QJsonObject{}),
                           [&](ServerResultBlock r) { ServerProvider::askUser("q1", users.mid(0, 1), r); });
    ASSERT_TRUE(noID->bSuccess);
    EXPECT_EQ(noID->data, QVariant(QStringLiteral("")));
    EXPECT_EQ(lastBody().value("askUsers"), QJsonValue("a"));
}

TEST_F(QuestionCallTest, InvitingNobodyFailsLaterWithoutARequest)
{
    InfoAnswers a;
    ServerProvider::askUser("q1", {}, a.block());
    EXPECT_EQ(a.count, 0); // not while the caller is still in the call
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_FALSE(a.info->bSuccess);
    EXPECT_EQ(a.info->strErrorMsg, "请选择邀请的人");
    EXPECT_FALSE(a.info->data.isValid());
    EXPECT_TRUE(server->requests().isEmpty());

    InfoAnswers gone;
    auto *screen = new QObject;
    ServerProvider::askUser("q1", {}, gone.block(screen));
    delete screen;
    drainEvents();
    EXPECT_EQ(gone.count, 0);
}

TEST_F(QuestionCallTest, AQuestionGoesOutWithItsNumbersAsText)
{
    const auto info = call("POST", rest("mobile/3.0/question/save"), Reply::json(QJsonObject{{"id", 5}}),
                           [](ServerResultBlock r) { ServerProvider::addQuest("标题", "内容", 2, 0, r); });
    EXPECT_TRUE(info->bSuccess);
    EXPECT_FALSE(info->data.isValid());
    EXPECT_EQ(lastBody(), (QJsonObject{{"titleName", "标题"},
                                       {"questionContent", "内容"},
                                       {"questionComefrom", "2"},
                                       {"isDraft", "0"}}));
}
