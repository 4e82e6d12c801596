// The chat details without their screen: the grid's items and counts, who
// may remove members, the switches, and what the details tell on leaving.
#include "support/NetTest.h"

#include "ChatInfoFixture.h"
#include "MemberRows.h"

#include "chat/group/ChatInfoModel.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using kerav::test::groupInfo;

namespace {

// A group chat loads from the first path and a one-to-one chat from the second. Requests to kGroup
// are counted below to tell a reload from no reload.
const QString kGroup = QStringLiteral("/api/getGroup");
const QString kSingle = QStringLiteral("/api/getWhisperSet");

const Reply kOk = Reply::json(QJsonObject{});
// The refusal comes as a 201 answer with a msg, and the model is expected to show that msg as its
// tip.
const Reply kFailure = Reply::json(QJsonObject{{"msg", "设置失败"}}, 201);

// Runs the model against the fake server with user 1 signed in. A test loads a model through
// loadGroup or loadPeer and then makes its spies, so signals of that first load are not counted.
// Answers arrive through the event loop, which is why calls to the server are followed by a wait
// on a signal before the state is checked.
class ChatInfoModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        auto me = std::make_shared<UserVo>();
        // The cases compare this id with founderRefId: founder 1 makes the signed-in user the
        // founder, founder 2 makes it somebody else.
        me->strUserID = QStringLiteral("1");
        me->strCompanyID = QStringLiteral("9");
        Common::setCurrentUserVo(me);
    }

    // A model holding the group as the server gives it.
    void loadGroup(ChatInfoModel &model, const QJsonObject &info)
    {
        // Registered before the request goes out. Several tests call this in a loop with other
        // info and rely on the newest answer being the one given.
        server->on("POST", kGroup, Reply::json(info));
        auto chat = std::make_shared<ChatObjectVo>();
        // The type has to be set before refreshData(), as it decides which of the two paths is
        // asked.
        chat->nType = ChatSessionTypeGroup;
        chat->strGroupID = QStringLiteral("5");
        chat->strGroupNodeID = QStringLiteral("team-5");
        model.setM_chatObjectVo(chat);
        // Made before the load starts, so the signal waited for below cannot be missed.
        QSignalSpy changed(&model, &ChatInfoModel::chatChanged);
        model.refreshData();
        WAIT_FOR(changed.count() == 1);
    }
    // A model holding the one-to-one chat with user 77.
    void loadPeer(ChatInfoModel &model)
    {
        server->on("POST", kSingle, Reply::json(QJsonObject{{"_id", "node-77"}, {"nickName", "王五"}}));
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeSingle;
        chat->strVestID = QStringLiteral("77");
        model.setM_chatObjectVo(chat);
        QSignalSpy changed(&model, &ChatInfoModel::chatChanged);
        model.refreshData();
        WAIT_FOR(changed.count() == 1);
        // The answer holds no refId, so the id must still be the one set before the load. A failed
        // ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(model.m_chatObjectVo()->strVestID, QStringLiteral("77")) << "the peer's id";
    }
    // Waits for the answer of a call the user waits on.
    static bool answered(QSignalSpy &busy, int calls = 1)
    {
        // busyChanged comes once when a call starts and once when it ends, so two calls give four
        // signals. The comparison is exact: the spy must be made before the first call and must
        // see no calls beyond those counted.
        return waitUntil([&] { return busy.count() == 2 * calls; });
    }
    // Holds nothing but an id. Presses and taps pass this instead of the grid's own item, so the
    // model has to go by the id and not by the pointer.
    static std::shared_ptr<UserVo> user(const QString &id)
    {
        auto u = std::make_shared<UserVo>();
        u->strUserID = id;
        return u;
    }
};

// The three real members come first, so mid(3) leaves the pseudo ones. Count and title stay at 3
// with one or two pseudo members behind them, as these are not counted.
TEST_F(ChatInfoModelTest, LoadedGroupGetsItsPseudoMembersCountAndRows)
{
    const struct
    {
        int founder;
        bool discussion;
        QStringList tail;
        // False for a fixed group even when founderRefId is the signed-in user, who can still
        // start the remove mode there by a long press.
        bool isFounder;
        // A discussion has a section for its name above the two that a fixed group has.
        int sections;
    } cases[] = {
        {1, true, {"+", "-"}, true, 3},
        {2, true, {"+"}, false, 3},
        // The founder of a fixed group has no "-" item.
        {1, false, {"+"}, false, 2},
    };
    for (const auto &c : cases) {
        ChatInfoModel model;
        loadGroup(model, groupInfo(3, c.founder, c.discussion));
        SCOPED_TRACE(testing::Message() << c.founder << " " << c.discussion);
        EXPECT_EQ(ids(model.gridItems()).mid(3), c.tail);
        EXPECT_EQ(model.isFounder(), c.isFounder);
        EXPECT_EQ(model.memberCount(), 3);
        EXPECT_EQ(model.title(), QStringLiteral("聊天详情(3)"));
        EXPECT_EQ(model.sectionCount(), c.sections);
    }
}

// The peer is followed by "+" but not by "-", since there is nobody to remove. No request to the
// group path shows that the kind of chat chose the call.
TEST_F(ChatInfoModelTest, OneToOneChatAsksForThePeerAndHasNoCount)
{
    ChatInfoModel model;
    loadPeer(model);
    EXPECT_EQ(ids(model.gridItems()), (QStringList{"77", "+"}));
    EXPECT_EQ(model.title(), QStringLiteral("聊天详情"));
    EXPECT_EQ(model.sectionCount(), 2);
    EXPECT_EQ(server->countOf(kGroup), 0);
}

TEST_F(ChatInfoModelTest, FailedLoadTipsAndKeepsTheChatEmpty)
{
    server->on("POST", kGroup, kFailure);
    ChatInfoModel model;
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeGroup;
    model.setM_chatObjectVo(chat);
    QSignalSpy busy(&model, &ChatInfoModel::busyChanged);
    QSignalSpy tips(&model, &ChatInfoModel::tipRequested);
    QSignalSpy changed(&model, &ChatInfoModel::chatChanged);
    model.refreshData();
    // A failed load still ends the busy state but emits no chatChanged, so busy is the signal to
    // wait on.
    ASSERT_TRUE(answered(busy));
    ASSERT_EQ(tips.count(), 1);
    EXPECT_EQ(tips.first().first().toString(), QStringLiteral("设置失败"));
    EXPECT_EQ(changed.count(), 0);
    // Compares pointers: the object set before the load is still the one held.
    EXPECT_EQ(model.m_chatObjectVo(), chat);
    EXPECT_EQ(model.sectionCount(), 0) << "nothing shows below the bar";
}

// The name row pushes the other sections down by one: pinning is at section 1, row 0 in a
// discussion and at section 0, row 0 in a fixed group.
TEST_F(ChatInfoModelTest, SettingsRowsFollowTheKindOfChat)
{
    using Row = ChatInfoModel::Row;
    ChatInfoModel discussion;
    loadGroup(discussion, groupInfo(2, 2, true));
    EXPECT_EQ(discussion.rowCount(0), 1);
    EXPECT_EQ(discussion.rowCount(1), 2);
    EXPECT_EQ(discussion.rowCount(2), 1);
    ChatInfoModel group;
    loadGroup(group, groupInfo(2, 2, false));
    EXPECT_EQ(group.rowCount(0), 2);
    EXPECT_EQ(group.rowCount(1), 1);
    const struct
    {
        // A reference, because a QObject cannot be copied. Both models outlive the table.
        const ChatInfoModel &model;
        int section;
        int row;
        Row expected;
    } cases[] = {
        {discussion, 0, 0, Row::RowName},
        {discussion, 1, 0, Row::RowSticky},
        {discussion, 1, 1, Row::RowNotification},
        {discussion, 2, 0, Row::RowClear},
        {group, 0, 0, Row::RowSticky},
        {group, 0, 1, Row::RowNotification},
        {group, 1, 0, Row::RowClear},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.model.rowAt(c.section, c.row), c.expected) << c.section << "," << c.row;
}

// The right to remove is wider than isFounder(): the founder of a fixed group has it as well. "+"
// does not start the mode even for a founder.
TEST_F(ChatInfoModelTest, OnlyTheFounderReachesTheRemoveMode)
{
    const struct
    {
        const char *what;
        int founder;
        bool discussion;
        QString pressed;
        bool removeMode;
    } cases[] = {
        {"founder of a discussion on a member", 1, true, "2", true},
        {"founder of a discussion on \"-\"", 1, true, "-", true},
        {"founder on \"+\"", 1, true, "+", false},
        {"founder of a fixed group", 1, false, "2", true},
        {"another member", 2, true, "3", false},
    };
    for (const auto &c : cases) {
        ChatInfoModel model;
        loadGroup(model, groupInfo(3, c.founder, c.discussion));
        model.longPressMember(user(c.pressed));
        EXPECT_EQ(model.bShowDeleteBtn(), c.removeMode) << c.what;
    }
}

TEST_F(ChatInfoModelTest, LongPressInAOneToOneChatChangesNothing)
{
    ChatInfoModel model;
    loadPeer(model);
    model.longPressMember(user("77"));
    EXPECT_FALSE(model.bShowDeleteBtn());
}

// The steps build on each other, so their order matters. The spy covers the whole run and sees two
// changes: on by "-", off by the first tap on the grid.
TEST_F(ChatInfoModelTest, GridTapsToggleTheRemoveModeOrAskToAddMembers)
{
    using Tap = ChatInfoModel::MemberTap;
    ChatInfoModel model;
    loadGroup(model, groupInfo(3, 1, true));
    QSignalSpy mode(&model, &ChatInfoModel::removeModeChanged);
    EXPECT_EQ(model.tapMember(user("2")), Tap::Nothing);
    EXPECT_FALSE(model.bShowDeleteBtn());
    EXPECT_EQ(model.tapMember(user("-")), Tap::Nothing);
    EXPECT_TRUE(model.bShowDeleteBtn());
    // The model opens nothing itself; the returned value tells its caller to let the user pick
    // members.
    EXPECT_EQ(model.tapMember(user("+")), Tap::AddMembers);
    EXPECT_TRUE(model.bShowDeleteBtn()) << "adding leaves the mode as it was";
    model.tapGrid();
    EXPECT_FALSE(model.bShowDeleteBtn());
    model.tapGrid();
    EXPECT_EQ(mode.count(), 2) << "a tap with the mode off changes nothing";
}

TEST_F(ChatInfoModelTest, RemovedMemberLeavesTheGridAndTheCount)
{
    const struct
    {
        int founder;
        bool discussion;
        QStringList after;
        qsizetype count;
    } cases[] = {
        {1, true, {"1", "3", "+", "-"}, 2},
        // The fixed group's founder removes by a long press; one pseudo item.
        {1, false, {"1", "3", "+"}, 2},
    };
    for (const auto &c : cases) {
        ChatInfoModel model;
        loadGroup(model, groupInfo(3, c.founder, c.discussion));
        server->on("POST", "/api/reject", Reply::json(QJsonObject{}));
        // Switches the remove mode on, so that the check further down can see it survive the
        // removal.
        model.longPressMember(user("2"));
        QSignalSpy changed(&model, &ChatInfoModel::chatChanged);
        // Index 1 is member 2, as the grid starts with members 1, 2 and 3.
        model.removeMember(model.gridItems().at(1));
        WAIT_FOR(changed.count() == 1);
        EXPECT_EQ(ids(model.gridItems()), c.after);
        EXPECT_EQ(model.memberCount(), c.count);
        EXPECT_EQ(model.title(), QStringLiteral("聊天详情(2)"));
        EXPECT_TRUE(model.bShowDeleteBtn()) << "the remove mode stays on";
        // Still the starting value: unlike pinning, a removal does not set it.
        EXPECT_EQ(model.nRefreshState(), 0);
        // The server and its request log are shared by the cases of the loop.
        server->clearRequests();
    }
}

// The member goes only once the server has agreed. A refusal gives one tip and leaves items and
// count as loaded.
TEST_F(ChatInfoModelTest, FailedRemovalKeepsTheMember)
{
    ChatInfoModel model;
    loadGroup(model, groupInfo(3, 1, true));
    server->on("POST", "/api/reject", kFailure);
    QSignalSpy busy(&model, &ChatInfoModel::busyChanged);
    QSignalSpy tips(&model, &ChatInfoModel::tipRequested);
    model.removeMember(model.gridItems().at(1));
    ASSERT_TRUE(answered(busy));
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(ids(model.gridItems()), (QStringList{"1", "2", "3", "+", "-"}));
    EXPECT_EQ(model.memberCount(), 3);
}

// The record changes on success only. The fixture starts unpinned with push on, so a refused pin
// leaves false and a refused push leaves true.
TEST_F(ChatInfoModelTest, SwitchesFlipOnlyWhenTheServerTakesThem)
{
    const struct
    {
        bool pin;
        bool ok;
        bool topMsg;
        bool enablePush;
        qint64 refreshState;
    } cases[] = {
        {true, true, true, true, 1},
        {true, false, false, true, 0},
        // The push switch is the conversation's own: the list is not told.
        {false, true, false, false, 0},
        {false, false, false, true, 0},
    };
    for (const auto &c : cases) {
        ChatInfoModel model;
        loadGroup(model, groupInfo(2, 2, false));
        server->on("POST", c.pin ? "/api/stick" : "/api/pushBlackList", c.ok ? kOk : kFailure);
        QSignalSpy busy(&model, &ChatInfoModel::busyChanged);
        QSignalSpy rows(&model, &ChatInfoModel::rowsChanged);
        QSignalSpy tips(&model, &ChatInfoModel::tipRequested);
        c.pin ? model.togglePin() : model.togglePush();
        ASSERT_TRUE(answered(busy));
        SCOPED_TRACE(testing::Message() << (c.pin ? "pin" : "push") << (c.ok ? " ok" : " failed"));
        EXPECT_EQ(model.m_chatObjectVo()->bTopMsg, c.topMsg);
        EXPECT_EQ(model.m_chatObjectVo()->bEnablePush, c.enablePush);
        EXPECT_EQ(model.nRefreshState(), c.refreshState);
        EXPECT_EQ(tips.count(), c.ok ? 0 : 1);
        // A failure redraws the rows too, so the switch shows the record.
        EXPECT_EQ(rows.count(), 1);
        server->clearRequests();
    }
}

// The three flags are kept apart from nRefreshState(), which holds only the latest change:
// clearing sets it to 3 and a later pin to 1, yet the cleared history must still be told.
TEST_F(ChatInfoModelTest, LeavingTellsEveryKindOfChange)
{
    const struct
    {
        const char *what;
        QStringList steps;
        bool list;
        bool title;
        bool history;
    } cases[] = {
        {"nothing", {}, false, false, false},
        {"pin", {"pin"}, true, false, false},
        {"clear then pin", {"clear", "pin"}, true, false, true},
        {"rename then clear", {"rename", "clear"}, true, true, true},
        {"failed clear", {"failedClear"}, false, false, false},
    };
    for (const auto &c : cases) {
        ChatInfoModel model;
        loadGroup(model, groupInfo(2, 2, true));
        server->on("POST", "/api/stick", Reply::json(QJsonObject{}));
        QSignalSpy busy(&model, &ChatInfoModel::busyChanged);
        // The spy is not reset between steps, so the wait after the second step needs four
        // signals, not two.
        int calls = 0;
        for (const QString &step : c.steps) {
            if (step == "pin") {
                model.togglePin();
            } else if (step == "rename") {
                // Makes the model load the group again, and that load is the call waited for
                // below.
                model.infoChanged(true);
            } else {
                // Both remaining steps clear the history; only "clear" gets a success. The answer
                // is set anew for the step at hand.
                server->on("POST", "/api/clearChatRecord", step == "clear" ? kOk : kFailure);
                model.clearHistory();
            }
            ASSERT_TRUE(answered(busy, ++calls)) << c.what;
        }
        EXPECT_EQ(model.listNeedsReload(), c.list) << c.what;
        EXPECT_EQ(model.titleChanged(), c.title) << c.what;
        EXPECT_EQ(model.historyCleared(), c.history) << c.what;
    }
}

// A discussion takes further members in, so its present ones come chosen. A fixed group starts
// with none, and a one-to-one chat with its peer, who cannot be unticked.
TEST_F(ChatInfoModelTest, AddingMembersPreChoosesByKindOfChat)
{
    ChatInfoModel discussion;
    loadGroup(discussion, groupInfo(3, 1, true));
    EXPECT_EQ(ids(discussion.preChosenForAdding()), (QStringList{"1", "2", "3"}));
    ChatInfoModel group;
    loadGroup(group, groupInfo(3, 1, false));
    EXPECT_TRUE(group.preChosenForAdding().isEmpty());
    ChatInfoModel single;
    loadPeer(single);
    const auto chosen = single.preChosenForAdding();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first()->strUserID, QStringLiteral("77"));
    EXPECT_TRUE(chosen.first()->bCanNotCheck) << "the peer stays chosen";
}

// Only an unnamed discussion changes its title when members join. A fixed group is not reloaded,
// because the choice there made a new discussion.
TEST_F(ChatInfoModelTest, AfterThePickerADiscussionReloadsAndAnyOtherChatStartsOne)
{
    using After = ChatInfoModel::AfterChoose;
    const struct
    {
        bool discussion;
        bool unnamed;
        bool chosen;
        After after;
        bool title;
        qint64 refreshState;
    } cases[] = {
        {true, true, true, After::Reloading, true, 2},
        {true, false, true, After::Reloading, false, 0},
        {false, false, true, After::NewDiscussion, false, 1},
        {true, true, false, After::Nothing, false, 0},
    };
    for (const auto &c : cases) {
        ChatInfoModel model;
        loadGroup(model, groupInfo(2, 2, c.discussion, c.unnamed));
        auto group = std::make_shared<GroupVo>();
        group->strGroupNodeID = QStringLiteral("team-new");
        model.setChosenGroup(c.chosen ? group : nullptr);
        // loadGroup has already asked once and the log is kept between cases, so only the
        // difference from here counts.
        const int loads = server->countOf(kGroup);
        QSignalSpy changed(&model, &ChatInfoModel::chatChanged);
        SCOPED_TRACE(testing::Message() << c.discussion << c.unnamed << c.chosen);
        EXPECT_EQ(model.afterChoose(), c.after);
        // In the other cases chatChanged does not come and the wait would time out.
        if (c.after == After::Reloading)
            WAIT_FOR(changed.count() == 1);
        // Lets open requests finish first, so a reload that should not have gone out would be
        // counted too.
        WAIT_FOR(nothingInFlight());
        EXPECT_EQ(server->countOf(kGroup), loads + (c.after == After::Reloading ? 1 : 0));
        EXPECT_EQ(model.titleChanged(), c.title);
        EXPECT_EQ(model.nRefreshState(), c.refreshState);
    }
}

TEST_F(ChatInfoModelTest, ExitIsAnnouncedOnlyWhenTheServerTakesIt)
{
    for (const bool ok : {true, false}) {
        ChatInfoModel model;
        loadGroup(model, groupInfo(2, 2, true));
        server->on("POST", "/api/exitGroup", ok ? kOk : kFailure);
        QSignalSpy busy(&model, &ChatInfoModel::busyChanged);
        QSignalSpy exited(&model, &ChatInfoModel::exited);
        model.exitGroup();
        ASSERT_TRUE(answered(busy));
        EXPECT_EQ(exited.count(), ok ? 1 : 0);
        EXPECT_EQ(model.listNeedsReload(), ok);
        // The request names the group by its node id, not by refId 5. last() picks this case's
        // request, as the log holds those of both.
        EXPECT_EQ(server->requestsTo("/api/exitGroup").last().json.toObject().value("id").toString(),
                  QStringLiteral("team-5"));
    }
}

} // namespace
