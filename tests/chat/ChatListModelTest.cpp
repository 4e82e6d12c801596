// The chat sessions without their screen: loads, search, delete with its
// put-back, badges and the chat a pick starts.
#include "support/NetTest.h"

#include "chat/ChatCountDao.h"
#include "chat/sessions/ChatListModel.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kHistory = QStringLiteral("/api/historySession");
const QString kRemove = QStringLiteral("/api/removeHistorySession");

QJsonObject single(int peer, const QString &name)
{
    return QJsonObject{{"isGroup", false},
                       {"fromRefId", peer},
                       {"from", QStringLiteral("node-%1").arg(peer)},
                       {"fromNickName", name},
                       {"toRefId", 1234},
                       {"to", "node-me"},
                       {"dateFmt", "2016-03-01 09:00:00"},
                       {"contentText", "a"}};
}

std::shared_ptr<ChatObjectVo> session(int type, const QString &name, const QString &initials = {},
                                      const QString &pinyin = {})
{
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = type;
    chat->strJP = initials;
    chat->strQP = pinyin;
    if (type == ChatSessionTypeSingle)
        chat->strNAME = name;
    else
        chat->strGroupName = name;
    return chat;
}

QStringList names(const ChatListModel::Sessions &list)
{
    QStringList out;
    for (const auto &chat : list)
        out << (chat->nType == ChatSessionTypeSingle ? chat->strNAME : chat->strGroupName);
    return out;
}

class ChatListModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
        ChatCountDao::clearUnseenChatNum();
    }
    void TearDown() override
    {
        ChatCountDao::clearUnseenChatNum();
        NetTest::TearDown();
    }
    void load(ChatListModel &model, const Reply &reply)
    {
        server->on("GET", kHistory, reply);
        bool done = false;
        model.reload([&done] { done = true; });
        WAIT_FOR(done);
    }
};

TEST_F(ChatListModelTest, FilterMatchesNamesOfTheSessionsKind)
{
    // A single's group name and a group's single name are not searched.
    auto mixed = session(ChatSessionTypeGroup, "研发部", "YFB", "yanfabu");
    mixed->strNAME = "Tom";
    const ChatListModel::Sessions all{
        session(ChatSessionTypeSingle, "王五", "WW", "wangwu"), session(ChatSessionTypeSingle, "Tom"),
        session(ChatSessionTypeGroup, "Wang Wei 群"), session(ChatSessionTypeSingle, "Wang Wei"), mixed};
    struct Case
    {
        const char *text;
        QStringList found;
    } cases[] = {
        {"w", {"Wang Wei 群", "Wang Wei", "王五"}},
        {"W", {"Wang Wei 群", "Wang Wei", "王五"}},
        {"wa", {"Wang Wei 群", "Wang Wei", "王五"}},
        {"tom", {"Tom"}},
        {"群", {"Wang Wei 群"}},
        {"yfb", {"研发部"}},
        {"anf", {"研发部"}},
        {"xyz", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(names(ChatListModel::filterSessions(all, QString::fromUtf8(c.text))), c.found);
    }
}

TEST_F(ChatListModelTest, TheUnreadKeyFollowsTheSessionsKind)
{
    ChatObjectVo chat;
    chat.nType = ChatSessionTypeSingle;
    chat.strVestID = "77";
    chat.strGroupNodeID = "team-5";
    EXPECT_EQ(ChatListModel::unreadKey(chat), "vest_77");
    chat.nType = ChatSessionTypeGroup;
    EXPECT_EQ(ChatListModel::unreadKey(chat), "group_team-5");
    ChatCountDao::addOneUnseenChatNumByKey("group_team-5");
    EXPECT_EQ(ChatListModel::unreadCount(chat), 1);
}

TEST_F(ChatListModelTest, AnEmptyReplyEmptiesSessionsAndCountsAFailureKeepsThem)
{
    ChatListModel model;
    QSignalSpy rows(&model, &ChatListModel::rowsChanged);
    load(model, Reply::json(QJsonArray{single(77, "王五")}));
    EXPECT_EQ(names(model.sessions()), QStringList{"王五"});
    EXPECT_EQ(rows.count(), 1);
    ChatCountDao::addOneUnseenChatNumByKey("vest_77");

    model.setNeedsReload(true);
    load(model, Reply::json(QJsonObject{{"msg", "x"}}, 500));
    EXPECT_EQ(model.sessions().size(), 1);
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey("vest_77"), 1);
    EXPECT_TRUE(model.needsReload()) << "still owed after a failure";

    load(model, Reply::json(QJsonArray{}));
    EXPECT_TRUE(model.sessions().isEmpty());
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 0);
    EXPECT_FALSE(model.needsReload());
}

TEST_F(ChatListModelTest, SearchKeepsItsResultThroughAReloadAndAnEmptyText)
{
    ChatListModel model;
    QSignalSpy searching(&model, &ChatListModel::searchingChanged);
    load(model, Reply::json(QJsonArray{single(77, "王五"), single(88, "Tom")}));
    EXPECT_EQ(names(model.found()), (QStringList{"王五", "Tom"}));

    model.setSearchText("tom");
    model.setSearchText("to");
    EXPECT_TRUE(model.isSearching());
    EXPECT_EQ(searching.count(), 1) << "a search starts once";
    EXPECT_EQ(names(model.found()), QStringList{"Tom"});

    load(model, Reply::json(QJsonArray{single(99, "Tom Two")}));
    EXPECT_EQ(names(model.found()), QStringList{"Tom"});
    model.setSearchText(QString());
    EXPECT_EQ(names(model.found()), QStringList{"Tom"});

    model.endSearch();
    EXPECT_FALSE(model.isSearching());
    EXPECT_TRUE(model.searchText().isEmpty());
    EXPECT_EQ(names(model.found()), QStringList{"Tom Two"});
    EXPECT_EQ(searching.count(), 2);
}

TEST_F(ChatListModelTest, AFailedDeletePutsTheSessionBackWithItsCount)
{
    ChatListModel model;
    load(model, Reply::json(QJsonArray{single(77, "王五"), single(88, "Tom")}));
    model.setSearchText("tom");
    const QString key = ChatListModel::unreadKey(*model.sessions().at(1));
    ChatCountDao::addOneUnseenChatNumByKey(key);
    ChatCountDao::addOneUnseenChatNumByKey(key);
    server->on("POST", kRemove, Reply::json(QJsonObject{{"msg", "删除失败"}}, 201).delay(100));
    QSignalSpy tips(&model, &ChatListModel::tipRequested);
    QSignalSpy busy(&model, &ChatListModel::busyChanged);

    model.deleteSession(model.found().at(0));
    EXPECT_EQ(names(model.sessions()), QStringList{"王五"});
    EXPECT_TRUE(model.found().isEmpty());
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey(key), 0);
    ChatCountDao::addOneUnseenChatNumByKey(key);
    WAIT_FOR(tips.count() == 1);
    EXPECT_EQ(tips[0][0].toString(), "删除失败");
    EXPECT_EQ(names(model.sessions()), (QStringList{"王五", "Tom"}));
    EXPECT_EQ(names(model.found()), QStringList{"Tom"});
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey(key), 3) << "what came meanwhile counts on top";
    ASSERT_EQ(busy.count(), 2);
    EXPECT_FALSE(busy[1][0].toBool());

    const QJsonObject body = server->requestsTo(kRemove).first().json.toObject();
    EXPECT_EQ(body.value("id").toString(), "node-88");
    EXPECT_FALSE(body.value("isGroup").toBool());

    server->on("POST", kRemove, Reply::json(QJsonObject{}));
    model.deleteSession(model.found().at(0));
    WAIT_FOR(busy.count() == 4);
    EXPECT_EQ(server->countOf(kRemove), 2);
    EXPECT_EQ(names(model.sessions()), QStringList{"王五"});
    EXPECT_EQ(tips.count(), 1);
}

TEST_F(ChatListModelTest, AChoiceStartsOneChatAndAGroupWinsOverUsers)
{
    ChatListModel model;
    EXPECT_EQ(model.takeChosenChat(), nullptr);

    auto user = std::make_shared<UserVo>();
    user->strUserID = "77";
    user->strUserNodeID = "node-77";
    user->strUserName = "王五";
    model.choose({user}, nullptr);
    auto chat = model.takeChosenChat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->nType, ChatSessionTypeSingle);
    EXPECT_EQ(chat->strVestID, "77");
    EXPECT_EQ(chat->strVestNodeID, "node-77");
    EXPECT_EQ(chat->strNAME, "王五");
    EXPECT_FALSE(model.hasChoice());
    EXPECT_EQ(model.takeChosenChat(), nullptr) << "a choice is used once";

    auto team = std::make_shared<GroupVo>();
    team->strGroupID = "5";
    team->strGroupNodeID = "team-5";
    team->strGroupName = "研发部";
    model.choose({user}, team);
    chat = model.takeChosenChat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->nType, ChatSessionTypeGroup);
    EXPECT_EQ(chat->strGroupNodeID, "team-5");
    EXPECT_EQ(chat->strGroupName, "研发部");
}

} // namespace
