// The work group calls against the fake server.
#include "support/NetTest.h"

#include "net/provider/ServerProviderGroup.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Checks the work group calls from both sides: the path and body that reach the fake server, and
// the data handed to the result block. Each test registers its replies, starts a call with the
// block of an InfoAnswers and waits for it before reading anything. Bodies are compared as whole
// objects, so a key too many fails just like a missing one. Much of the checking is about telling
// unset from empty, both in the members sent and in the data answered.
class ServerProviderGroupTest : public NetTest
{
protected:
    // Takes the last POST to the path, so a loop gets the body of its own pass without clearing
    // the earlier requests. With no such request it returns an empty object, which matches none of
    // the expected bodies and so fails the comparison.
    QJsonObject groupBodyOf(const QString &path) const
    {
        const auto reqs = server->requestsTo(rest(path), "POST");
        return reqs.isEmpty() ? QJsonObject() : reqs.last().json.toObject();
    }
};

TEST_F(ServerProviderGroupTest, GroupListIsTypedForTheCurrentUser)
{
    // The login comes first because the group types depend on who the current user is.
    logIn("zhang", "pw"); // user 1234
    server->on("GET", rest("mobile/team/getAllTeamForMobile"), Reply::dataFile("net/groups.json"));
    InfoAnswers a;
    ServerProvider::getAllGroupList(a.block());
    ASSERT_TRUE(a.wait());
    ASSERT_TRUE(a.info->bSuccess);
    const auto groups = listOf<GroupVo>(a.info->data);
    ASSERT_EQ(groups.size(), 5);
    // The first three groups cover the three relations: the user's own group, one they are a
    // member of, and one they are not in.
    EXPECT_EQ(groups[0]->nGroupType, GroupTypeMine);
    EXPECT_EQ(groups[1]->nGroupType, GroupTypeMember);
    EXPECT_EQ(groups[2]->nGroupType, GroupTypeOther);
    EXPECT_EQ(server->requests().first().method, "GET");

    // A reply with no list key and one with an empty list must end the same way, as a success with
    // a valid, empty list.
    for (const QJsonObject &reply : {QJsonObject{}, QJsonObject{{"list", QJsonArray{}}}}) {
        server->on("GET", rest("mobile/team/getAllTeamForMobile"), Reply::json(reply));
        InfoAnswers empty;
        ServerProvider::getAllGroupList(empty.block());
        ASSERT_TRUE(empty.wait());
        ASSERT_TRUE(empty.info->bSuccess);
        EXPECT_TRUE(empty.info->data.isValid()) << "an empty list is still a list";
        EXPECT_TRUE(listOf<GroupVo>(empty.info->data).isEmpty());
    }
}

TEST_F(ServerProviderGroupTest, CreateAndEditSendMembersOnlyWhenSet)
{
    server->on("POST", rest("mobile/team/addteam"), Reply::json(QJsonObject{{"teamId", 906}}));
    server->on("POST", rest("mobile/team/updateTeamInfo"), Reply::json(QJsonObject{}));
    // Sets only the ID, because that is all a member contributes to the userList that is sent.
    auto member = [](const char *id) {
        auto user = std::make_shared<UserVo>();
        user->strUserID = id;
        return user;
    };
    struct Case
    {
        const char *name;
        // The optional has three outcomes: unset sends no userList key, an empty list sends an
        // empty array, and two members send two objects with an id each, in the same order.
        std::optional<QList<std::shared_ptr<UserVo>>> members;
        QJsonValue userList; // undefined: no key
    } cases[] = {
        {"unset", std::nullopt, QJsonValue(QJsonValue::Undefined)},
        {"empty", QList<std::shared_ptr<UserVo>>{}, QJsonArray{}},
        {"two", QList<std::shared_ptr<UserVo>>{member("55"), member("1234")},
         QJsonArray{QJsonObject{{"id", "55"}}, QJsonObject{{"id", "1234"}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto group = std::make_shared<GroupVo>();
        group->strGroupID = "906";
        group->strGroupName = "新组";
        group->strCreatorID = "1234";
        // The two flags get different values so that a swap would show: nAllowSee 1 goes out as
        // isWrite "1", and nAllowJoin 0 as isOpen "0".
        group->nAllowSee = 1;
        group->nAllowJoin = 0;
        group->aryMemberVo = c.members;

        // Both calls are under way at once, so each needs an InfoAnswers of its own.
        InfoAnswers created, edited;
        ServerProvider::createGroup(group, written(created.block()));
        ServerProvider::editGroup(group, written(edited.block()));
        ASSERT_TRUE(created.wait());
        ASSERT_TRUE(edited.wait());
        ASSERT_TRUE(created.info->bSuccess);
        // The reply has teamId as the number 906, and the answer hands it on as text.
        EXPECT_EQ(created.info->data, QVariant("906"));
        ASSERT_TRUE(edited.info->bSuccess);
        EXPECT_FALSE(edited.info->data.isValid());

        // Creating sends neither an ID nor a creator, though the group has both set. Editing sends
        // them as id and createId.
        QJsonObject create{{"teamName", "新组"}, {"isWrite", "1"}, {"isOpen", "0"}};
        QJsonObject edit{
            {"id", "906"}, {"teamName", "新组"}, {"createId", "1234"}, {"isOpen", "0"}, {"isWrite", "1"}};
        // Undefined stands for a key that must be absent, which an empty array could not express.
        if (!c.userList.isUndefined()) {
            create.insert("userList", c.userList);
            edit.insert("userList", c.userList);
        }
        EXPECT_EQ(groupBodyOf("mobile/team/addteam"), create);
        EXPECT_EQ(groupBodyOf("mobile/team/updateTeamInfo"), edit);
    }

    // A null teamId is still a success, but the data stays unset, so a caller has to check it
    // before using it as the new group's ID.
    server->on("POST", rest("mobile/team/addteam"), Reply::json(QJsonObject{{"teamId", QJsonValue()}}));
    InfoAnswers noID;
    ServerProvider::createGroup(std::make_shared<GroupVo>(), written(noID.block()));
    ASSERT_TRUE(noID.wait());
    ASSERT_TRUE(noID.info->bSuccess);
    EXPECT_FALSE(noID.info->data.isValid());
}

TEST_F(ServerProviderGroupTest, MembershipCalls)
{
    struct Case
    {
        const char *name;
        // Each lambda wraps its block in written() itself, so the loop below can pass a plain one.
        std::function<void(ServerResultBlock)> call;
        QString path;
        QJsonObject body;
    } cases[] = {
        {"join", [](auto r) { ServerProvider::joinGroup("906", "55", written(r)); }, "mobile/team/addMember",
         QJsonObject{{"teamId", "906"}, {"userId", "55"}}},
        {"exit", [](auto r) { ServerProvider::exitGroup("906", "55", written(r)); },
         "mobile/team/deleteMember", QJsonObject{{"teamId", "906"}, {"userId", "55"}}},
        {"transfer", [](auto r) { ServerProvider::transferGroup("906", "55", written(r)); },
         "mobile/team/updateTeamcreater", QJsonObject{{"id", "906"}, {"createId", "55"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest(c.path), Reply::json(QJsonObject{}));
        InfoAnswers a;
        c.call(a.block());
        ASSERT_TRUE(a.wait());
        EXPECT_TRUE(a.info->bSuccess);
        EXPECT_FALSE(a.info->data.isValid());
        EXPECT_EQ(groupBodyOf(c.path), c.body);
    }

    server->on("GET", rest("mobile/team/deleteTeam/906"), Reply::json(QJsonObject{}));
    InfoAnswers dismissed;
    ServerProvider::dismissGroup("906", written(dismissed.block()));
    ASSERT_TRUE(dismissed.wait());
    EXPECT_TRUE(dismissed.info->bSuccess);
    // The requests are looked up by path alone, and the method is then checked on the single one
    // found. Dismissing is a GET that sends no body.
    const auto reqs = server->requestsTo(rest("mobile/team/deleteTeam/906"));
    ASSERT_EQ(reqs.size(), 1);
    EXPECT_EQ(reqs.first().method, "GET");
    EXPECT_TRUE(reqs.first().body.isEmpty());
}
