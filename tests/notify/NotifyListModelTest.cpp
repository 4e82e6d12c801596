// The notification list without its screen: paging, read marks, deletes
// and where a remind leads.
#include "support/NetTest.h"

#include "notify/NotifyListModel.h"
#include "notify/NotifyVo.h"
#include "ui/lists/PagedList.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;
using Target = NotifyListModel::Target;

namespace {

const QString kQuery = QStringLiteral("mobile/remind/query");

// In "unread", 1 is unread and 0 is read. It is a QJsonValue rather than an int so that a test can
// also send null.
QJsonObject remind(int id, QJsonValue unread = 1)
{
    return {{"id", id}, {"unread", unread}, {"refId", 9000 + id}, {"type", 11}, {"subclass", 32}};
}

// A page of the reminds first..last (none when last < first) of a total.
Reply page(int first, int last, int total)
{
    QJsonArray content;
    for (int id = first; id <= last; ++id)
        content.append(remind(id));
    return Reply::json(QJsonObject{{"content", content}, {"totalElements", total}});
}

class NotifyListModelTest : public NetTest
{
protected:
    // A model holding the reminds of one page.
    void loadOne(NotifyListModel &model, const QJsonArray &content)
    {
        // The page number becomes 1 only once the answer has been taken in, so the wait below
        // leaves the reminds in place for the caller. This page is also the first request the
        // server counts in the tests that use loadOne.
        server->on("POST", rest(kQuery),
                   Reply::json(QJsonObject{{"content", content}, {"totalElements", 1}}));
        model.load(true);
        WAIT_FOR(model.list()->pageNumber() == 1);
    }
    // The ids come in list order, so comparing them checks the order as well as which reminds are
    // held.
    static QStringList ids(const NotifyListModel &model)
    {
        QStringList list;
        for (const auto &n : model.notifies())
            list << n->strID;
        return list;
    }
};

// The last page is found by comparing what is held with the total: 10 and 20 are short of 25, and
// the third page's five reminds reach it. load(true) starts at page 1, load(false) asks for the
// next one.
TEST_F(NotifyListModelTest, RemindsComeTenAPageUntilTheTotalIsHeld)
{
    server->on("POST", rest(kQuery), QList<Reply>{page(1, 10, 25), page(11, 20, 25), page(21, 25, 25)});
    NotifyListModel model(12);
    model.load(true);
    WAIT_FOR(model.list()->pageNumber() == 1);
    EXPECT_EQ(model.notifies().size(), 10);
    EXPECT_FALSE(model.list()->isLastPage());
    model.load(false);
    WAIT_FOR(model.list()->pageNumber() == 2);
    EXPECT_EQ(model.notifies().size(), 20);
    EXPECT_FALSE(model.list()->isLastPage());
    model.load(false);
    WAIT_FOR(model.list()->isLastPage());
    EXPECT_EQ(model.notifies().size(), 25);
    EXPECT_EQ(ids(model).last(), "25");
    EXPECT_TRUE(model.list()->isLastPage());
    model.load(false);
    // Nothing is expected to happen here, so there is no condition to wait for. Draining the
    // events gives a wrongly sent fourth request the chance to reach the server before the count
    // is checked.
    drainEvents();
    EXPECT_EQ(server->countOf(rest(kQuery)), 3) << "nothing is asked past the last page";

    const auto requests = server->requestsTo(rest(kQuery));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Pages are numbered from 1, so request i carries i + 1. The extra parentheses keep the
        // macro from taking the commas inside the braces as its own argument separators.
        EXPECT_EQ(
            requests[i].json.toObject(),
            (QJsonObject{{"type", 12}, {"pageInfo", QJsonObject{{"pageNumber", i + 1}, {"pageSize", 10}}}}));
    }
}

TEST_F(NotifyListModelTest, ASlowPageIsWaitedForNotMissed)
{
    server->on("POST", rest(kQuery), QList<Reply>{page(1, 10, 15), page(11, 15, 15)});
    NotifyListModel model(12);
    model.load(true);
    WAIT_FOR(model.list()->pageNumber() == 1);
    // The server has the request long before it answers: a wait on its
    // count alone would check the list while the page is on its way.
    server->holdNext("POST", rest(kQuery));
    model.load(false);
    WAIT_FOR(server->countOf(rest(kQuery)) == 2);
    EXPECT_FALSE(model.list()->isLastPage());
    EXPECT_EQ(model.notifies().size(), 10);
    // An assert, because without the release the second page would not arrive and the wait below
    // could not be met.
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(model.list()->isLastPage());
    EXPECT_EQ(server->countOf(rest(kQuery)), 2);
    EXPECT_EQ(model.notifies().size(), 15);
    EXPECT_EQ(ids(model).last(), "15");
}

TEST_F(NotifyListModelTest, AnEmptyReloadKeepsTheReminds)
{
    server->on("POST", rest(kQuery), QList<Reply>{page(1, 3, 3), page(1, 0, 0)});
    NotifyListModel model(11);
    model.load(true);
    WAIT_FOR(model.notifies().size() == 3);
    model.load(true);
    // Neither the size nor the page number changes on an empty answer, so the end of loading is
    // the only thing to wait for. The request count after it shows that the reload was really
    // asked.
    WAIT_FOR(!model.list()->isLoading());
    EXPECT_EQ(server->countOf(rest(kQuery)), 2);
    EXPECT_EQ(ids(model), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(model.list()->pageNumber(), 1);
}

// Marking unread is a local change, since only "read" has a request. That is why the first toggle
// changes the row without touching changedOnServer(), while the second toggle and the delete each
// send one request.
TEST_F(NotifyListModelTest, UnreadStaysHereWhileReadAndDeleteGoToTheServer)
{
    NotifyListModel model(11);
    loadOne(model, QJsonArray{remind(1, 1), remind(2, 0), remind(3, QJsonValue::Null)});
    server->on("GET", rest("mobile/remind/delete/1"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/remind/setOneRemindHasReaded/3"), Reply::json(QJsonObject{}));
    // The spy starts after the page is loaded, so it counts only the changes made below.
    QSignalSpy rows(&model, &NotifyListModel::rowsChanged);
    // This list holds pointers to the model's own reminds: a state changed by the model shows
    // through it, and its indexes stay put when the model drops a row.
    const auto reminds = model.notifies();

    model.toggleRead(reminds[1]);
    // The local toggle has no answer to wait for; draining lets a request sent by mistake arrive
    // before the requests are counted.
    drainEvents();
    EXPECT_EQ(reminds[1]->nReadState, 1);
    EXPECT_EQ(rows.count(), 1);
    EXPECT_EQ(server->requests().size(), 1) << "only the page was asked";
    EXPECT_FALSE(model.changedOnServer());

    // A null "unread" reads as -1: the toggle marks it read.
    model.toggleRead(reminds[2]);
    EXPECT_TRUE(model.changedOnServer()) << "changed as soon as the mark is sent";
    WAIT_FOR(rows.count() == 2);
    EXPECT_EQ(reminds[2]->nReadState, 0);
    EXPECT_EQ(server->countOf(rest("mobile/remind/setOneRemindHasReaded/3")), 1);

    // Unlike the marks, a delete shows in the size of the list, and the row goes only after the
    // server has answered.
    model.remove(reminds[0]);
    WAIT_FOR(model.notifies().size() == 2);
    EXPECT_EQ(ids(model), (QStringList{"2", "3"}));
    EXPECT_EQ(server->countOf(rest("mobile/remind/delete/1")), 1);
}

// Opening differs from setReadState(): the remind turns read before the answer, and a failed
// answer does not turn it back. The server replies 500 here to show exactly that.
TEST_F(NotifyListModelTest, OpeningAnUnreadRemindShowsItReadAtOnceAndSendsTheMark)
{
    NotifyListModel model(11);
    loadOne(model, QJsonArray{remind(1, 1), remind(2, 0)});
    server->on("GET", rest("mobile/remind/setOneRemindHasReaded/1"), Reply::json(QJsonObject{}, 500));
    QSignalSpy tips(&model, &NotifyListModel::tipRequested);
    const auto reminds = model.notifies();

    model.opened(reminds[1]);
    drainEvents();
    EXPECT_EQ(server->requests().size(), 1) << "a read remind sends nothing";
    EXPECT_FALSE(model.changedOnServer());

    model.opened(reminds[0]);
    EXPECT_EQ(reminds[0]->nReadState, 0) << "before the answer";
    // The tip marks the moment the failure has been handled, so the state checked next is the
    // final one.
    WAIT_FOR(tips.count() == 1);
    EXPECT_EQ(reminds[0]->nReadState, 0);
    EXPECT_EQ(server->countOf(rest("mobile/remind/setOneRemindHasReaded/1")), 1);
    // The flag tells that a mark was sent, not that it succeeded; it stays true after the 500.
    EXPECT_TRUE(model.changedOnServer());
}

// setReadState() changes the remind only on success, so after two failures it is still in the list
// and still unread.
TEST_F(NotifyListModelTest, AFailedMarkOrDeleteKeepsTheRemindAndSaysWhy)
{
    NotifyListModel model(11);
    loadOne(model, QJsonArray{remind(1, 1)});
    server->on("GET", rest("mobile/remind/delete/1"), Reply::json(QJsonObject{{"msg", "删除失败"}}, 500));
    server->on("GET", rest("mobile/remind/setOneRemindHasReaded/1"), Reply::json(QJsonObject{}, 500));
    QSignalSpy tips(&model, &NotifyListModel::tipRequested);
    QSignalSpy busy(&model, &NotifyListModel::busyChanged);
    const auto notify = model.notifyAt(0);

    model.remove(notify);
    // busyChanged comes inside remove() itself, before any answer. Each call gives two signals,
    // one at its start and one at its end, so two calls make the 4 checked below, the last of them
    // false.
    EXPECT_EQ(busy.count(), 1);
    WAIT_FOR(tips.count() == 1);
    // The reply's "msg" is not compared, only that the tip has a text. The second failure carries
    // no "msg" and still gives a tip.
    EXPECT_FALSE(tips[0][0].toString().isEmpty());
    model.setReadState(notify, 0);
    WAIT_FOR(tips.count() == 2);
    ASSERT_EQ(busy.count(), 4);
    EXPECT_FALSE(busy.last()[0].toBool());

    EXPECT_EQ(ids(model), QStringList{"1"});
    EXPECT_EQ(notify->nReadState, 1);
    EXPECT_TRUE(model.changedOnServer());
}

// The 14 in both paths is the type the model was built with, not that of its reminds, which
// remind() sends as 11.
TEST_F(NotifyListModelTest, AllReadAndDeleteAllGoByTheListsType)
{
    NotifyListModel model(14);
    loadOne(model, QJsonArray{remind(1), remind(2)});
    server->on("GET", rest("mobile/remind/setOneMessageWasRead/14"), Reply::json(QJsonObject{}));
    server->on("GET", rest("mobile/remind/delete/type/14"), Reply::json(QJsonObject{}));

    model.markAllRead();
    // Waits on the last remind; the loop then checks that the first was marked too.
    WAIT_FOR(model.notifies()[1]->nReadState == 0);
    for (const auto &n : model.notifies())
        EXPECT_EQ(n->nReadState, 0);
    EXPECT_TRUE(model.changedOnServer());

    model.removeAll();
    WAIT_FOR(model.notifies().isEmpty());
    EXPECT_TRUE(model.notifies().isEmpty());
}

// One title feeds the other two texts: 12 gives "还没有收到赞与评论" and "确定删除全部赞与评论？". Type 45 has no
// title, so its empty text ends right after "还没有收到".
TEST_F(NotifyListModelTest, TheTitleAndItsTextsFollowTheMainType)
{
    struct Case
    {
        qint64 type;
        const char *title;
    } cases[] = {{11, "通知"}, {12, "赞与评论"}, {14, "打赏"}, {15, "私信"}, {45, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        NotifyListModel model(c.type);
        EXPECT_EQ(model.title(), QString::fromUtf8(c.title));
        EXPECT_EQ(model.emptyText(), QStringLiteral("还没有收到") + QString::fromUtf8(c.title));
        EXPECT_EQ(model.deleteAllQuestion(),
                  QStringLiteral("确定删除全部%1？").arg(QString::fromUtf8(c.title)));
    }
}

// Main type 45 leads to MyLottery with sub-type 50, but 40/45 goes to SuggestionDetail because the
// sub-type is looked at first. 50/11 matches neither and gives None. 29 and 44 lie just outside
// the known sub-types and check that neighbours are not caught.
TEST_F(NotifyListModelTest, ARemindLeadsByItsSubTypeBeforeItsMainType)
{
    struct Case
    {
        qint64 sub;
        qint64 type;
        Target target;
    } cases[] = {
        {30, 12, Target::ShareComment}, {31, 12, Target::ShareComment},
        {32, 12, Target::ShareDetail},  {42, 12, Target::ShareDetail},
        {43, 12, Target::ShareDetail},  {33, 12, Target::ShareAnswer},
        {38, 12, Target::ShareAnswer},  {40, 45, Target::SuggestionDetail},
        {39, 11, Target::UserProfile},  {41, 11, Target::PointsDetail},
        {50, 45, Target::MyLottery},    {50, 11, Target::None},
        {29, 12, Target::None},         {44, 12, Target::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.sub << "/" << c.type);
        NotifyVo notify;
        notify.notifySubType = c.sub;
        notify.notifyMainType = c.type;
        // targetOf() is static and reads only the two types, so neither a model nor a server reply
        // is needed.
        EXPECT_EQ(NotifyListModel::targetOf(notify), c.target);
    }
}

} // namespace
