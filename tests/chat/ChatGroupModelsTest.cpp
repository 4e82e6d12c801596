// The member list, the joined groups and the discussion's name without
// their screens.
#include "MemberRows.h"
#include "support/NetTest.h"

#include "chat/ChatNotices.h"
#include "chat/group/ChatDiscussionNameModel.h"
#include "chat/group/ChooseChatGroupModel.h"
#include "chat/group/MemberListModel.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

std::shared_ptr<ChatObjectVo> team()
{
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeGroup;
    chat->strGroupNodeID = QStringLiteral("team-5");
    chat->bDiscussion = true;
    return chat;
}

class ChatGroupModelsTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        NotificationCenter::defaultCenter().addObserver(
            ChatNotices::kRefreshChatInfo, &observer, [this](const Notification &n) {
                infoPosts << n.object.toMap().value(ChatNotices::kRefreshPara).toString();
            });
    }

    QObject observer;
    QStringList infoPosts;
};

TEST(ChatDiscussionName, EditsPastFiftyCharactersAreRefusedWhole)
{
    const QString fifty(50, QChar(u'名'));
    const struct
    {
        QString current;
        QString result;
        bool allowed;
    } cases[] = {
        {fifty.left(49), fifty, true},
        {fifty, fifty + QStringLiteral("x"), false},
        {QStringLiteral("ab"), QStringLiteral("ab") + fifty, false},       // a paste
        {fifty + QStringLiteral("xx"), fifty + QStringLiteral("x"), true}, // deleting
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChatDiscussionNameModel::shouldChangeCharacters(c.current, c.result), c.allowed)
            << c.current.size() << " -> " << c.result.size();
}

TEST(ChatDiscussionName, ChecksGiveTheirMessages)
{
    const struct
    {
        QString name;
        QString message;
    } cases[] = {
        {QString(), ChatDiscussionNameModel::kEmptyMessage},
        {QStringLiteral("   "), ChatDiscussionNameModel::kEmptyMessage},
        {QString(50, QChar('a')), QString()},
        {QStringLiteral(" ") + QString(50, QChar('a')) + QStringLiteral(" "), QString()},
        {QString(51, QChar('a')), ChatDiscussionNameModel::kTooLongMessage},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ChatDiscussionNameModel::checkName(c.name), c.message) << c.name.size();
}

TEST_F(ChatGroupModelsTest, ARenameSendsTheTrimmedNameAndTellsTheDetailsOnSuccessOnly)
{
    const struct
    {
        const char *name;
        Reply reply;
        // The name sent; none when refused before sending.
        const char *sent;
        const char *tip;
        bool renamed;
    } cases[] = {
        {"   ", Reply::json(QJsonObject{}), nullptr, "聊天组名称不允许为空", false},
        {"  周会  ", Reply::json(QJsonObject{}), "周会", nullptr, true},
        {"周会二", Reply::json(QJsonObject{{"msg", "名称重复"}}, 201), "周会二", "名称重复", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", "/api/renameGroup", c.reply);
        infoPosts.clear();
        const int before = server->countOf("/api/renameGroup");
        ChatDiscussionNameModel model;
        model.setChat(team());
        QSignalSpy tips(&model, &ChatDiscussionNameModel::tipRequested);
        QSignalSpy renamed(&model, &ChatDiscussionNameModel::renamed);
        model.rename(QString::fromUtf8(c.name));
        if (!c.sent) {
            EXPECT_FALSE(model.isBusy());
            EXPECT_EQ(server->countOf("/api/renameGroup"), before);
        } else {
            EXPECT_TRUE(model.isBusy());
            model.rename(QStringLiteral("再改"));
            WAIT_FOR(!model.isBusy());
            WAIT_FOR(nothingInFlight());
            EXPECT_EQ(server->countOf("/api/renameGroup"), before + 1) << "one rename while one travels";
            const QJsonObject body = server->requestsTo("/api/renameGroup").last().json.toObject();
            EXPECT_EQ(body.value("name").toString(), QString::fromUtf8(c.sent));
            EXPECT_EQ(body.value("id").toString(), QStringLiteral("team-5"));
        }
        ASSERT_EQ(tips.count(), c.tip ? 1 : 0);
        if (c.tip)
            EXPECT_EQ(tips.first().first().toString(), QString::fromUtf8(c.tip));
        EXPECT_EQ(renamed.count(), c.renamed ? 1 : 0);
        EXPECT_EQ(infoPosts, c.renamed ? QStringList{ChatNotices::kUpdateNameSuccess} : QStringList{});
    }
}

TEST(ChatDiscussionName, AChatNamedAfterItsMembersStartsWithoutAName)
{
    ChatDiscussionNameModel model;
    EXPECT_EQ(model.initialName(), QString());
    auto chat = team();
    chat->strGroupName = QStringLiteral("张三、李四");
    chat->bUnnaming = true;
    model.setChat(chat);
    EXPECT_EQ(model.initialName(), QString());
    chat->bUnnaming = false;
    EXPECT_EQ(model.initialName(), QStringLiteral("张三、李四"));
}

TEST(MemberList, SearchListsNamesThenInitialsThenFullPinyin)
{
    const struct
    {
        const char *text;
        QStringList found;
    } cases[] = {
        {"li", {"1", "4", "3"}}, // names "Lily", "Li Wu"; "ZHAOLING" by full pinyin
        {"LI", {"1", "4", "3"}},
        {"w", {"4", "2"}}, // "Li Wu" by name, then "WW" by initials; listed once each
        {"zl", {"3"}},
        {"x", {}},
    };
    MemberListModel model;
    model.setMembers({member("1", "Lily", "LL", "LILY"), member("2", "王五", "WW", "WANGWU"),
                      member("3", "赵凌", "ZL", "ZHAOLING"), member("4", "Li Wu", "LW", "LIWU")});
    EXPECT_FALSE(model.isSearching());
    for (const auto &c : cases) {
        model.setSearchText(QString::fromUtf8(c.text));
        EXPECT_EQ(ids(model.listed()), c.found) << c.text;
    }
    EXPECT_TRUE(model.isSearching());
    model.setSearchText(QStringLiteral("zl"));
    model.setSearchText(QString());
    EXPECT_EQ(ids(model.listed()), (QStringList{"3"})) << "an empty text keeps the results";
    model.endSearch();
    EXPECT_FALSE(model.isSearching());
    EXPECT_EQ(ids(model.listed()), (QStringList{"1", "2", "3", "4"}));
}

TEST_F(ChatGroupModelsTest, AddedMembersAreReadAgainAndKeepTheGridsItemsAndTheSearch)
{
    auto chat = team();
    chat->aryMember = {member("1", "Lily"), member("+", QString()), member("-", QString())};
    QJsonArray members;
    for (int i = 1; i <= 3; ++i)
        members.append(
            QJsonObject{{"refId", i},
                        {"_id", QStringLiteral("node-%1").arg(i)},
                        {"nickName", i == 3 ? QStringLiteral("新人") : QStringLiteral("成员%1").arg(i)}});
    server->on("POST", "/api/getGroup",
               Reply::json(QJsonObject{{"_id", "team-5"}, {"isDiscussion", true}, {"members", members}}));
    MemberListModel model;
    model.setChat(chat);
    model.setMembers({member("1", "Lily")});
    model.setSearchText(QStringLiteral("新"));

    // Half an answer changes nothing.
    model.membersAdded({member("9", "新人")}, nullptr);
    EXPECT_EQ(model.refreshState(), 0);
    EXPECT_FALSE(model.isBusy());
    model.leave();
    EXPECT_TRUE(infoPosts.isEmpty());

    model.membersAdded({member("9", "新人")}, std::make_shared<GroupVo>());
    EXPECT_EQ(model.refreshState(), 1);
    WAIT_FOR(model.members().size() == 3);
    EXPECT_EQ(ids(model.listed()), (QStringList{"3"})) << "still searching";
    EXPECT_EQ(ids(chat->aryMember), (QStringList{"1", "2", "3", "+", "-"}));
    model.leave();
    EXPECT_EQ(infoPosts, (QStringList{ChatNotices::kUpdateNameSuccess}));
}

TEST_F(ChatGroupModelsTest, AFailedMemberReadTipsAndKeepsTheMembers)
{
    server->on("POST", "/api/getGroup", Reply::json(QJsonObject{{"msg", "x"}}, 500));
    MemberListModel model;
    model.setChat(team());
    model.setMembers({member("1", "Lily")});
    QSignalSpy tips(&model, &MemberListModel::tipRequested);
    model.membersAdded({member("9", "新人")}, std::make_shared<GroupVo>());
    WAIT_FOR(tips.count() == 1);
    EXPECT_FALSE(model.isBusy());
    EXPECT_EQ(ids(model.members()), (QStringList{"1"}));
}

TEST_F(ChatGroupModelsTest, JoinedGroupsLoadAndAFailureKeepsThem)
{
    server->on("GET", "/api/findMyGroup",
               QList<Reply>{Reply::json(QJsonArray{QJsonObject{{"name", "研发部"}, {"_id", "team-5"}},
                                                   QJsonObject{{"name", "篮球群"}, {"_id", "team-6"}}}),
                            Reply::json(QJsonObject{{"msg", "x"}}, 500),
                            Reply::json(QJsonObject{{"name", "x"}})});
    ChooseChatGroupModel model;
    QSignalSpy loaded(&model, &ChooseChatGroupModel::loaded);
    QSignalSpy tips(&model, &ChooseChatGroupModel::tipRequested);
    model.load();
    EXPECT_TRUE(model.isBusy());
    WAIT_FOR(loaded.count() == 1);
    ASSERT_EQ(model.groups().size(), 2);
    EXPECT_EQ(model.groupAt(1)->strGroupNodeID, QStringLiteral("team-6"));
    EXPECT_EQ(model.groupAt(2), nullptr);
    EXPECT_EQ(model.groupAt(-1), nullptr);

    model.load();
    WAIT_FOR(loaded.count() == 2);
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(model.groups().size(), 2) << "a failure keeps the groups";

    model.load();
    WAIT_FOR(loaded.count() == 3);
    EXPECT_TRUE(model.groups().isEmpty()) << "a reply that is no list gives none";
    EXPECT_EQ(tips.count(), 1);
    EXPECT_FALSE(model.isBusy());
}

} // namespace
