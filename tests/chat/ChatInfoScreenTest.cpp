// Chat details and its member grid against the fake chat server.
#include "ChatInfoFixture.h"
#include "ChatScreenTest.h"

#include "chat/ChatModule.h"
#include "chat/ChatNotices.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/group/ChatInfoViewController.h"
#include "chat/group/ChatMemberCollectionCell.h"
#include "chat/group/MemberListViewController.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/CommonSession.h"
#include "core/Globals.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "people/PeopleNotices.h"
#include "people/chooser/ChooseUserViewController.h"
#include "platform/AppConfig.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "support/FakeServer.h"
#include "support/Finger.h"
#include "support/Wait.h"
#include "ui/screens/QNavigationViewController.h"
#include "ui/views/SwitchControl.h"

#include <QAbstractButton>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace kerav {
namespace {

using test::FakeServer;

using test::groupInfo;

// Drives the details screen inside a navigation stack against the fake server. Input goes in
// through the screen's widgets and methods; results are read from the grid's members, the settings
// table, the recorded requests and the notices. openGroup registers the group's answer and passes
// the chat to openOn, which pushes the screen and waits for its members. Changes are told to the
// list and the conversation when the screen goes, so tests call leave() before they read listPosts
// and contentPosts.
class ChatInfoScreenTest : public test::ChatScreenTest
{
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        // The same id as member 1 of the fixture, so founder 1 in groupInfo means the signed-in
        // user.
        auto me = signIn(QStringLiteral("1"));
        // Goes out as orgId when a chat is pinned, which the switches test checks.
        me->strCompanyID = QStringLiteral("9");
        // A global that outlives the test, so its value is kept here and put back in TearDown.
        savedWidth = kScreenWidth;
        ChatModule::registerScreens();
        // A plain screen at the bottom, so that leave() has something to return to.
        show(new ViewController);
        // Only the kRefreshPara value of the notice is kept, in order of arrival. Comparing the
        // whole list then also checks that nothing was posted twice.
        NotificationCenter::defaultCenter().addObserver(
            ChatNotices::kRefreshChatList, &observer, [this](const Notification &n) {
                listPosts << n.object.toMap().value(ChatNotices::kRefreshPara).toString();
            });
        // Kept apart from the list's posts, since leaving may tell one of the two, both or
        // neither.
        NotificationCenter::defaultCenter().addObserver(
            ChatNotices::kRefreshChatContent, &observer, [this](const Notification &n) {
                contentPosts << n.object.toMap().value(ChatNotices::kRefreshPara).toString();
            });
    }
    void TearDown() override
    {
        ChatScreenTest::TearDown();
        kScreenWidth = savedWidth;
    }

    // The answer given here also serves later reloads, until a test registers another for the same
    // path.
    ChatInfoViewController *openGroup(const QJsonObject &info)
    {
        server.on("POST", "/api/getGroup", FakeServer::Reply::json(info));
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeGroup;
        chat->strGroupID = QStringLiteral("5");
        chat->strGroupNodeID = QStringLiteral("team-5");
        return openOn(chat);
    }
    ChatInfoViewController *openOn(const std::shared_ptr<ChatObjectVo> &chat)
    {
        auto *screen = new ChatInfoViewController;
        screen->setM_chatObjectVo(chat);
        // Remembered before the push, so that leave() can tell whether this very screen was
        // destroyed.
        details = screen;
        push(screen);
        // The members stay empty until the answer has been taken in. The chat is read from the
        // screen again at each try, in case the load puts another object in its place. This is an
        // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(test::waitUntil([&] { return !screen->m_chatObjectVo()->aryMember.isEmpty(); }));
        return screen;
    }
    // Lists the items in grid order, with "+" and "-" included, so mid(n) on a group of n gives
    // the pseudo members.
    QStringList gridIDs(ChatInfoViewController *screen) const
    {
        QStringList out;
        for (const auto &user : screen->m_chatObjectVo()->aryMember)
            out << user->strUserID;
        return out;
    }
    // Gives null when the row has no cell or the tagged view is not a SwitchControl, so callers
    // assert the result before they use it.
    SwitchControl *switchAt(ChatInfoViewController *screen, int section, int row) const
    {
        TableViewCell *cell = screen->settingsTable()->cellForRow(IndexPath{section, row});
        return cell ? qobject_cast<SwitchControl *>(Views::viewWithTag(cell->contentView(), 1002)) : nullptr;
    }
    void leave()
    {
        navigation()->popViewController(false);
        // The popped screen may be deleted only once the event loop runs, so pending events are
        // handled before the check.
        test::drainEvents();
        ASSERT_TRUE(details.isNull());
    }

    QObject observer;
    QStringList listPosts;
    QStringList contentPosts;
    // Turns null when the screen is destroyed, so it can be checked without touching a deleted
    // object.
    QPointer<ChatInfoViewController> details;
    double savedWidth = 320;
};

// Rows are items divided by columns, rounded up: at 375 there are 4 columns, so 9 items fill two
// rows and put one in a third. At 414 a fifth column fits, and 6 items need two rows. Both
// functions are static and need no open screen.
TEST_F(ChatInfoScreenTest, GridColumnsAndRowsFollowTheScreenWidth)
{
    const struct
    {
        double width;
        int items;
        int columns;
        int rows;
    } cases[] = {{320, 7, 4, 2}, {320, 4, 4, 1}, {320, 5, 4, 2},
                 {375, 7, 4, 2}, {375, 9, 4, 3}, {414, 6, 5, 2}};
    for (const auto &c : cases) {
        EXPECT_EQ(ChatInfoViewController::gridColumns(c.width), c.columns) << c.width;
        EXPECT_EQ(ChatInfoViewController::gridRows(c.items, c.width), c.rows) << c.width << " " << c.items;
    }
}

// A chat with one peer has no name section, no row for all members and no exit button. The answer
// says pinned, so the first switch must come up checked.
TEST_F(ChatInfoScreenTest, OneToOneChatShowsThePeerAndAddWithTwoSections)
{
    server.on(
        "POST", "/api/getWhisperSet",
        FakeServer::Reply::json(QJsonObject{{"_id", "node-77"}, {"nickName", "王五"}, {"stick", true}}));
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeSingle;
    chat->strVestID = QStringLiteral("77");
    ChatInfoViewController *screen = openOn(chat);
    EXPECT_EQ(screen->topNavBarTitle(), QStringLiteral("聊天详情"));
    EXPECT_EQ(gridIDs(screen), (QStringList{"77", "+"}));
    EXPECT_EQ(screen->settingsTable()->numberOfSections(), 2);
    EXPECT_FALSE(screen->allMembersRow()->isVisible());
    EXPECT_FALSE(screen->exitButton()->isVisible());
    EXPECT_EQ(screen->settingsTable()->geometry().height(), 172);
    ASSERT_TRUE(switchAt(screen, 0, 0));
    EXPECT_TRUE(switchAt(screen, 0, 0)->isChecked());
    // The peer is named by refId, taken from strVestID. Going through a variant makes the
    // comparison hold whether the id was sent as a number or as text.
    EXPECT_EQ(
        server.requestsTo("/api/getWhisperSet").first().json.toObject().value("refId").toVariant().toString(),
        QStringLiteral("77"));
}

// The grid holds seven items, but the title and the label of the members row say 5, because "+"
// and "-" are not counted.
TEST_F(ChatInfoScreenTest, FounderOfADiscussionSeesAddAndRemoveAndTheCount)
{
    ChatInfoViewController *screen = openGroup(groupInfo(5, 1, true));
    EXPECT_EQ(screen->topNavBarTitle(), QStringLiteral("聊天详情(5)"));
    EXPECT_EQ(gridIDs(screen).mid(5), (QStringList{"+", "-"}));
    // Seven items on a 320-point screen: 4 columns, 2 rows.
    EXPECT_EQ(screen->memberGrid()->geometry(), QRect(14, 10, 292, 190));
    EXPECT_EQ(screen->allMembersLabel()->text(), QStringLiteral("全部群成员(5)"));
    EXPECT_EQ(screen->settingsTable()->numberOfSections(), 3);
    EXPECT_TRUE(screen->exitButton()->isVisible());
}

// The page follows a finger wherever it lands, on a member or on a settings
// row, down to 删除并退出 at its foot; the drag taps nothing on its way.
TEST_F(ChatInfoScreenTest, ThePageScrollsByDraggingDownToItsFoot)
{
    // Twenty members with "+" and "-" make 22 items, or 6 rows of 4, which makes the page taller
    // than its window.
    ChatInfoViewController *screen = openGroup(groupInfo(20, 1, true));
    auto *page = screen->findChild<ScrollView *>();
    ASSERT_NE(page, nullptr);
    // The layout must be done and leave enough to scroll, or the drags below could not move the
    // page as far as the checks ask.
    WAIT_FOR(page->isVisible() && page->maximumOffset().y() > 100);
    QWidget *member = screen->memberGrid()->findChild<Button *>();
    TableViewCell *row = screen->settingsTable()->cellForRow(IndexPath{0, 0});
    ASSERT_NE(member, nullptr);
    ASSERT_NE(row, nullptr);
    // A drag also taken as a tap could open a screen, and the stack would then be deeper than
    // this.
    const int depth = navigation()->viewControllers().size();

    // Small moves that add up to 65. The check asks for more than 40, which leaves room for the
    // part used up before the movement counts as a drag.
    const QList<QPoint> up{{0, -5}, {0, -20}, {0, -20}, {0, -20}};
    for (QWidget *under : {member, static_cast<QWidget *>(row)}) {
        SCOPED_TRACE(under->metaObject()->className());
        // Back to the top, so the second drag starts from the same place as the first.
        page->setContentOffset(QPointF(0, 0));
        test::dragFinger(under, up);
        EXPECT_GT(page->contentOffset().y(), 40);
        EXPECT_EQ(navigation()->viewControllers().size(), depth) << "nothing opened";
    }
    test::dragFinger(row, {{0, -10}, {0, -400}});
    // The page may glide on after the finger lifts; its offset is final only when it has come to
    // rest.
    WAIT_FOR(!page->isDecelerating());
    EXPECT_EQ(page->contentOffset(), page->maximumOffset());
    // The button lies deeper in the page, so its corner is mapped into the page's coordinates. The
    // check then means that the whole button is in view.
    const QRect exit(screen->exitButton()->mapTo(page, QPoint(0, 0)), screen->exitButton()->size());
    EXPECT_TRUE(page->rect().contains(exit));
}

TEST_F(ChatInfoScreenTest, LongGroupAndMemberNamesEndInAnEllipsis)
{
    QJsonObject info = groupInfo(2, 1, true);
    info["name"] = QString(50, QChar(u'名'));
    QJsonArray members = info["members"].toArray();
    QJsonObject first = members.at(0).toObject();
    first["nickName"] = QString(20, QChar(u'长'));
    // QJsonArray and QJsonObject are values: the changed member has to be put back into the array,
    // and the array into info, or the answer would keep the short name.
    members[0] = first;
    info["members"] = members;
    ChatInfoViewController *screen = openGroup(info);
    TableViewCell *nameRow = screen->settingsTable()->cellForRow(IndexPath{0, 0});
    ASSERT_NE(nameRow, nullptr);
    auto *value = qobject_cast<Label *>(Views::viewWithTag(nameRow->contentView(), 1003));
    ASSERT_NE(value, nullptr);
    // U+2026 is the ellipsis. The text as shown is checked here, since the name that was set has
    // none.
    EXPECT_TRUE(value->shownText().endsWith(QChar(0x2026))) << value->shownText().toStdString();
    ASSERT_FALSE(screen->memberCells().isEmpty());
    ChatMemberCollectionCell *member = screen->memberCells().first();
    ASSERT_NE(member, nullptr);
    auto *name = qobject_cast<Label *>(member->lblName);
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026))) << name->shownText().toStdString();
}

// The cases match those of the model's test, seen through the screen. The title stays at 3
// whatever the pseudo members, and the exit button depends on the chat being a discussion, not on
// who founded it.
TEST_F(ChatInfoScreenTest, PseudoMembersFollowTheFounderRule)
{
    const struct
    {
        int founder;
        bool discussion;
        QStringList tail;
    } cases[] = {{1, true, {"+", "-"}}, {2, true, {"+"}}, {1, false, {"+"}}};
    for (const auto &c : cases) {
        ChatInfoViewController *screen = openGroup(groupInfo(3, c.founder, c.discussion));
        EXPECT_EQ(gridIDs(screen).mid(3), c.tail) << c.founder << c.discussion;
        EXPECT_EQ(screen->topNavBarTitle(), QStringLiteral("聊天详情(3)"));
        EXPECT_EQ(screen->exitButton()->isVisible(), c.discussion);
        // The next case pushes a new screen, so this one has to be gone first.
        leave();
    }
}

TEST_F(ChatInfoScreenTest, RemoveModeBadgesEveryoneButTheFounder)
{
    // The cells stand in grid order: 0 is the founder, 1 and 2 are the other members, 3 is "+" and
    // 4 is "-".
    ChatInfoViewController *screen = openGroup(groupInfo(3, 1, true));
    // "-" switches the remove mode on.
    screen->memberCells().at(4)->memberClicked();
    ASSERT_TRUE(screen->bShowDeleteBtn());
    // isVisibleTo() asks whether the badge would show if the screen did, so the result does not
    // depend on the window being shown.
    EXPECT_FALSE(screen->memberCells().at(0)->btnMinus->isVisibleTo(screen));
    EXPECT_TRUE(screen->memberCells().at(1)->btnMinus->isVisibleTo(screen));
    EXPECT_FALSE(screen->memberCells().at(3)->btnMinus->isVisibleTo(screen));
    // A tap on the grid outside the items ends it; the founder's long press
    // starts it again, another member's does nothing.
    screen->tapCollection();
    EXPECT_FALSE(screen->bShowDeleteBtn());
    screen->memberCells().at(1)->longPressMember();
    EXPECT_TRUE(screen->bShowDeleteBtn());

    // Registered before the tap on the badge, which sends the request.
    server.on("POST", "/api/reject", FakeServer::Reply::json(QJsonObject{}));
    screen->memberCells().at(1)->minusClicked();
    // Five items become four once the answer is in. The wait comes first because the title, the
    // grid and the mode are only worth checking after that.
    WAIT_FOR(screen->m_chatObjectVo()->aryMember.size() == 4);
    EXPECT_EQ(screen->topNavBarTitle(), QStringLiteral("聊天详情(2)"));
    EXPECT_EQ(gridIDs(screen), (QStringList{"1", "3", "+", "-"}));
    EXPECT_TRUE(screen->bShowDeleteBtn());
    // The request names the member by refId and the group by its node id.
    const QJsonObject body = server.requestsTo("/api/reject").first().json.toObject();
    EXPECT_EQ(body.value("refId").toVariant().toString(), QStringLiteral("2"));
    EXPECT_EQ(body.value("id").toString(), QStringLiteral("team-5"));
}

// The founder is member 2 while user 1 is signed in, so the press must not start the remove mode.
TEST_F(ChatInfoScreenTest, LongPressOfANonFounderChangesNothing)
{
    ChatInfoViewController *screen = openGroup(groupInfo(3, 2, true));
    screen->memberCells().at(0)->longPressMember();
    EXPECT_FALSE(screen->bShowDeleteBtn());
}

// Pinning succeeds and the push switch is refused, so one test sees a change kept and a change
// taken back. In a fixed group both switches are in section 0.
TEST_F(ChatInfoScreenTest, SwitchesSendTheStateShownAndRevertOnFailure)
{
    ChatInfoViewController *screen = openGroup(groupInfo(2, 2, false));
    server.on("POST", "/api/stick", FakeServer::Reply::json(QJsonObject{}));
    SwitchControl *pin = switchAt(screen, 0, 0);
    ASSERT_TRUE(pin);
    pin->click();
    // The record turns only when the server has agreed, so this also waits for the request checked
    // next.
    WAIT_FOR(screen->m_chatObjectVo()->bTopMsg);
    const QJsonObject stick = server.requestsTo("/api/stick").first().json.toObject();
    EXPECT_EQ(stick.value("set").toString(), QStringLiteral("add"));
    EXPECT_EQ(stick.value("type").toString(), QStringLiteral("G"));
    EXPECT_EQ(stick.value("orgId").toVariant().toString(), QStringLiteral("9"));
    EXPECT_EQ(screen->nRefreshState(), 1);

    server.on("POST", "/api/pushBlackList", FakeServer::Reply::json(QJsonObject{{"msg", "设置失败"}}, 201));
    SwitchControl *notices = switchAt(screen, 0, 1);
    // The fixture has push on, so the click below switches it off.
    ASSERT_TRUE(notices && notices->isChecked());
    notices->click();
    // The control flips at once, before any answer; the refusal has to turn it back.
    EXPECT_FALSE(notices->isChecked());
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().last()->message(), QStringLiteral("设置失败"));
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
    // The path is a blacklist, so switching push off sends "add", the same word that switches
    // pinning on.
    EXPECT_EQ(server.requestsTo("/api/pushBlackList").first().json.toObject().value("set").toString(),
              QStringLiteral("add"));
    EXPECT_TRUE(screen->m_chatObjectVo()->bEnablePush);
    // The switch is looked up anew, because the rows are redrawn after a refusal and the old
    // pointer may no longer be the one in the table.
    ASSERT_TRUE(switchAt(screen, 0, 1));
    EXPECT_TRUE(switchAt(screen, 0, 1)->isChecked());
}

// The second change replaces the first in nRefreshState(), from 3 to 1. The conversation must
// still hear of the cleared history, and the list of the pin. clearChatHistory() is called
// directly and asks no question here.
TEST_F(ChatInfoScreenTest, ClearThenPinTellsBothTheListAndTheConversation)
{
    ChatInfoViewController *screen = openGroup(groupInfo(2, 2, false));
    server.on("POST", "/api/clearChatRecord", FakeServer::Reply::json(QJsonObject{}));
    server.on("POST", "/api/stick", FakeServer::Reply::json(QJsonObject{}));
    screen->clearChatHistory();
    WAIT_FOR(screen->nRefreshState() == 3);
    screen->switchTopChatAction();
    WAIT_FOR(screen->nRefreshState() == 1);
    // The notices go out when the screen is left, so both lists are read after this.
    leave();
    EXPECT_EQ(listPosts, (QStringList{ChatNotices::kFromServer}));
    EXPECT_EQ(contentPosts, (QStringList{ChatNotices::kRefreshData}));
}

// The clear row asks its question before anything goes: a message above
// 取消 and 清空聊天记录; cancelled, nothing is sent.
TEST_F(ChatInfoScreenTest, ClearingAsksAQuestionFirst)
{
    ChatInfoViewController *screen = openGroup(groupInfo(2, 2, false));
    TableView *table = screen->settingsTable();
    // The search below goes through visible rows only, so the table must be on screen first.
    WAIT_FOR(table->isVisible());
    // Found by its text and not by a fixed index. It stays empty if no row has that text, and the
    // assertion stops the test before it is used.
    std::optional<IndexPath> clearRow;
    for (const IndexPath &p : table->indexPathsForVisibleRows())
        for (const QLabel *label : table->cellForRow(p)->findChildren<QLabel *>())
            if (label->text() == QStringLiteral("清空聊天记录"))
                clearRow = p;
    ASSERT_TRUE(clearRow);
    // rectForRow() counts from the top of the content, a click from the top of the widget. With
    // the table scrolled by 30, a row centred at 150 is clicked at 120.
    const QPoint at =
        table->rectForRow(*clearRow).center().toPoint() - QPoint(0, int(table->contentOffset()));
    QTest::mouseClick(table, Qt::LeftButton, {}, at);
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    AlertView *sheet = AlertView::visibleAlerts().last();
    EXPECT_FALSE(sheet->message().trimmed().isEmpty());
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), QStringLiteral("取消"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), QStringLiteral("清空聊天记录"));
    sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
    // Gives a request sent by mistake the chance to reach the server before it is counted.
    test::drainEvents();
    EXPECT_EQ(server.countOf("/api/clearChatRecord"), 0);
}

// Loading the chat must not count as a change of it, so leaving straight away tells neither side.
TEST_F(ChatInfoScreenTest, NothingChangedPostsNothing)
{
    openGroup(groupInfo(2, 2, false));
    leave();
    EXPECT_TRUE(listPosts.isEmpty());
    EXPECT_TRUE(contentPosts.isEmpty());
}

TEST_F(ChatInfoScreenTest, RenamedDiscussionReloadsAndRetitlesTheConversation)
{
    ChatInfoViewController *screen = openGroup(groupInfo(2, 2, true));
    QJsonObject renamed = groupInfo(2, 2, true);
    renamed["name"] = "新名字";
    // The new name has to be in place before the notice, since the reload it sets off takes
    // whatever answer is registered then.
    server.on("POST", "/api/getGroup", FakeServer::Reply::json(renamed));
    const int loads = server.countOf("/api/getGroup");
    NotificationCenter::defaultCenter().postNotification(
        ChatNotices::kRefreshChatInfo,
        QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kUpdateNameSuccess}});
    // First the request must reach the server, then its answer must be taken in. Leaving between
    // the two would drop the new name before the screen had it.
    WAIT_FOR(server.countOf("/api/getGroup") == loads + 1);
    WAIT_FOR(screen->m_chatObjectVo()->strGroupName == "新名字");
    leave();
    EXPECT_EQ(listPosts, (QStringList{ChatNotices::kFromServer}));
    // The conversation is told to change its title, not to load its messages again.
    EXPECT_EQ(contentPosts, (QStringList{ChatNotices::kRefreshTitle}));
}

// The sessions list lies under the details, and a successful exit must end there.
TEST_F(ChatInfoScreenTest, ExitReturnsToTheSessionsList)
{
    // The list asks for its sessions itself, so the answer is registered before it is pushed.
    server.on("GET", "/api/historySession", FakeServer::Reply::json(QJsonArray{}));
    auto *list = push(new ChatListViewController);
    ChatInfoViewController *screen = openGroup(groupInfo(2, 2, true));
    server.on("POST", "/api/exitGroup", FakeServer::Reply::json(QJsonObject{}));
    screen->exitChatGroup();
    WAIT_FOR(navigation()->topViewController() == list);
    EXPECT_EQ(server.requestsTo("/api/exitGroup").first().json.toObject().value("id").toString(),
              QStringLiteral("team-5"));
}

// The stack is the list, the conversation and the details on top. The user goes back by one screen
// while the exit is still unanswered, and the answer then has to take the conversation away as
// well.
TEST_F(ChatInfoScreenTest, AnExitAnsweredAfterItsScreenLeftTakesItsConversationAlong)
{
    server.on("GET", "/api/historySession", FakeServer::Reply::json(QJsonArray{}));
    server.on("*", "/api/findGMessage", FakeServer::Reply::json(QJsonArray{}));
    auto *list = push(new ChatListViewController);
    auto group = std::make_shared<ChatObjectVo>();
    group->nType = ChatSessionTypeGroup;
    group->strGroupID = QStringLiteral("5");
    group->strGroupNodeID = QStringLiteral("team-5");
    auto *conversation = new ChatContentViewController;
    conversation->setM_chatObjectVo(group);
    push(conversation);
    ChatInfoViewController *screen = openGroup(groupInfo(2, 2, true));
    // Holds the answer back until it is released below, so the details can be left in between.
    server.on("POST", "/api/exitGroup",
              FakeServer::Reply(FakeServer::Reply::json(QJsonObject{})).untilReleased());
    screen->exitChatGroup();
    // The exit must have reached the server before the screen goes, or there would be no answer
    // left to release.
    WAIT_FOR(server.countOf("/api/exitGroup") == 1);
    leave();
    // Nothing has been answered yet, so only the details are gone.
    EXPECT_EQ(navigation()->topViewController(), conversation);
    ASSERT_TRUE(server.releaseWhenWaiting());
    // As staying would: the group's conversation, whose sends would fail, goes too.
    WAIT_FOR(navigation()->topViewController() == list);
}

// The picker is not opened here. Its result is handed to the details directly, as if a new
// discussion had been made in it.
TEST_F(ChatInfoScreenTest, NewDiscussionFromAOneToOneChatOpensWhereverItStarted)
{
    server.on("POST", "/api/getWhisperSet", FakeServer::Reply::json(QJsonObject{{"nickName", "王五"}}));
    server.on("*", "/api/findGMessage", FakeServer::Reply::json(QJsonArray{}));
    auto group = std::make_shared<GroupVo>();
    group->strGroupNodeID = QStringLiteral("team-new");
    group->strGroupName = QStringLiteral("新讨论组");
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeSingle;
    chat->strVestID = QStringLiteral("77");

    // Without a sessions list below, the conversation opens over the details.
    ChatInfoViewController *screen = openOn(chat);
    // The order matters: this hands over the new group, and the notice after it opens that group's
    // conversation.
    screen->completeChooseUserAction({}, group);
    NotificationCenter::defaultCenter().postNotification(PeopleNotices::kCompleteChooseAndStartChat);
    test::drainEvents();
    auto *opened = qobject_cast<ChatContentViewController *>(navigation()->topViewController());
    // The cast gives null if another screen is on top, so this checks which screen was opened
    // before its chat is read.
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->chatObjectVo()->strGroupNodeID, QStringLiteral("team-new"));
}

// The grid has five items, but the list opened from the row must hold the three real members and
// say 3 in its title.
TEST_F(ChatInfoScreenTest, AllMembersRowOpensTheListWithoutPseudoMembers)
{
    ChatInfoViewController *screen = openGroup(groupInfo(3, 1, true));
    screen->getAllChatMember();
    test::drainEvents();
    auto *members = qobject_cast<MemberListViewController *>(navigation()->topViewController());
    ASSERT_TRUE(members);
    EXPECT_EQ(members->members().size(), 3);
    EXPECT_EQ(members->topNavBarTitle(), QStringLiteral("群成员(3)"));
}

TEST_F(ChatInfoScreenTest, AddingMembersPreChoosesOnlyRealMembers)
{
    ChatInfoViewController *screen = openGroup(groupInfo(3, 1, true));
    // Index 3 follows the three members, and the next line makes sure it is "+" before it is
    // tapped.
    const auto plus = screen->m_chatObjectVo()->aryMember.at(3);
    ASSERT_EQ(plus->strUserID, "+");
    screen->clickMemberAction(plus);
    test::drainEvents();
    auto *picker = qobject_cast<ChooseUserViewController *>(navigation()->topViewController());
    ASSERT_TRUE(picker);
    // "+" and "-" are items of the same kind as the members, so they have to be left out when the
    // picker is filled.
    QStringList chosen;
    for (const auto &user : picker->aryUserPreChoosed())
        chosen << user->strUserID;
    EXPECT_EQ(chosen, (QStringList{"1", "2", "3"}));
    // The details' grid keeps its own items.
    EXPECT_EQ(gridIDs(screen).mid(3), (QStringList{"+", "-"}));
}

// Starts from the conversation, to check that its button hands its own chat on to the details.
TEST_F(ChatInfoScreenTest, ConversationInfoButtonOpensTheDetailsOfItsChat)
{
    server.on("*", "/api/findGMessage", FakeServer::Reply::json(QJsonArray{}));
    server.on("POST", "/api/getGroup", FakeServer::Reply::json(groupInfo(2, 2, false)));
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeGroup;
    // No strGroupID is set: the node id alone must be enough to load the group, and it is what the
    // request carries.
    chat->strGroupNodeID = QStringLiteral("team-5");
    auto *conversation = new ChatContentViewController;
    conversation->setM_chatObjectVo(chat);
    push(conversation);
    ASSERT_TRUE(conversation->rightNavButton());
    conversation->rightNavButton()->click();
    test::drainEvents();
    auto *opened = qobject_cast<ChatInfoViewController *>(navigation()->topViewController());
    ASSERT_TRUE(opened);
    // Two members and "+" make three items; "-" is missing, as this is a fixed group.
    WAIT_FOR(opened->m_chatObjectVo()->aryMember.size() == 3);
    EXPECT_EQ(server.requestsTo("/api/getGroup").first().json.toObject().value("id").toString(),
              QStringLiteral("team-5"));
}

} // namespace
} // namespace kerav
