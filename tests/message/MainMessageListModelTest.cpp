// The mailbox without its screen: modes, boxes, pages, search, which rows
// open and rows a thread deleted.
#include "support/NetTest.h"

#include "core/model/MessageVo.h"
#include "message/MessageJson.h"
#include "message/list/MainMessageListModel.h"
#include "ui/lists/PagedList.h"

#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kToMe = QStringLiteral("mobile/search/stream/toMe");
const QString kList = QStringLiteral("mobile/search/stream/list");

// Answers with the messages first to last under content. page(1, 0) has no rows, and a total left
// Undefined keeps totalElements out of the body, which lets a test tell an unknown total from a
// number.
Reply page(int first, int last, QJsonValue total = QJsonValue::Undefined)
{
    QJsonObject body{{"content", messagesJson(first, last)}};
    if (!total.isUndefined())
        body.insert("totalElements", total);
    return Reply::json(body);
}

class MainMessageListModelTest : public NetTest
{
protected:
    static QStringList ids(const QList<std::shared_ptr<MessageVo>> &messages)
    {
        QStringList list;
        for (const auto &m : messages)
            list << m->strID;
        return list;
    }
};

} // namespace

TEST_F(MainMessageListModelTest, EachModeHasItsTitlePlaceholderAndBox)
{
    // Mode 0 starts in list type 6 and still offers a new message, while a mode 1 model switched
    // to type 6 does not (see the box test below). The offer therefore depends on the mode as well
    // as on the type.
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
    for (const Case &c : cases) {
        MainMessageListModel model(c.mode);
        EXPECT_EQ(model.title(), c.title) << c.mode;
        EXPECT_EQ(model.searchPlaceholder(), c.placeholder) << c.mode;
        EXPECT_EQ(model.hasTitleMenu(), c.menu) << c.mode;
        EXPECT_EQ(model.listType(), c.listType) << c.mode;
        EXPECT_TRUE(model.offersNewMessage()) << c.mode;
    }
}

TEST_F(MainMessageListModelTest, TheBoxEndsWhenTotalElementsAreHeld)
{
    // The replies are given in order: 20 of 21 rows leave the box open, and the single row of the
    // second page fills it.
    server->on("POST", rest(kToMe), QList<Reply>{page(1, 20, 21), page(21, 21, 21)});
    MainMessageListModel model(1);
    model.load(true);
    // Both conditions are needed. The count holds as soon as the request reaches the server, and
    // isLoading() turns false once the model is through with the answer. Checking rows after the
    // count alone would race with the reply.
    WAIT_FOR(server->countOf(rest(kToMe)) == 1 && !model.list()->isLoading());
    EXPECT_EQ(model.messages().size(), 20);
    EXPECT_FALSE(model.list()->isLastPage());
    model.load(false);
    WAIT_FOR(server->countOf(rest(kToMe)) == 2 && !model.list()->isLoading());
    // toVariant().toInt() reads the page number whether it travels as a JSON number or as a
    // string.
    EXPECT_EQ(server->requestsTo(rest(kToMe)).last().json.toObject().value("pageNumber").toVariant().toInt(),
              2);
    EXPECT_TRUE(model.list()->isLastPage());

    // Twenty of twenty end at once.
    server->on("POST", rest(kToMe), page(1, 20, 20));
    model.load(true);
    WAIT_FOR(server->countOf(rest(kToMe)) == 3 && !model.list()->isLoading());
    EXPECT_TRUE(model.list()->isLastPage());
}

TEST_F(MainMessageListModelTest, WithoutTotalElementsTheBoxNeverEnds)
{
    // Neither a short page of three nor an empty one ends the box, because without a total there
    // is nothing to compare the row count with. The empty page also leaves the three rows in
    // place.
    server->on("POST", rest(kToMe), QList<Reply>{page(1, 3), page(1, 0)});
    MainMessageListModel model(1);
    model.load(true);
    WAIT_FOR(server->countOf(rest(kToMe)) == 1 && !model.list()->isLoading());
    EXPECT_FALSE(model.list()->isLastPage());
    model.load(false);
    WAIT_FOR(server->countOf(rest(kToMe)) == 2 && !model.list()->isLoading());
    EXPECT_FALSE(model.list()->isLastPage());
    EXPECT_EQ(ids(model.messages()), QStringList({"1", "2", "3"}));
}

TEST_F(MainMessageListModelTest, ChoosingABoxLoadsItsFirstPageWithoutFilter)
{
    server->on("POST", rest(kToMe), page(1, 2, 2));
    server->on("POST", rest(kList), page(5, 6, 2));
    server->on("POST", rest(kToMe + "/B"), page(3, 3, 1));
    MainMessageListModel model(1);
    // The filter becomes the last segment of the path, toMe/B, so row 3 must come back and not
    // rows 1 and 2 of the unfiltered toMe reply.
    model.chooseFilter("B");
    model.load(true);
    WAIT_FOR(server->countOf(rest(kToMe + "/B")) == 1 && !model.list()->isLoading());
    EXPECT_EQ(ids(model.messages()), QStringList({"3"}));

    // The spy starts after chooseFilter(), so the one modeChanged counted below comes from the
    // switch to type 5 and its load.
    QSignalSpy modes(&model, &MainMessageListModel::modeChanged);
    model.chooseListType(5);
    model.load(true);
    WAIT_FOR(server->countOf(rest(kList)) == 1 && !model.list()->isLoading());
    // The filter of the earlier box must not follow into this one: it is empty again and the body
    // has no annexation key.
    EXPECT_EQ(model.filter(), "");
    EXPECT_EQ(model.title(), "我的星标消息");
    const QJsonObject body = server->requestsTo(rest(kList)).last().json.toObject();
    EXPECT_EQ(body.value("starTag").toString(), "1");
    EXPECT_FALSE(body.contains("annexation"));
    // This path nests the page number in pageInfo, while the toMe body carries it at the top
    // level.
    EXPECT_EQ(body.value("pageInfo").toObject().value("pageNumber").toVariant().toInt(), 1);
    EXPECT_EQ(ids(model.messages()), QStringList({"5", "6"}));
    EXPECT_EQ(modes.count(), 1);

    // No load follows, so the title and the offer must change with the chosen type itself, not
    // with an answer.
    model.chooseListType(6);
    EXPECT_FALSE(model.offersNewMessage()) << "no new message over the work orders";
    EXPECT_EQ(model.title(), "我的工单消息");
}

TEST_F(MainMessageListModelTest, SearchSendsTheModesKeyAndPageOneOnly)
{
    server->on("POST", rest(kList), page(8, 9));
    struct Case
    {
        int mode;
        const char *key;
    } cases[] = {{1, "queryName"}, {0, "searchTitleText"}};
    for (const Case &c : cases) {
        // The server is shared by both cases, so the counts below start from zero for each.
        server->clearRequests();
        MainMessageListModel model(c.mode);
        model.search("");
        // Gives a request sent by mistake the time to arrive. Without it the zero count would pass
        // merely because nothing had run yet.
        drainEvents();
        EXPECT_EQ(server->countOf(rest(kList)), 0) << "an empty search sends nothing";
        model.search("李");
        WAIT_FOR(model.searchState() == MainMessageListModel::SearchAnswered);
        EXPECT_EQ(server->countOf(rest(kList)), 1);
        const QJsonObject body = server->requestsTo(rest(kList)).last().json.toObject();
        // The text goes under a key that depends on the mode, in step with the placeholder: mode 1
        // searches authors, mode 0 titles and contents.
        EXPECT_EQ(body.value(c.key).toString(), "李") << c.key;
        EXPECT_EQ(body.value("pageInfo").toObject().value("pageNumber").toVariant().toInt(), 1);
        EXPECT_EQ(ids(model.results()), QStringList({"8", "9"}));
    }
}

TEST_F(MainMessageListModelTest, RowsWithoutAThreadOpenOnlyAsDraftOrNotice)
{
    MainMessageListModel model(1);
    QSignalSpy tips(&model, &MainMessageListModel::tipRequested);
    // The message has no strTitleID at first, so D and N open while M and X are turned down. Once
    // the id is 10, the same message opens whatever its kind.
    for (const char *kind : {"M", "D", "N", "X"}) {
        MessageVo message;
        message.strMsgType = kind;
        const bool opens = QString(kind) == "D" || QString(kind) == "N";
        EXPECT_EQ(model.canOpen(message), opens) << kind;
        message.strTitleID = "10";
        EXPECT_TRUE(model.canOpen(message)) << kind;
    }
    // One tip each for M and X. The calls that answered true added none.
    ASSERT_EQ(tips.count(), 2);
    EXPECT_EQ(tips.first().first().toString(), "数据异常，请求失败");
}

TEST_F(MainMessageListModelTest, ADeleteRemovesTheFirstRowOfTheIdAndPullDownAsksPageOne)
{
    // The first page holds the ids 1, 2, 3, 2, so a delete by id has two candidates.
    QJsonArray twice = messagesJson(1, 3);
    twice.append(messageJson(2));
    server->on("POST", rest(kToMe),
               QList<Reply>{Reply::json(QJsonObject{{"content", twice}, {"totalElements", 40}}),
                            page(5, 8, 40), page(1, 1, 40)});
    MainMessageListModel model(1);
    model.load(true);
    WAIT_FOR(server->countOf(rest(kToMe)) == 1 && !model.list()->isLoading());
    // A fresh object with nothing but the id is enough: rows are matched by strID, not by pointer.
    // The first 2 goes and the later one stays, giving 1, 3, 2.
    MessageVo deleted;
    deleted.strID = "2";
    model.removeDeleted(deleted);
    EXPECT_EQ(ids(model.messages()), QStringList({"1", "3", "2"}));

    model.load(false);
    WAIT_FOR(server->countOf(rest(kToMe)) == 2 && !model.list()->isLoading());
    for (const auto &m : model.messages())
        model.removeDeleted(*m);
    EXPECT_TRUE(model.messages().isEmpty());
    // Page 2 was asked last and the rows went by deletes, not by an answer. The refresh must still
    // start over at page 1.
    model.load(true);
    WAIT_FOR(server->countOf(rest(kToMe)) == 3 && !model.list()->isLoading());
    EXPECT_EQ(server->requestsTo(rest(kToMe)).last().json.toObject().value("pageNumber").toVariant().toInt(),
              1);
}

TEST_F(MainMessageListModelTest, AnEmptyNextPageIsAskedAgainAndOnlyTheTotalEndsTheBox)
{
    // An empty next page, then the rows that were missing: with a total
    // the box ends once it holds that many; without one it never ends.
    const struct
    {
        const char *name;
        QJsonValue total;
        bool lastAtTheEnd;
    } cases[] = {{"with a total", 25, true}, {"without a total", QJsonValue::Undefined, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        // Four answers for four loads: 20 rows, nothing, the rows 21 to 25, and nothing again for
        // the refresh at the end.
        server->on("POST", rest(kToMe),
                   QList<Reply>{page(1, 20, c.total), page(1, 0, c.total), page(21, 25, c.total),
                                page(1, 0, c.total)});
        MainMessageListModel model(1);
        // Each page answered before the next is asked.
        const auto answered = [&](int n) {
            WAIT_FOR(server->countOf(rest(kToMe)) == n && !model.list()->isLoading());
        };
        model.load(true);
        answered(1);
        model.load(false);
        answered(2);
        EXPECT_FALSE(model.list()->isLastPage()) << "twenty of twenty-five";
        EXPECT_EQ(model.messages().size(), 20);
        model.load(false);
        answered(3);
        EXPECT_EQ(model.messages().size(), 25);
        EXPECT_EQ(model.list()->isLastPage(), c.lastAtTheEnd);
        QList<int> pages;
        for (const auto &request : server->requestsTo(rest(kToMe)))
            pages << request.json.toObject().value("pageNumber").toVariant().toInt();
        // An empty answer does not advance the page number, so page 2 is asked twice. Moving on to
        // page 3 would have skipped the rows 21 to 25.
        EXPECT_EQ(pages, QList<int>({1, 2, 2}));

        // An empty refresh empties the box; its next page is 1 again.
        model.load(true);
        answered(4);
        EXPECT_TRUE(model.messages().isEmpty());
        // With a total of 25 the box now holds 0 of 25, so it counts as unfinished again even
        // though it had ended before the refresh.
        EXPECT_FALSE(model.list()->isLastPage());
    }
}

TEST_F(MainMessageListModelTest, TheResultsCoverTheBoxFromTheSearchOn)
{
    // Rows, none, or a failure: the results show from the search on, blank
    // while waiting; "no results" is for an answer without rows.
    const struct
    {
        const char *name;
        Reply reply;
        int rows;
    } cases[] = {{"rows", page(8, 9), 2},
                 {"none", page(1, 0), 0},
                 {"failed", Reply::json(QJsonObject{{"msg", "忙"}}, 500), 0}};
    // A failed search also ends in SearchAnswered, with no rows, so the view does not stay blank
    // waiting for an answer that will not come.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->clearRequests();
        server->on("POST", rest(kList), c.reply);
        MainMessageListModel model(1);
        EXPECT_EQ(model.searchState(), MainMessageListModel::NoSearch);
        model.search("李");
        // Checked before any event is processed: search() itself must switch the state, or the box
        // would show through until the answer.
        EXPECT_EQ(model.searchState(), MainMessageListModel::SearchWaiting);
        WAIT_FOR(model.searchState() == MainMessageListModel::SearchAnswered);
        EXPECT_EQ(server->countOf(rest(kList)), 1);
        EXPECT_EQ(model.results().size(), c.rows);
        // Non-empty text clears the rows but keeps the results view up, in the same state as a
        // running search. Empty text leaves the search altogether.
        model.clearResults("李四");
        EXPECT_EQ(model.searchState(), MainMessageListModel::SearchWaiting) << "blank while the text changes";
        EXPECT_TRUE(model.results().isEmpty());
        model.clearResults("");
        EXPECT_EQ(model.searchState(), MainMessageListModel::NoSearch);
    }
}
