// The mailbox screen against the fake server: a row opens its thread, which
// reads and deletes it; boxes from the title menu; rows, pages and search.
#include "MessageScreensFixture.h"

#include "core/model/MenuVo.h"
#include "message/list/MainMessageListModel.h"
#include "message/list/MainMessageListViewController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "ui/lists/PagedList.h"

#include <QLabel>
#include <QLineEdit>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

TEST_F(MessageScreensTest, ARowOpensItsThreadWhichReadsAndDeletesIt)
{
    // The list gets this message as unread, while the thread's own answer below has it with
    // unreader 0.
    QJsonObject unread = messageJson(2);
    unread.insert("unreader", 1);
    server->on(
        "POST", rest("mobile/search/stream/toMe"),
        Reply::json(QJsonObject{{"content", QJsonArray{messageJson(1), unread}}, {"totalElements", 2}}));
    // The path holds the title id 100 and the message id 2, both as messageJson sets them.
    server->on("GET", rest("mobile/stream/returnList/100/2"),
               Reply::json(QJsonArray{messageJson(1), messageJson(2)}));
    server->on("GET", rest("mobile/stream/delete/2"), Reply::json(QJsonObject{}));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 2);
    EXPECT_EQ(list->topNavBarTitle(), "我的所有消息");
    EXPECT_EQ(list->findChild<QLineEdit *>("MessageSearchBar")->placeholderText(), "搜索作者");

    // Held from before the thread opens: the wait for nUnreader below ends when this same object
    // is marked read, not a newer copy of it.
    const auto row = list->model()->messageAt(1);
    list->openMessage(row);
    // The new screen is looked for after the queued events have run, not straight after the call.
    drainEvents();
    auto *detail = qobject_cast<MessageDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    WAIT_FOR(row->nUnreader == 0);

    // The answer is arranged before the tap, because the tap on delete does not come back until
    // its question is closed.
    answerNextQuestion(0);
    detail->clickDelete();
    // The server would still answer toMe with both messages, so a single row left means that the
    // deleted one was taken out of the list and not that the box was loaded again.
    WAIT_FOR(navigation->topViewController() == list);
    ASSERT_EQ(list->model()->messages().size(), 1);
    EXPECT_EQ(list->model()->messages().first()->strID, "1");
}

TEST_F(MessageScreensTest, AnotherBoxFromTheTitleMenuLoadsAndStopsWaiting)
{
    server->on("POST", rest("mobile/search/stream/toMe"),
               Reply::json(QJsonObject{{"content", QJsonArray{messageJson(1)}}, {"totalElements", 1}}));
    server->on("POST", rest("mobile/search/stream/fromMe"),
               Reply::json(QJsonObject{{"content", QJsonArray{messageJson(2)}}, {"totalElements", 1}}));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 1);
    auto fromMe = std::make_shared<MenuVo>();
    // Menu id "3" leads to the fromMe path.
    fromMe->strID = "3";
    list->completedChooseMenu(fromMe);
    // The list's adapter waits for the box, as for the first one.
    EXPECT_NE(ProgressHUD::HUDForView(list), nullptr);
    // Both boxes hold one row, so the count alone would already be true for the old box; the id
    // tells them apart.
    ASSERT_TRUE(waitUntil([&] {
        const auto rows = list->model()->messages();
        return rows.size() == 1 && rows.first()->strID == "2";
    }));
    drainEvents();
    EXPECT_EQ(ProgressHUD::HUDForView(list), nullptr);
    EXPECT_EQ(server->countOf(rest("mobile/search/stream/fromMe")), 1) << "one request for the box";
}

TEST_F(MessageScreensTest, AnotherBoxStartsAtItsTop)
{
    // Twenty rows with a total of twenty: the box is complete after one page. The ids run from
    // first, so the two boxes hold 1 to 20 and 101 to 120.
    const auto box = [](int first) {
        QJsonArray rows;
        for (int i = 0; i < 20; ++i)
            rows.append(messageJson(first + i));
        return Reply::json(QJsonObject{{"content", rows}, {"totalElements", 20}, {"lastPage", true}});
    };
    server->on("POST", rest("mobile/search/stream/toMe"), box(1));
    server->on("POST", rest("mobile/search/stream/fromMe"), box(101));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 20);
    drainEvents();
    auto *table = list->findChild<TableView *>(QStringLiteral("MessageList"));
    ASSERT_NE(table, nullptr);
    // If the table could not scroll, the offset of 0 expected at the end would prove nothing.
    ASSERT_GT(table->maximumOffset(), 200);
    table->setContentOffset(table->maximumOffset(), false);

    auto fromMe = std::make_shared<MenuVo>();
    fromMe->strID = "3";
    list->completedChooseMenu(fromMe);
    // Again the number of rows is the same before and after, so the wait looks at the id of the
    // first row.
    ASSERT_TRUE(waitUntil([&] {
        const auto rows = list->model()->messages();
        return !rows.isEmpty() && rows.first()->strID == "101";
    }));
    drainEvents();
    EXPECT_EQ(table->contentOffset(), 0) << "the newest rows show";
}

TEST_F(MessageScreensTest, RowsReadTheirMessageAndAFailedPageSaysNothing)
{
    QJsonObject first = messageJson(1);
    // A receiver of type S becomes the line 来自组：研发部; with its closing separator. The second
    // message has no such list, and its group label must be empty.
    first.insert("streamReadShipList",
                 QJsonArray{QJsonObject{
                     {"receiverId", 9}, {"receiverName", "研发部"}, {"receiverType", "S"}, {"ccType", "T"}}});
    // Two rows of five leave the box open, so there is a next page to ask for; that one is
    // answered with status 500.
    server->on("POST", rest("mobile/search/stream/toMe"),
               QList<Reply>{Reply::json(QJsonObject{{"content", QJsonArray{first, messageJson(2)}},
                                                    {"totalElements", 5}}),
                            Reply::json(QJsonObject{{"msg", "忙"}}, 500)});
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 2);
    drainEvents();
    auto *table = list->findChild<TableView *>("MessageList");
    ASSERT_TRUE(table);
    const struct
    {
        int row;
        const char *sender, *group, *title, *content;
    } rows[] = {{0, "王五", "来自组：研发部; ", "主题1", "正文1"}, {1, "王五", "", "主题2", "正文2"}};
    for (const auto &r : rows) {
        TableViewCell *cell = table->cellForRow(IndexPath{0, r.row});
        ASSERT_TRUE(cell) << r.row;
        // A label that is not there reads as "(none)", so it cannot pass for the empty group label
        // expected in row 1.
        const auto text = [cell](const char *name) {
            auto *label = cell->findChild<QLabel *>(QLatin1String(name));
            return label ? label->text() : QStringLiteral("(none)");
        };
        EXPECT_EQ(text("lblSender"), r.sender);
        EXPECT_EQ(text("lblFromGroup"), r.group);
        EXPECT_EQ(text("lblTitle"), r.title);
        EXPECT_EQ(text("lblContent"), r.content);
        // The row shows the day alone; the 08:00:00 of createDate is cut off.
        EXPECT_EQ(text("lblDateTime"), "2026-03-01");
    }

    // The next page fails: the waiting ends, the rows stay, no alert.
    list->model()->load(false);
    WAIT_FOR(server->countOf(rest("mobile/search/stream/toMe")) == 2);
    // The request is counted as soon as the server has it, before the failure is back at the
    // client, so the end of loading needs a wait of its own.
    WAIT_FOR(!list->model()->list()->isLoading());
    drainEvents();
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(list->model()->messages().size(), 2);
    EXPECT_FALSE(table->isLoadingMore());
}

TEST_F(MessageScreensTest, ASearchCoversTheBoxAndAnEmptyOrFailedOneSaysNoResults)
{
    server->on("POST", rest("mobile/search/stream/toMe"),
               Reply::json(QJsonObject{{"content", messagesJson(1, 3)}, {"totalElements", 3}}));
    auto *list = new MainMessageListViewController;
    list->setMainMessageType(1);
    show(list);
    WAIT_FOR(list->model()->messages().size() == 3);
    auto *bar = list->findChild<QLineEdit *>("MessageSearchBar");
    auto *results = list->findChild<TableView *>("MessageSearchResults");
    auto *noResults = list->findChild<QLabel *>("MessageNoResults");
    ASSERT_TRUE(bar && results && noResults);
    EXPECT_FALSE(results->isVisible());

    // The case with a row comes last, so it also shows that the no-results label goes away again
    // after two searches that showed it.
    const struct
    {
        const char *name;
        Reply reply;
        int rows;
    } cases[] = {{"none", Reply::json(QJsonObject{{"content", QJsonArray{}}}), 0},
                 {"failed", Reply::json(QJsonObject{{"msg", "忙"}}, 500), 0},
                 {"found", Reply::json(QJsonObject{{"content", messagesJson(8, 8)}}), 1}};
    // Requests are not cleared between the cases, so the expected count grows to 3.
    int searches = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest("mobile/search/stream/list"), c.reply);
        bar->setText(QStringLiteral("李"));
        // The signal is emitted directly, as if Return had been pressed; setting the text has not
        // counted as a search.
        emit bar->returnPressed();
        ++searches;
        // From the start of the search the box is covered, blank.
        EXPECT_TRUE(results->isVisible());
        EXPECT_FALSE(noResults->isVisible());
        EXPECT_EQ(results->numberOfRows(0), 0);
        WAIT_FOR(server->countOf(rest("mobile/search/stream/list")) == searches);
        // A failed search reaches SearchAnswered as well; the screen treats it like one that found
        // nothing.
        WAIT_FOR(list->model()->searchState() == MainMessageListModel::SearchAnswered);
        drainEvents();
        EXPECT_TRUE(results->isVisible());
        EXPECT_EQ(results->numberOfRows(0), c.rows);
        EXPECT_EQ(noResults->isVisible(), c.rows == 0);
        EXPECT_EQ(noResults->text(), "无结果");
        EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
        // Clearing the bar uncovers the box at once, without Return and without another request.
        // The next case then starts from hidden results.
        bar->clear();
        EXPECT_FALSE(results->isVisible()) << "a cleared bar shows the box again";
    }
}
