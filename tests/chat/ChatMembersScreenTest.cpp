// The member list, the joined-group picker and discussion naming against
// the fake chat server.
#include "ChatScreenTest.h"
#include "MemberRows.h"

#include "chat/ChatModule.h"
#include "chat/ChatNotices.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/group/ChatDiscussionNameViewController.h"
#include "chat/group/ChooseChatGroupViewController.h"
#include "chat/group/MemberListCell.h"
#include "chat/group/MemberListViewController.h"
#include "core/CommonSession.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "net/ServerURL.h"
#include "people/chooser/ChooseUserViewController.h"
#include "platform/AppConfig.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "support/FakeServer.h"
#include "support/Wait.h"
#include "ui/screens/RouteKeys.h"
#include "ui/screens/ScreenRegistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

namespace kerav {
namespace {

using test::FakeServer;
using test::ids;
using test::member;

// Gives the message of the last alert in the visible list and dismisses that alert with button 0,
// or a null string when none is up. The text is copied out before the dismissal, so the result
// does not depend on the alert living on. Closing it matters to callers that wait for another
// alert: one left open would satisfy their wait at once.
QString lastAlertAndClose()
{
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    if (alerts.isEmpty())
        return QString();
    const QString text = alerts.last()->message();
    alerts.last()->dismissWithClickedButtonIndex(0, false);
    return text;
}

// Fixture for the group screens: user "1" is signed in, a bare controller sits at the bottom of
// the navigation, and each chat-info notice is recorded in infoPosts.
class ChatMembersScreenTest : public test::ChatScreenTest
{
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        // The same id as Lily's in openMembers(), so the signed-in user is one of the listed
        // members.
        signIn(QStringLiteral("1"));
        ChatModule::registerScreens();
        show(new ViewController);
        // The handler writes to the fixture, so it must not run once the fixture is gone; it is
        // registered with `observer`, a member of the same fixture.
        NotificationCenter::defaultCenter().addObserver(
            ChatNotices::kRefreshChatInfo, &observer, [this](const Notification &n) {
                infoPosts << n.object.toMap().value(ChatNotices::kRefreshPara).toString();
            });
    }

    // Pushes a member list for discussion "team-5" with four members. The chat and the members are
    // set before the push, so the screen has both by the time it is shown.
    MemberListViewController *openMembers()
    {
        auto chat = std::make_shared<ChatObjectVo>();
        chat->nType = ChatSessionTypeGroup;
        chat->strGroupNodeID = QStringLiteral("team-5");
        chat->bDiscussion = true;
        auto *screen = new MemberListViewController;
        screen->setM_chatObjectVo(chat);
        screen->setAryOrignData({member("1", "Lily", "LL", "LILY"), member("2", "王五", "WW", "WANGWU"),
                                 member("3", "赵凌", "ZL", "ZHAOLING"), member("4", "Li Wu", "LW", "LIWU")});
        return push(screen);
    }

    QObject observer;
    // The kRefreshPara value of each notice in order of arrival. Tests compare the whole list, so
    // a notice too many fails as well as a missing one.
    QStringList infoPosts;
};

TEST_F(ChatMembersScreenTest, SearchShowsItsBarAndTheFoundMembers)
{
    MemberListViewController *screen = openMembers();
    // The search is expected to ignore case: lower-case "zl" finds only member 3, who was given
    // "ZL" and "ZHAOLING".
    screen->searchTextDidChange(QStringLiteral("zl"));
    EXPECT_EQ(ids(screen->listed()), (QStringList{"3"}));
    EXPECT_EQ(screen->memberTable()->numberOfRows(0), 1);
    // Ending the search brings back all four rows, so the filter must not have cut down the
    // original list.
    screen->endSearch();
    EXPECT_EQ(screen->memberTable()->numberOfRows(0), 4);
}

TEST_F(ChatMembersScreenTest, ALongMemberNameEndsInAnEllipsis)
{
    MemberListViewController *screen = openMembers();
    // The name is changed inside the member object the screen already holds. endSearch() is then
    // called, with no search running, to have the full list shown again before the cell is read.
    screen->members().first()->strUserName = QString(40, QChar(u'长'));
    screen->endSearch();
    auto *cell = qobject_cast<MemberListCell *>(screen->memberTable()->cellForRow(IndexPath{0, 0}));
    ASSERT_NE(cell, nullptr);
    // U+2026 is the single ellipsis character, not three dots. The check is on the text as shown,
    // since the name itself holds no ellipsis.
    EXPECT_TRUE(cell->lblName->shownText().endsWith(QChar(0x2026)))
        << cell->lblName->shownText().toStdString();
}

TEST_F(ChatMembersScreenTest, AddingReloadsMembersFromTheServerAndTellsDetailsOnce)
{
    MemberListViewController *screen = openMembers();
    EXPECT_EQ(screen->topNavBarTitle(), QStringLiteral("群成员(4)"));
    // Half an answer changes nothing.
    screen->completeChooseUserAction({member("9", "新人", "XR", "XINREN")}, nullptr);
    // A null group means the choice is not complete, so no reload may begin and the state stays 0.
    EXPECT_EQ(screen->refreshState(), 0);

    QJsonArray members;
    // Six members are served although only one is added to four. A list grown locally would have 5
    // rows, so 6 can only come from the reply.
    for (int i = 1; i <= 6; ++i)
        members.append(QJsonObject{{"refId", i},
                                   {"_id", QStringLiteral("node-%1").arg(i)},
                                   {"nickName", QStringLiteral("成员%1").arg(i)}});
    server.on("POST", "/api/getGroup",
              FakeServer::Reply::json(
                  QJsonObject{{"_id", "team-5"}, {"isDiscussion", true}, {"members", members}}));
    screen->completeChooseUserAction({member("9", "新人", "XR", "XINREN")}, std::make_shared<GroupVo>());
    WAIT_FOR(screen->members().size() == 6);
    EXPECT_EQ(screen->memberTable()->numberOfRows(0), 6);
    EXPECT_EQ(screen->topNavBarTitle(), QStringLiteral("群成员(4)"));
    // The notice is checked after leaving the screen. A list with exactly one entry shows that the
    // completed choice is told once, and that the incomplete one before it added nothing.
    screen->backButtonClicked();
    test::drainEvents();
    EXPECT_EQ(infoPosts, (QStringList{ChatNotices::kUpdateNameSuccess}));
}

// Counterpart of the test above: with no completed choice, going back must not make other screens
// refresh.
TEST_F(ChatMembersScreenTest, LeavingTheMemberListUnchangedPostsNothing)
{
    MemberListViewController *screen = openMembers();
    screen->backButtonClicked();
    test::drainEvents();
    EXPECT_TRUE(infoPosts.isEmpty());
}

// Keeps the group handed over by the picker; `chosen` stays null until a row is tapped.
class GroupChoice : public ChooseChatGroupDelegate
{
public:
    void completeChooseChatGroup(const std::shared_ptr<GroupVo> &group) override { chosen = group; }
    std::shared_ptr<GroupVo> chosen;
};

TEST_F(ChatMembersScreenTest, JoinedGroupsLoadAndATapHandsOneOver)
{
    server.on("GET", "/api/findMyGroup",
              FakeServer::Reply::json(QJsonArray{QJsonObject{{"name", "研发部"}, {"_id", "team-5"}},
                                                 QJsonObject{{"name", "篮球群"}, {"_id", "team-6"}}}));
    GroupChoice choice;
    auto *screen = new ChooseChatGroupViewController;
    screen->setDelegate(&choice);
    push(screen);
    // The test never asks for a load: showing the picker is enough to request the groups.
    WAIT_FOR(screen->groups().size() == 2);
    // The second row is tapped, so a picker that handed over the first group regardless would
    // fail.
    screen->didSelectRow(screen->groupTable(), IndexPath{0, 1});
    ASSERT_TRUE(choice.chosen);
    EXPECT_EQ(choice.chosen->strGroupNodeID, QStringLiteral("team-6"));
    // The picker does not close itself after a tap; used on its own like this, it stays on top.
    EXPECT_EQ(navigation()->topViewController(), screen);
}

// Keeps only the group from the user picker's answer; the list of users is ignored.
class ChosenChat : public ChooseUserViewControllerDelegate
{
public:
    void completeChooseUserAction(const QList<std::shared_ptr<UserVo>> &,
                                  const std::shared_ptr<GroupVo> &group) override
    {
        chosen = group;
    }
    std::shared_ptr<GroupVo> chosen;
};

// Goes from the user picker to the group picker and back: the chosen group must reach the user
// picker's own delegate, and both screens must be gone afterwards.
TEST_F(ChatMembersScreenTest, UserPickerGroupRowStartsTheChosenGroupsChat)
{
    server.on("GET", "/api/findMyGroup",
              FakeServer::Reply::json(QJsonArray{QJsonObject{{"name", "研发部"}, {"_id", "team-5"}}}));
    // Whatever else the screens ask for gets an empty object. The group route above must still win
    // over this wildcard, or the wait for one group would never end.
    server.on("*", "*", FakeServer::Reply::json(QJsonObject{}));
    // Taken before the push, to be compared with the top screen at the end.
    ViewController *root = navigation()->topViewController();
    ChosenChat chat;
    ChooseUserViewController *picker = push(ChatModule::makeUserPicker(&chat, ChooseUserTypeNewChat));
    // Stands in for a tap on the group row.
    emit picker->chooseChatGroupRequested();
    test::drainEvents();
    auto *groups = qobject_cast<ChooseChatGroupViewController *>(navigation()->topViewController());
    ASSERT_TRUE(groups);
    WAIT_FOR(groups->groups().size() == 1);
    groups->didSelectRow(groups->groupTable(), IndexPath{0, 0});
    test::drainEvents();
    ASSERT_TRUE(chat.chosen);
    EXPECT_EQ(chat.chosen->strGroupNodeID, QStringLiteral("team-5"));
    EXPECT_EQ(navigation()->topViewController(), root);
}

TEST_F(ChatMembersScreenTest, JoinedGroupsReplyThatIsNoListGivesNone)
{
    // A list that loads first makes the later emptiness meaningful: the count has to fall from 1
    // to 0. The group has no "_id" and still counts.
    server.on("GET", "/api/findMyGroup",
              FakeServer::Reply::json(QJsonArray{QJsonObject{{"name", "研发部"}}}));
    auto *screen = push(new ChooseChatGroupViewController);
    WAIT_FOR(screen->groups().size() == 1);
    server.on("GET", "/api/findMyGroup", FakeServer::Reply::json(QJsonObject{{"name", "x"}}));
    screen->groupTable()->beginRefreshing();
    WAIT_FOR(screen->groups().isEmpty());
    EXPECT_FALSE(screen->groupTable()->isRefreshing());
    // A successful reply with an object in place of an array counts as no groups, not as an error,
    // so there is no alert. Compare the 500 reply in the next test.
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
}

TEST_F(ChatMembersScreenTest, FailedGroupLoadAlertsAndKeepsTheGroups)
{
    server.on("GET", "/api/findMyGroup",
              FakeServer::Reply::json(QJsonArray{QJsonObject{{"name", "研发部"}}}));
    auto *screen = push(new ChooseChatGroupViewController);
    WAIT_FOR(screen->groups().size() == 1);
    // The same route now fails. Unlike the reply of the wrong shape, this must alert and leave the
    // loaded group in the list.
    server.on("GET", "/api/findMyGroup", FakeServer::Reply::json(QJsonObject{{"msg", "x"}}, 500));
    screen->groupTable()->beginRefreshing();
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(lastAlertAndClose(), QStringLiteral("网络错误,请稍后再试"));
    EXPECT_EQ(screen->groups().size(), 1);
    EXPECT_FALSE(screen->groupTable()->isRefreshing());
}

TEST_F(ChatMembersScreenTest, ReturnKeySavesTheTrimmedNameAndCloses)
{
    server.on("POST", "/api/renameGroup", FakeServer::Reply::json(QJsonObject{}));
    auto chat = std::make_shared<ChatObjectVo>();
    chat->nType = ChatSessionTypeGroup;
    chat->strGroupNodeID = QStringLiteral("team-5");
    // An unnamed discussion still carries a name, here two people's names joined. It must not be
    // offered for editing, so the field starts empty.
    chat->bUnnaming = true;
    chat->strGroupName = QStringLiteral("张三、李四");
    auto *screen = new ChatDiscussionNameViewController;
    screen->setM_chatObjectVo(chat);
    // Turns null when the screen is deleted, which is how the closing is checked. `screen` itself
    // must not be used after the save.
    QPointer<ChatDiscussionNameViewController> guard = push(screen);
    EXPECT_EQ(screen->nameField()->text(), QString());
    // Two spaces on each side; the request must carry just the two characters between them.
    screen->nameField()->setText(QStringLiteral("  周会  "));
    QTest::keyClick(screen->nameField(), Qt::Key_Return);
    WAIT_FOR(!infoPosts.isEmpty());
    const QJsonObject body = server.requestsTo("/api/renameGroup").first().json.toObject();
    EXPECT_EQ(body.value("name").toString(), QStringLiteral("周会"));
    EXPECT_EQ(body.value("id").toString(), QStringLiteral("team-5"));
    EXPECT_EQ(infoPosts, (QStringList{ChatNotices::kUpdateNameSuccess}));
    // The deletion is looked for only after pending events have run.
    test::drainEvents();
    EXPECT_TRUE(guard.isNull());
}

TEST_F(ChatMembersScreenTest, RefusedOrFailedNameKeepsTheScreen)
{
    // A 201 reply with a "msg" is expected to count as a refusal, with that text shown to the
    // user.
    server.on("POST", "/api/renameGroup", FakeServer::Reply::json(QJsonObject{{"msg", "名称重复"}}, 201));
    auto chat = std::make_shared<ChatObjectVo>();
    chat->strGroupName = QStringLiteral("周会");
    auto *screen = push(new ChatDiscussionNameViewController);
    screen->setM_chatObjectVo(chat);
    // Three spaces trim to nothing, so the name is refused on the device and no request goes out.
    screen->nameField()->setText(QStringLiteral("   "));
    screen->modifyDiscussionName();
    EXPECT_EQ(lastAlertAndClose(), QStringLiteral("聊天组名称不允许为空"));
    EXPECT_EQ(server.countOf("/api/renameGroup"), 0);
    screen->nameField()->setText(QStringLiteral("周会二"));
    screen->modifyDiscussionName();
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(lastAlertAndClose(), QStringLiteral("名称重复"));
    EXPECT_EQ(navigation()->topViewController(), screen);
    EXPECT_TRUE(infoPosts.isEmpty());
}

} // namespace
} // namespace kerav

namespace kerav {

// Builds the conversation from its registered name and route values alone, then checks that each
// value arrived in its chat object.
TEST(ChatScreensByName, AConversationOpensWithTheChatItIsNamed)
{
    // This test has no fixture, so it registers the screens itself; instantiate() looks them up by
    // name.
    ChatModule::registerScreens();
    std::unique_ptr<ViewController> screen(
        ScreenRegistry::instantiate("ChatModule", "ChatContentViewController",
                                    {{RouteKey::nType, 1},
                                     {RouteKey::strVestID, "1003"},
                                     {RouteKey::strNAME, "李娜"},
                                     {RouteKey::strIMGURL, "http://h/a.png"}}));
    auto *conversation = qobject_cast<ChatContentViewController *>(screen.get());
    ASSERT_NE(conversation, nullptr);
    ASSERT_NE(conversation->chatObjectVo(), nullptr);
    // The plain number 1 given in the route must arrive as the single-chat type.
    EXPECT_EQ(conversation->chatObjectVo()->nType, ChatSessionTypeSingle);
    EXPECT_EQ(conversation->chatObjectVo()->strVestID, "1003");
    EXPECT_EQ(conversation->chatObjectVo()->strNAME, "李娜");
    EXPECT_EQ(conversation->chatObjectVo()->strIMGURL, "http://h/a.png");
}

} // namespace kerav
