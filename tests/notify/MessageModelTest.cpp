// The message centre's counts without its screen: which replies give counts
// and when a tab switch asks again.
#include "support/NetTest.h"

#include "notify/MessageModel.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

const QString kMessageCounts = QStringLiteral("mobile/remind/allRemindCount");

QJsonObject counts(const QString &todo)
{
    return {{"allRemindCount", "9"}, {"todo", todo}, {"reply", "2"}, {"praise", "3"}, {"message", "4"}};
}

class MessageModelTest : public NetTest
{
protected:
    void TearDown() override
    {
        // The clock is set on the class, not on one model, and the test's lambda reads this
        // fixture's clock. It has to go before the fixture does, or a later test would read a
        // destroyed object.
        MessageModel::setClock({});
        NetTest::TearDown();
    }
    QDateTime clock = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
};

TEST_F(MessageModelTest, ATabSwitchAsksOnlyWhenTheLastSuccessIsStale)
{
    // Four replies serve six steps, because two of the tab switches ask nothing.
    server->on("GET", rest(kMessageCounts),
               QList<Reply>{Reply::json(counts("1")), Reply::json(QJsonObject{}, 500),
                            Reply::json(counts("3")), Reply::json(counts("4"))});
    MessageModel::setClock([this] { return clock; });
    MessageModel model;
    const QDateTime start = clock;
    struct Step
    {
        qint64 atMs;
        bool fromTabSwitch;
        bool asks;
        const char *notices;
    } steps[] = {
        {0, true, true, "1"},      // the first load
        {15000, true, false, "1"}, // still fresh
        {15000, false, true, "1"}, // a pull always asks; this one fails
        {15001, true, true, "3"},  // the failure left the first success's time
        {20000, true, false, "3"}, {20000, false, true, "4"},
    };
    int asked = 0;
    for (const Step &s : steps) {
        SCOPED_TRACE(s.atMs);
        // Age counts from the last success: 15000 ms after the load at 0 is still fresh, 15001 is
        // stale. After the success at 15001, the switch at 20000 finds it 4999 ms old and asks
        // nothing.
        clock = start.addMSecs(s.atMs);
        EXPECT_EQ(model.load(s.fromTabSwitch), s.asks);
        asked += s.asks;
        // Busy is set before load() returns, so the wait below cannot pass ahead of the answer.
        EXPECT_EQ(model.isBusy(), s.asks);
        WAIT_FOR(!model.isBusy());
        EXPECT_EQ(server->countOf(rest(kMessageCounts)), asked);
        EXPECT_EQ(model.notifyNum(0), s.notices);
    }
    EXPECT_EQ(model.lastLoad(), clock);
    EXPECT_EQ(model.notifyNum(1), "2");
    EXPECT_EQ(model.notifyNum(2), "3");
    EXPECT_EQ(model.notifyNum(3), "") << "the chats' row has no count";
    EXPECT_EQ(model.notifyNum(4), "4");
}

} // namespace
