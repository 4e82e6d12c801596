// The mailbox without its screen: modes, boxes, pages, search, which rows
// open and rows a thread deleted.
#include "support/NetTest.h"

#include "core/model/MessageVo.h"
#include "message/MessageJson.h"
#include "message/MessageListModel.h"
#include "ui/lists/PagedList.h"

#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kToMe = QStringLiteral("mobile/search/stream/toMe");
const QString kList = QStringLiteral("mobile/search/stream/list");

// An undefined total leaves the key out of the body altogether, which is not the same as sending 0
// or null.
Reply page(int first, int last, QJsonValue total = QJsonValue::Undefined)
{
    QJsonObject body{{"content", messagesJson(first, last)}};
    if (!total.isUndefined())
        body.insert("totalElements", total);
    return Reply::json(body);
}

class MessageListModelTest : public NetTest
{
protected:
    // Here n is the number of requests the path has had since they were last cleared, not the
    // number of new ones, so callers count 1, 2, 3 through a test. The client and the event queue
    // then run on before the caller looks at the model. A failed ASSERT leaves this helper but not
    // the calling test.
    void settle(const QString &path, int n)
    {
        ASSERT_TRUE(waitUntil([&] { return server->countOf(rest(path)) == n; })) << path.toStdString();
        server->settleClient();
        drainEvents();
    }
    // Keeps the order and any repeated id, so a comparison also catches rows that are doubled or
    // out of place.
    static QStringList ids(const QList<std::shared_ptr<MessageVo>> &messages)
    {
        QStringList list;
        for (const auto &m : messages)
            list << m->strID;
        return list;
    }
};

} // namespace

TEST_F(MessageListModelTest, EachModeHasItsTitlePlaceholderAndBox)
{
    struct Case
    {
        int mode;
        const char *title;
        const char *placeholder;
        bool menu;
        int listType;
    } cases[] = {
        {1, "我的所有消息", "搜索作者", true, 0},
        {0, "工单评价", "搜索标题和内容", false, 6},
    };
    // The mode also picks the first box: mode 1 starts in box 0 and mode 0 in box 6.
    for (const Case &c : cases) {
        MessageListModel model(c.mode);
        EXPECT_EQ(model.title(), c.title) << c.mode;
        EXPECT_EQ(model.searchPlaceholder(), c.placeholder) << c.mode;
        EXPECT_EQ(model.hasTitleMenu(), c.menu) << c.mode;
        EXPECT_EQ(model.listType(), c.listType) << c.mode;
        EXPECT_TRUE(model.offersNewMessage()) << c.mode;
    }
}

TEST_F(MessageListModelTest, TheBoxEndsWhenTotalElementsAreHeld)
{
    // The replies are given out in order, one to a request. After the first page 20 of 21 rows are
    // held, so the box stays open; the second page brings row 21 and closes it.
    server->on("POST", rest(kToMe), QList<Reply>{page(1, 20, 21), page(21, 21, 21)});
    MessageListModel model(1);
    model.load(true);
    settle(kToMe, 1);
    EXPECT_EQ(model.messages().size(), 20);
    EXPECT_FALSE(model.list()->isLastPage());
    model.load(false);
    settle(kToMe, 2);
    // For this path the page number stands at the top of the body; the list path carries it inside
    // pageInfo.
    EXPECT_EQ(server->requestsTo(rest(kToMe)).last().json.toObject().value("pageNumber").toVariant().toInt(),
              2);
    EXPECT_TRUE(model.list()->isLastPage());

    // Twenty of twenty end at once.
    server->on("POST", rest(kToMe), page(1, 20, 20));
    model.load(true);
    settle(kToMe, 3);
    EXPECT_TRUE(model.list()->isLastPage());
}

TEST_F(MessageListModelTest, WithoutTotalElementsTheBoxNeverEnds)
{
    // The second page is empty. Without a total even that does not end the box, and the three rows
    // already held must stay.
    server->on("POST", rest(kToMe), QList<Reply>{page(1, 3), page(1, 0)});
    MessageListModel model(1);
    model.load(true);
    settle(kToMe, 1);
    EXPECT_FALSE(model.list()->isLastPage());
    model.load(false);
    settle(kToMe, 2);
    EXPECT_FALSE(model.list()->isLastPage());
    EXPECT_EQ(ids(model.messages()), QStringList({"1", "2", "3"}));
}

TEST_F(MessageListModelTest, ChoosingABoxLoadsItsFirstPageWithoutFilter)
{
    server->on("POST", rest(kToMe), page(1, 2, 2));
    server->on("POST", rest(kList), page(5, 6, 2));
    server->on("POST", rest(kToMe + "/B"), page(3, 3, 1));
    MessageListModel model(1);
    // The filter travels as a last part of the path, here toMe/B, and not in the body.
    model.chooseFilter("B");
    settle(kToMe + "/B", 1);
    EXPECT_EQ(ids(model.messages()), QStringList({"3"}));

    // Set up after the filter was chosen, so the one signal expected at the end belongs to the
    // change of box.
    QSignalSpy modes(&model, &MessageListModel::modeChanged);
    // Box 5 goes to the list path with starTag "1" as a string, and it drops the filter "B" chosen
    // above.
    model.chooseListType(5);
    settle(kList, 1);
    EXPECT_EQ(model.filter(), "");
    EXPECT_EQ(model.title(), "我的星标消息");
    const QJsonObject body = server->requestsTo(rest(kList)).last().json.toObject();
    EXPECT_EQ(body.value("starTag").toString(), "1");
    EXPECT_FALSE(body.contains("annexation"));
    EXPECT_EQ(body.value("pageInfo").toObject().value("pageNumber").toVariant().toInt(), 1);
    EXPECT_EQ(ids(model.messages()), QStringList({"5", "6"}));
    EXPECT_EQ(modes.count(), 1);

    // The title and the new-message offer change within the call itself, so no request is awaited
    // before they are checked.
    model.chooseListType(6);
    EXPECT_FALSE(model.offersNewMessage()) << "no new message over the work orders";
    EXPECT_EQ(model.title(), "我的工单消息");
}

TEST_F(MessageListModelTest, SearchSendsTheModesKeyAndPageOneOnly)
{
    server->on("POST", rest(kList), page(8, 9));
    struct Case
    {
        int mode;
        const char *key;
    } cases[] = {{1, "queryName"}, {0, "searchTitleText"}};
    for (const Case &c : cases) {
        // Starts the count again, so that both rounds can wait for request number 1.
        server->clearRequests();
        MessageListModel model(c.mode);
        model.search("");
        // A request might leave from the event queue, so the queue is run before the count of 0
        // means anything.
        drainEvents();
        EXPECT_EQ(server->countOf(rest(kList)), 0) << "an empty search sends nothing";
        model.search("李");
        settle(kList, 1);
        const QJsonObject body = server->requestsTo(rest(kList)).last().json.toObject();
        EXPECT_EQ(body.value(c.key).toString(), "李") << c.key;
        EXPECT_EQ(body.value("pageInfo").toObject().value("pageNumber").toVariant().toInt(), 1);
        // Found rows are kept in results(), apart from the rows of the box.
        EXPECT_EQ(ids(model.results()), QStringList({"8", "9"}));
    }
}

TEST_F(MessageListModelTest, RowsWithoutAThreadOpenOnlyAsDraftOrNotice)
{
    MessageListModel model(1);
    QSignalSpy tips(&model, &MessageListModel::tipRequested);
    // The first check of each kind has no title id set: D and N open, while M and X are refused
    // with a tip. With title id "10" all four open silently, so eight checks leave two tips.
    for (const char *kind : {"M", "D", "N", "X"}) {
        MessageVo message;
        message.strMsgType = kind;
        const bool opens = QString(kind) == "D" || QString(kind) == "N";
        EXPECT_EQ(model.canOpen(message), opens) << kind;
        message.strTitleID = "10";
        EXPECT_TRUE(model.canOpen(message)) << kind;
    }
    ASSERT_EQ(tips.count(), 2);
    EXPECT_EQ(tips.first().first().toString(), "数据异常，请求失败");
}

TEST_F(MessageListModelTest, ADeleteRemovesTheFirstRowOfTheIdAndPullDownAsksPageOne)
{
    // The rows are 1, 2, 3, 2. Removing id 2 once must leave 1, 3, 2, with the later copy still in
    // place.
    QJsonArray twice = messagesJson(1, 3);
    twice.append(messageJson(2));
    server->on("POST", rest(kToMe),
               QList<Reply>{Reply::json(QJsonObject{{"content", twice}, {"totalElements", 40}}),
                            page(5, 8, 40), page(1, 1, 40)});
    MessageListModel model(1);
    model.load(true);
    settle(kToMe, 1);
    // A new object that shares nothing but the id with the row, so the match has to go by strID
    // and not by pointer.
    MessageVo deleted;
    deleted.strID = "2";
    model.removeDeleted(deleted);
    EXPECT_EQ(ids(model.messages()), QStringList({"1", "3", "2"}));

    model.load(false);
    settle(kToMe, 2);
    for (const auto &m : model.messages())
        model.removeDeleted(*m);
    EXPECT_TRUE(model.messages().isEmpty());
    // The second page was the last one asked for and the list is now empty; a load from the start
    // must still ask for page 1, not page 3.
    model.load(true);
    settle(kToMe, 3);
    EXPECT_EQ(server->requestsTo(rest(kToMe)).last().json.toObject().value("pageNumber").toVariant().toInt(),
              1);
}
