// The chat sessions list against the fake chat server.
#include "ChatScreenTest.h"

#include "chat/ChatCountDao.h"
#include "chat/ChatNotices.h"
#include "chat/conversation/ChatContentViewController.h"
#include "chat/sessions/ChatListCell.h"
#include "chat/sessions/ChatListModel.h"
#include "chat/sessions/ChatListViewController.h"
#include "core/CommonSession.h"
#include "core/model/ChatObjectVo.h"
#include "core/model/GroupVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "net/ServerURL.h"
#include "people/PeopleNotices.h"
#include "platform/AppConfig.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "support/FakeServer.h"
#include "support/Markup.h"
#include "support/RunningAnimation.h"
#include "support/Wait.h"
#include "ui/AppState.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>

#include <gtest/gtest.h>

namespace kerav {
namespace {

using test::FakeServer;

QJsonObject listSingle(int peer, const QString &name, const QString &text, bool pinned = false)
{
    return QJsonObject{{"isGroup", false},
                       {"fromRefId", peer},
                       {"from", QStringLiteral("node-%1").arg(peer)},
                       {"fromNickName", name},
                       {"toRefId", 1234},
                       {"to", "node-me"},
                       {"toNickName", "我"},
                       {"dateFmt", "2016-03-01 09:00:00"},
                       {"contentText", text},
                       {"stick", pinned}};
}

QJsonObject listGroup(const QString &node, const QString &name, const QString &sender, const QString &text)
{
    return QJsonObject{{"isGroup", true},        {"toRefId", 5},        {"to", node},
                       {"toNickName", name},     {"fromRefId", 88},     {"from", "node-88"},
                       {"fromNickName", sender}, {"contentText", text}, {"dateFmt", "2016-03-01 09:00:00"}};
}

class ChatListScreenTest : public test::ChatScreenTest
{
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        signIn(QStringLiteral("1234"));
        ChatCountDao::clearUnseenChatNum();
    }
    void TearDown() override
    {
        ChatScreenTest::TearDown();
        ChatCountDao::clearUnseenChatNum();
    }

    // Opens the list on these sessions and waits for the first load.
    ChatListViewController *open(const QJsonArray &sessions)
    {
        server.on("GET", "/api/historySession", FakeServer::Reply::json(sessions));
        auto *screen = new ChatListViewController;
        show(screen);
        EXPECT_TRUE(test::waitUntil([&] { return screen->model()->sessions().size() == sessions.size(); }));
        return screen;
    }

    static QStringList names(const QList<std::shared_ptr<ChatObjectVo>> &list)
    {
        QStringList out;
        for (const auto &chat : list)
            out << (chat->nType == ChatSessionTypeSingle ? chat->strNAME : chat->strGroupName);
        return out;
    }

    static ChatListCell *cellAt(TableView *table, int row)
    {
        return qobject_cast<ChatListCell *>(table->cellForRow(IndexPath{0, row}));
    }
};

TEST_F(ChatListScreenTest, BadgeTextFollowsTheUnreadCount)
{
    const struct
    {
        qint64 count;
        const char *text;
    } cases[] = {{-1, ""}, {0, ""}, {1, "1"}, {9, "9"}, {10, "N"}, {250, "N"}};
    for (const auto &c : cases)
        EXPECT_EQ(ChatListCell::unseenText(c.count), QString::fromUtf8(c.text)) << c.count;
}

TEST_F(ChatListScreenTest, LastMessageLineNamesTheSenderOfGroupsOnly)
{
    ChatObjectVo chat;
    chat.strNAME = QStringLiteral("赵六");
    chat.strLastChatCon = QStringLiteral("开会[微笑]");
    chat.nType = ChatSessionTypeSingle;
    EXPECT_EQ(ChatListCell::lastMessageText(chat), QStringLiteral("开会[微笑]"));
    chat.nType = ChatSessionTypeGroup;
    EXPECT_EQ(ChatListCell::lastMessageText(chat), QStringLiteral("赵六: 开会[微笑]"));
    chat.strLastChatCon.clear();
    EXPECT_EQ(ChatListCell::lastMessageText(chat), QString());
}

TEST_F(ChatListScreenTest, RowsKeepTheServerOrderWithBadgesAndPinnedColour)
{
    for (int i = 0; i < 12; ++i)
        ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("vest_77"));
    ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("group_team-5"));
    ChatListViewController *screen =
        open(QJsonArray{listSingle(88, "赵六", "你好"), listSingle(77, "王五", "在吗", true),
                        listGroup("team-5", "研发部", "赵六", "开会")});
    EXPECT_EQ(names(screen->model()->sessions()), (QStringList{"赵六", "王五", "研发部"}));
    TableView *table = screen->sessionTable();
    ASSERT_EQ(table->numberOfRows(0), 3);
    ChatListCell *plain = cellAt(table, 0);
    ChatListCell *pinned = cellAt(table, 1);
    ChatListCell *team = cellAt(table, 2);
    ASSERT_TRUE(plain && pinned && team);
    EXPECT_EQ(plain->lblUnseeNum->text(), QString());
    EXPECT_TRUE(plain->imgViewUnseeNum->geometry().isEmpty());
    EXPECT_EQ(pinned->lblUnseeNum->text(), QStringLiteral("N"));
    EXPECT_EQ(pinned->imgViewUnseeNum->geometry(), QRect(46, 3, 18, 18));
    EXPECT_EQ(team->lblUnseeNum->text(), QStringLiteral("1"));
    EXPECT_EQ(pinned->backgroundColor(), SkinManage::colorNamed(QStringLiteral("Chat_bg_list")));
    EXPECT_EQ(plain->backgroundColor(), SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    EXPECT_EQ(team->lblName->text(), QStringLiteral("研发部"));
}

TEST_F(ChatListScreenTest, EmptySuccessfulReplyEmptiesRowsAndCounts)
{
    ChatListViewController *screen = open(QJsonArray{listSingle(77, "王五", "在吗")});
    ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("vest_77"));
    server.on("GET", "/api/historySession", FakeServer::Reply::json(QJsonArray{}));
    screen->getHistoryChatUserAndGroupListTask();
    WAIT_FOR(screen->model()->sessions().isEmpty());
    EXPECT_EQ(screen->sessionTable()->numberOfRows(0), 0);
    EXPECT_EQ(ChatCountDao::getUnseenChatSumNum(), 0);
}

TEST_F(ChatListScreenTest, FailedLoadKeepsRowsAndCounts)
{
    ChatListViewController *screen = open(QJsonArray{listSingle(77, "王五", "在吗")});
    ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("vest_77"));
    server.on("GET", "/api/historySession", FakeServer::Reply::json(QJsonObject{{"msg", "x"}}, 500));
    bool done = false;
    screen->getHistoryChatUserAndGroupListTask([&] { done = true; });
    WAIT_FOR(done);
    EXPECT_EQ(screen->model()->sessions().size(), 1);
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey(QStringLiteral("vest_77")), 1);
}

TEST_F(ChatListScreenTest, FirstLoadShowsTheWaitingOverlayUntilItsAnswer)
{
    server.on("GET", "/api/historySession",
              FakeServer::Reply::json(QJsonArray{listSingle(77, "王五", "在吗")}));
    server.holdNext("GET", "/api/historySession");
    auto *screen = new ChatListViewController;
    show(screen);
    WAIT_FOR(ProgressHUD::HUDForView(screen) != nullptr);
    EXPECT_TRUE(screen->model()->sessions().isEmpty());
    ASSERT_TRUE(server.releaseWhenWaiting());
    WAIT_FOR(screen->model()->sessions().size() == 1);
    EXPECT_EQ(ProgressHUD::HUDForView(screen), nullptr);
}

TEST_F(ChatListScreenTest, SearchListsNameMatchesBeforePinyinMatchesInAnyCase)
{
    // "王五" is found by its initials "WW"; "Wang Wei" by its name.
    ChatListViewController *screen = open(
        QJsonArray{listSingle(77, "王五", "a"), listSingle(88, "Tom", "b"), listSingle(99, "Wang Wei", "c")});
    for (const QString &text : {QStringLiteral("w"), QStringLiteral("W")}) {
        screen->searchTextDidChange(text);
        EXPECT_EQ(names(screen->model()->found()), (QStringList{"Wang Wei", "王五"})) << text.toStdString();
    }
    // Clearing the text keeps the last result; ending the search shows all.
    screen->searchTextDidChange(QString());
    EXPECT_EQ(screen->model()->found().size(), 2);
    screen->endSearch();
    EXPECT_EQ(names(screen->model()->found()), (QStringList{"王五", "Tom", "Wang Wei"}));
}

// The search row is one flat bar in the skin's field colour, as the other
// screens' search bars: no band of another colour, no corners of what lies
// under it.
TEST_F(ChatListScreenTest, TheSearchRowIsOneFlatBarInBothSkins)
{
    for (const int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin);
        SkinManage::setCurrentSkin(skin);
        ChatListViewController *screen = open(QJsonArray{listSingle(77, "王五", "a")});
        // The first load's overlay fades out over the field: its fade is
        // ended here, not waited for on the clock.
        for (ProgressHUD *hud : screen->findChildren<ProgressHUD *>()) {
            if (QVariantAnimation *fade = test::runningAnimation(hud))
                fade->setCurrentTime(fade->duration());
        }
        WAIT_FOR(std::ranges::none_of(screen->findChildren<ProgressHUD *>(),
                                      [](const ProgressHUD *hud) { return hud->isVisible(); }));
        auto *field = screen->findChild<QLineEdit *>(QStringLiteral("ChatSearchField"));
        ASSERT_NE(field, nullptr);
        const QImage row = screen->grab(field->geometry()).toImage();
        const QColor bar = SkinManage::colorNamed(QStringLiteral("All_textField_bg_color"));
        const int w = row.width() / row.devicePixelRatio();
        const int h = row.height() / row.devicePixelRatio();
        const qreal dpr = row.devicePixelRatio();
        for (const QPoint &at : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1),
                                 QPoint(3, h / 2), QPoint(w / 2, 3), QPoint(w - 60, h / 2)})
            EXPECT_EQ(row.pixelColor(int(at.x() * dpr), int(at.y() * dpr)), bar) << at.x() << "," << at.y();
        navigation()->setViewControllers({}, false);
        test::drainEvents();
    }
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

TEST_F(ChatListScreenTest, PushDuringSearchLeavesTheResults)
{
    ChatListViewController *screen =
        open(QJsonArray{listSingle(77, "王五", "a"), listSingle(88, "Tom", "b")});
    screen->searchTextDidChange(QStringLiteral("tom"));
    server.on("GET", "/api/historySession",
              FakeServer::Reply::json(QJsonArray{listSingle(99, "Tom Two", "c")}));
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kPushRefreshChatList);
    WAIT_FOR(screen->model()->sessions().size() == 1);
    EXPECT_EQ(names(screen->model()->found()), (QStringList{"Tom"}));
    EXPECT_EQ(screen->searchTable()->numberOfRows(0), 1);
}

TEST_F(ChatListScreenTest, SessionDeletedDuringSearchStaysGoneWhenTheTextIsCleared)
{
    ChatListViewController *screen =
        open(QJsonArray{listSingle(77, "王五", "a"), listSingle(88, "Tom", "b")});
    server.on("POST", "/api/removeHistorySession", FakeServer::Reply::json(QJsonObject{}));
    screen->searchTextDidChange(QStringLiteral("tom"));
    ASSERT_EQ(names(screen->model()->found()), (QStringList{"Tom"}));
    screen->deleteSession(0);
    // The row goes at once; the delete is answered.
    WAIT_FOR(server.countOf(QStringLiteral("/api/removeHistorySession")) == 1 && test::nothingInFlight());
    EXPECT_FALSE(names(screen->model()->sessions()).contains("Tom"));
    // An emptied field keeps the last result, without the deleted session.
    screen->searchTextDidChange(QString());
    EXPECT_TRUE(screen->model()->found().isEmpty());
    EXPECT_EQ(screen->searchTable()->numberOfRows(0), 0);
}

TEST_F(ChatListScreenTest, SessionDeletedFromResultsOfAnEarlierLoadLeavesTheFullList)
{
    ChatListViewController *screen =
        open(QJsonArray{listSingle(77, "王五", "a"), listSingle(88, "Tom", "b")});
    screen->searchTextDidChange(QStringLiteral("tom"));
    // A push reloads the full list with new records; the results stay.
    server.on("GET", "/api/historySession",
              FakeServer::Reply::json(QJsonArray{listSingle(88, "Tom", "new"), listSingle(77, "王五", "a")}));
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kPushRefreshChatList);
    WAIT_FOR(screen->model()->sessions().first()->strNAME == QStringLiteral("Tom"));
    server.on("POST", "/api/removeHistorySession",
              FakeServer::Reply::json(QJsonObject{{"msg", "删除失败"}}, 201));
    screen->deleteSession(0);
    EXPECT_EQ(names(screen->model()->sessions()), (QStringList{"王五"}));
    // The server keeps it: the session is back in both lists, once.
    WAIT_FOR(screen->model()->sessions().size() == 2);
    EXPECT_EQ(names(screen->model()->sessions()), (QStringList{"Tom", "王五"}));
    EXPECT_EQ(names(screen->model()->found()), (QStringList{"Tom"}));
    AlertView::visibleAlerts().last()->dismissWithClickedButtonIndex(0, false);
    server.on("POST", "/api/removeHistorySession", FakeServer::Reply::json(QJsonObject{}));
    screen->deleteSession(0);
    screen->endSearch();
    EXPECT_EQ(names(screen->model()->found()), (QStringList{"王五"}));
}

TEST_F(ChatListScreenTest, ChatPushUpdatesTheRightRowAndBadge)
{
    ChatListViewController *screen =
        open(QJsonArray{listSingle(77, "王五", "a"), listSingle(88, "赵六", "b")});
    // The application object counts the push, then tells the list.
    ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("vest_88"));
    server.on(
        "GET", "/api/historySession",
        FakeServer::Reply::json(QJsonArray{listSingle(88, "赵六", "新消息"), listSingle(77, "王五", "a")}));
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kPushRefreshChatList);
    WAIT_FOR(screen->model()->sessions().first()->strNAME == QStringLiteral("赵六"));
    ChatListCell *top = cellAt(screen->sessionTable(), 0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->lblUnseeNum->text(), QStringLiteral("1"));
    EXPECT_EQ(cellAt(screen->sessionTable(), 1)->lblUnseeNum->text(), QString());
}

TEST_F(ChatListScreenTest, PushWhileCoveredReloadsOnReturn)
{
    ChatListViewController *screen = open(QJsonArray{listSingle(77, "王五", "a")});
    push(new ViewController);
    const int loads = server.countOf(QStringLiteral("/api/historySession"));
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kUnreadChanged,
                                                         QVariantMap{{"type", 0}});
    EXPECT_TRUE(screen->model()->needsReload());
    // Without an object it is only a count change.
    screen->model()->setNeedsReload(false);
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kUnreadChanged);
    EXPECT_FALSE(screen->model()->needsReload());
    screen->model()->setNeedsReload(true);
    navigation()->popViewController(false);
    WAIT_FOR(!screen->model()->needsReload());
    EXPECT_EQ(server.countOf(QStringLiteral("/api/historySession")), loads + 1);
    EXPECT_EQ(AppState::currentPageName(), AppState::PAGE_CHAT_LIST);
}

TEST_F(ChatListScreenTest, RefreshFromLocalRedrawsWithoutAServerCall)
{
    ChatListViewController *screen = open(QJsonArray{listSingle(77, "王五", "a")});
    const int loads = server.countOf(QStringLiteral("/api/historySession"));
    ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("vest_77"));
    NotificationCenter::defaultCenter().postNotification(
        ChatNotices::kRefreshChatList, QVariantMap{{ChatNotices::kRefreshPara, ChatNotices::kFromLocal}});
    EXPECT_EQ(cellAt(screen->sessionTable(), 0)->lblUnseeNum->text(), QStringLiteral("1"));
    test::drainEvents();
    EXPECT_EQ(server.countOf(QStringLiteral("/api/historySession")), loads);
}

TEST_F(ChatListScreenTest, SwipeDeleteSendsTheNodeAndDropsTheCount)
{
    ChatListViewController *screen =
        open(QJsonArray{listSingle(77, "王五", "a"), listGroup("team-5", "研发部", "赵六", "b")});
    ChatCountDao::addOneUnseenChatNumByKey(QStringLiteral("group_team-5"));
    server.on("POST", "/api/removeHistorySession", FakeServer::Reply::json(QJsonObject{}));
    TableView *table = screen->sessionTable();
    const QPointF start = table->rectForRow(IndexPath{0, 1}).center();
    table->beginDrag(start);
    table->dragTo(start - QPointF(60, 0));
    table->endDrag();
    ASSERT_EQ(table->rowShowingDeleteButton(), (IndexPath{0, 1}));
    table->deleteButton()->click();
    EXPECT_EQ(names(screen->model()->sessions()), (QStringList{"王五"}));
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey(QStringLiteral("group_team-5")), 0);
    WAIT_FOR(server.countOf(QStringLiteral("/api/removeHistorySession")) == 1);
    const QJsonObject body =
        server.requestsTo(QStringLiteral("/api/removeHistorySession")).first().json.toObject();
    EXPECT_EQ(body.value("id").toString(), QStringLiteral("team-5"));
    EXPECT_TRUE(body.value("isGroup").toBool());
}

TEST_F(ChatListScreenTest, FailedDeleteBringsTheRowBackAndSaysSo)
{
    ChatListViewController *screen =
        open(QJsonArray{listSingle(77, "王五", "a"), listSingle(88, "赵六", "b")});
    const QString key = ChatListCell::unreadKey(*screen->model()->sessions().at(0));
    for (int i = 0; i < 3; ++i)
        ChatCountDao::addOneUnseenChatNumByKey(key);
    server.on("POST", "/api/removeHistorySession",
              FakeServer::Reply::json(QJsonObject{{"msg", "删除失败"}}, 201).delay(200));
    screen->deleteSession(0);
    EXPECT_EQ(names(screen->model()->sessions()), (QStringList{"赵六"}));
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey(key), 0);
    // A message that comes while the server answers counts on top.
    ChatCountDao::addOneUnseenChatNumByKey(key);
    WAIT_FOR(screen->model()->sessions().size() == 2);
    // The row comes back with its badge.
    EXPECT_EQ(ChatCountDao::getUnseenChatNumByKey(key), 4);
    EXPECT_EQ(cellAt(screen->sessionTable(), 0)->lblUnseeNum->text(), QStringLiteral("4"));
    EXPECT_EQ(names(screen->model()->sessions()), (QStringList{"王五", "赵六"}));
    EXPECT_EQ(screen->sessionTable()->numberOfRows(0), 2);
    const QList<AlertView *> alerts = AlertView::visibleAlerts();
    ASSERT_FALSE(alerts.isEmpty());
    EXPECT_EQ(alerts.last()->message(), QStringLiteral("删除失败"));
    alerts.last()->dismissWithClickedButtonIndex(0, false);
}

// Peer and group names from the server show as written.
TEST_F(ChatListScreenTest, OutsideNamesShowAsWritten)
{
    const QString name = test::hostileName();
    ChatListViewController *screen =
        open(QJsonArray{listSingle(77, name, "a"), listGroup("team-5", name + "群", name, "b")});
    for (int row = 0; row < 2; ++row) {
        ChatListCell *cell = cellAt(screen->sessionTable(), row);
        ASSERT_NE(cell, nullptr);
        // The name may end in "…".
        const QString shown = QStringLiteral("李四<img");
        ASSERT_TRUE(test::someLabelShows(cell, shown)) << row;
        ASSERT_EQ(test::labelsDrawingAsMarkup(cell, shown), QStringList()) << row;
    }
    screen->grab();
}

TEST_F(ChatListScreenTest, ChosenUserOrGroupOpensItsConversation)
{
    ChatListViewController *screen = open(QJsonArray{});
    server.on("POST", "*", FakeServer::Reply::json(QJsonArray{}));
    // Nothing chosen: another screen used the picker.
    NotificationCenter::defaultCenter().postNotification(PeopleNotices::kCompleteChooseAndStartChat);
    EXPECT_EQ(navigation()->topViewController(), screen);

    auto user = std::make_shared<UserVo>();
    user->strUserID = QStringLiteral("77");
    user->strUserName = QStringLiteral("王五");
    screen->completeChooseUserAction({user}, nullptr);
    NotificationCenter::defaultCenter().postNotification(PeopleNotices::kCompleteChooseAndStartChat);
    test::drainEvents();
    auto *chat = qobject_cast<ChatContentViewController *>(navigation()->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->chatObjectVo()->nType, ChatSessionTypeSingle);
    EXPECT_EQ(chat->chatObjectVo()->strVestID, QStringLiteral("77"));
    EXPECT_FALSE(screen->model()->hasChoice());
    navigation()->popViewController(false);
    test::drainEvents();

    auto team = std::make_shared<GroupVo>();
    team->strGroupID = QStringLiteral("5");
    team->strGroupNodeID = QStringLiteral("team-5");
    team->strGroupName = QStringLiteral("研发部");
    screen->completeChooseUserAction({user}, team);
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kCreateDiscussion);
    test::drainEvents();
    chat = qobject_cast<ChatContentViewController *>(navigation()->topViewController());
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->chatObjectVo()->nType, ChatSessionTypeGroup);
    EXPECT_EQ(chat->chatObjectVo()->strGroupNodeID, QStringLiteral("team-5"));
}

} // namespace
} // namespace kerav
