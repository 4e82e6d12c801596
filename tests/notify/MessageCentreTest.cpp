// The message centre: its unread counts, when it asks for them, and where
// its rows lead.
#include "NotifyScreenTest.h"

#include "notify/MenuMessageCell.h"
#include "notify/MessageModel.h"
#include "notify/MessageViewController.h"
#include "notify/NotifyListModel.h"
#include "notify/NotifyListViewController.h"
#include "notify/NotifyNotices.h"
#include "notify/NotifyTypeVo.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "ui/screens/RouteKeys.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Drives the message centre screen with scripted replies and checks the badges it shows, the
// moments it asks for counts and the screens its rows open. Replies given as a list are served one
// per request in order, so an extra or missing request shifts the later answers. Answers arrive
// through the event loop, which is why the tests wait for a badge or an answered request before
// the next step. The timing tests hand the fixture's clock to MessageModel before opening the
// screen and move time by assigning to it.
const QString kCounts = QStringLiteral("mobile/remind/allRemindCount");

QJsonObject centreCounts(const QString &all, const QString &todo, const QString &reply, const QString &praise,
                         const QString &message)
{
    return {
        {"allRemindCount", all}, {"todo", todo}, {"reply", reply}, {"praise", praise}, {"message", message}};
}

class MessageCentreTest : public NotifyScreenTest
{
protected:
    MessageViewController *openCentre()
    {
        auto *screen = new MessageViewController;
        screen->setHomeViewController(home.get());
        return show(screen);
    }
    // A dash stands for a hidden badge as well as for a missing cell. A count that is kept but not
    // shown therefore looks like none here and has to be read with notifyNum.
    static QStringList shownCounts(MessageViewController *screen)
    {
        QStringList shown;
        for (int row = 0; row < 5; ++row) {
            auto *cell = static_cast<MenuMessageCell *>(screen->menuTable()->cellForRow({0, row}));
            shown << (cell && cell->lblTipNum->isVisible() ? cell->lblTipNum->text() : QStringLiteral("-"));
        }
        return shown;
    }
    // The clock function captures the fixture and not this value, so assigning a new time takes
    // effect at the model's next reading.
    QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
};

TEST_F(MessageCentreTest, CountsComeOnlyFromAFiveElementReply)
{
    server->on("GET", rest(kCounts),
               QList<Reply>{Reply::json(centreCounts("12", "3", "0", "250", "7")),
                            Reply::json(QJsonArray{1, 2}), Reply::json(centreCounts("1", "1", "", "", ""))});
    MessageViewController *screen = openCentre();
    EXPECT_EQ(server->countOf(rest(kCounts)), 0) << "nothing is asked at load";
    EXPECT_EQ(shownCounts(screen), (QStringList{"-", "-", "-", "-", "-"}));

    screen->updateNoticeNum(false);
    WAIT_FOR(shownCounts(screen).first() == "3");
    // The chat row has no count and the private messages' is kept unshown.
    EXPECT_EQ(shownCounts(screen), (QStringList{"3", "-", "250", "-", "-"}));
    EXPECT_EQ(screen->notifyNum(4), "7");
    EXPECT_EQ(screen->notifyNum(3), "");

    // Direct calls are not held back by the fifteen-second rule that tabDidShow follows: three in
    // quick succession make three requests.
    screen->updateNoticeNum(false);
    // This reply must leave the badges alone, so there is no visible change to wait for. The
    // number of answered requests is the signal instead.
    WAIT_FOR(answered(rest(kCounts)) == 2);
    EXPECT_EQ(shownCounts(screen), (QStringList{"3", "-", "250", "-", "-"})) << "not an object: counts stay";

    screen->updateNoticeNum(false);
    WAIT_FOR(shownCounts(screen).first() == "1");
    EXPECT_EQ(server->countOf(rest(kCounts)), 3);
    EXPECT_EQ(shownCounts(screen), (QStringList{"1", "-", "-", "-", "-"})) << "empty counts read as 0";
}

TEST_F(MessageCentreTest, TabSwitchesAskAtMostOnceInFifteenSeconds)
{
    server->on("GET", rest(kCounts),
               QList<Reply>{Reply::json(centreCounts("0", "1", "0", "0", "0")),
                            Reply::json(QJsonObject{}, 500),
                            Reply::json(centreCounts("0", "2", "0", "0", "0")),
                            Reply::json(centreCounts("0", "3", "0", "0", "0")),
                            Reply::json(centreCounts("0", "4", "0", "0", "0")),
                            Reply::json(centreCounts("0", "5", "0", "0", "0"))});
    MessageModel::setClock([this] { return clock; });
    MessageViewController *screen = openCentre();

    screen->tabDidShow();
    WAIT_FOR(shownCounts(screen).first() == "1");
    EXPECT_EQ(server->countOf(rest(kCounts)), 1);
    EXPECT_EQ(screen->lastNoticeLoad(), clock);

    struct Step
    {
        qint64 afterMs;
        int requests;
    };
    // From the successful load at 0: exactly 15 s is still fresh.
    const Step steps[] = {{1000, 1}, {15000, 1}, {15001, 2}};
    // The offsets count from this fixed start and do not add up: the last step is 15001 ms after
    // the first load, not 31001.
    const QDateTime start = clock;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.afterMs);
        clock = start.addMSecs(s.afterMs);
        screen->tabDidShow();
        // When no request is expected, the wait below is already satisfied. Draining first lets an
        // unwanted request go out before it is counted.
        drainEvents();
        WAIT_FOR(answered(rest(kCounts)) == s.requests);
        EXPECT_EQ(server->countOf(rest(kCounts)), s.requests);
    }
    // That second request failed: the time of the last success stays.
    EXPECT_EQ(screen->lastNoticeLoad(), start);
    // The clock has not moved since the failed request, yet the screen asks again, because the
    // last success is still 15001 ms old. A failure does not start a new waiting period.
    screen->tabDidShow();
    WAIT_FOR(shownCounts(screen).first() == "2");
    EXPECT_EQ(server->countOf(rest(kCounts)), 3);
    EXPECT_EQ(screen->lastNoticeLoad(), clock);

    // A pull and a list left after a change always ask. Each answer is
    // waited for as shown: a request sent before the last one is answered
    // would replace it.
    screen->menuTable()->beginRefreshing();
    WAIT_FOR(shownCounts(screen).first() == "3");
    EXPECT_EQ(server->countOf(rest(kCounts)), 4);
    EXPECT_FALSE(screen->menuTable()->isRefreshing());
    // The clock still stands at the last tab load, so a tab switch would send nothing now. The
    // notification asks regardless of that.
    NotificationCenter::defaultCenter().postNotification(NotifyNotices::kRefreshNotifyTypeList);
    WAIT_FOR(shownCounts(screen).first() == "4");
    EXPECT_EQ(server->countOf(rest(kCounts)), 5);
}

TEST_F(MessageCentreTest, ANewMessageCentreAsksAtOnce)
{
    server->on("GET", rest(kCounts), Reply::json(centreCounts("0", "1", "0", "0", "0")));
    MessageModel::setClock([this] { return clock; });
    MessageViewController *first = openCentre();
    first->tabDidShow();
    WAIT_FOR(first->lastNoticeLoad() == clock);
    // Ends the first home screen; the pointer to its message centre is not used after this.
    delete navigation.data();
    drainEvents();

    // Within 15 s of the first screen's load, a new home screen's message
    // centre still shows its counts.
    MessageViewController *again = openCentre();
    again->tabDidShow();
    WAIT_FOR(again->lastNoticeLoad() == clock);
    // Both loads happen at the same clock time, so a second request shows that the time of the
    // last load belongs to each screen and is not shared between them.
    EXPECT_EQ(server->countOf(rest(kCounts)), 2);
    EXPECT_EQ(shownCounts(again).first(), "1");
    again->tabDidShow();
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kCounts)), 2) << "its own load is fresh";
}

TEST_F(MessageCentreTest, RowsOpenByPositionWithTheTabBarHidden)
{
    struct Case
    {
        int row;
        const char *module;
        const char *identifier;
        QVariantMap parameters;
    } cases[] = {
        {0, "NotifyModule", "NotifyListViewController", {}},
        {1, "NotifyModule", "NotifyListViewController", {}},
        {2, "NotifyModule", "NotifyListViewController", {}},
        {3, "ChatModule", "ChatListViewController", {}},
        {4, "MessageModule", "MainMessageListViewController", {{RouteKey::mainMessageType, 1}}},
    };
    // Indexed by row for the first three rows. The types are not consecutive, 12 being followed by
    // 14, so the row number plus 11 would be wrong for row 2.
    const qint64 listTypes[] = {11, 12, 14};
    // The mailbox is another feature's: a stand-in under its name.
    PlaceholderViewController::addPlaceholder("MessageModule", "MainMessageListViewController", "私信");
    // The notification lists opened by the first three rows get an empty page as their answer.
    server->on("POST", rest("mobile/remind/query"), Reply::json(QJsonObject{{"content", QJsonArray{}}}));
    MessageViewController *screen = openCentre();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        // Shown again before each row, so that the check after the tap proves this row hid it and
        // not an earlier one.
        home->setTabBarHidden(false);
        screen->didSelectRow(screen->menuTable(), {0, c.row});
        drainEvents();
        EXPECT_TRUE(home->isTabBarHidden());
        // The first three rows open the same screen class, so the type in its model is what tells
        // them apart. The other two lead to placeholders, which are compared by route and
        // parameters.
        if (c.row < 3) {
            auto *list = qobject_cast<NotifyListViewController *>(top());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->model()->mainType(), listTypes[c.row]);
        } else {
            EXPECT_TRUE(topIsPlaceholder(c.module, c.identifier, c.parameters));
        }
        navigation->popViewController(false);
        drainEvents();
        EXPECT_EQ(top(), screen);
        EXPECT_FALSE(home->isTabBarHidden()) << "back on the root the tab bar shows";
    }
}

} // namespace
