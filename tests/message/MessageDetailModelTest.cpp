// A message in its thread without the screen: loading by kind, star,
// delete, and voting, invitations and prize draws in the expanded message.
#include "support/LeftWritesTold.h"
#include "support/NetTest.h"

#include "core/CommonSession.h"
#include "core/model/LotteryVo.h"
#include "core/model/MessageVo.h"
#include "core/model/UserVo.h"
#include "message/MessageJson.h"
#include "message/MessageTexts.h"
#include "message/calendar/CalendarStore.h"
#include "message/detail/MessageBodyHeight.h"
#include "message/detail/MessageDetailModel.h"

#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// The path is built from the thread id 100 and the message id 2, the values that opened("2", ...)
// carries by default.
const QString kThread = QStringLiteral("mobile/stream/returnList/100/2");

// Builds the row the way the message list would hand it over: unread, with ids and kind but no
// vote, schedule or lottery. Those come with the loaded thread.
std::shared_ptr<MessageVo> opened(const QString &id, const QString &kind, const QString &titleId = "100")
{
    auto message = std::make_shared<MessageVo>();
    message->strID = id;
    message->strMsgType = kind;
    message->strTitleID = titleId;
    message->nUnreader = 1;
    return message;
}

class MessageDetailModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
    }
    // A model showing message 2 of a thread of 1, 2, 3 (2 as given).
    void loadThread(MessageDetailModel &model, const QJsonObject &second)
    {
        // Returns once the three messages are in. From then on current() is the loaded message 2
        // with whatever the given JSON added, not the bare row passed to setMessage().
        server->on("GET", rest(kThread), Reply::json(QJsonArray{messageJson(1), second, messageJson(3)}));
        model.setMessage(opened("2", "M"));
        model.load();
        WAIT_FOR(model.thread().size() == 3);
    }
};

} // namespace

TEST_F(MessageDetailModelTest, TheThreadComesByKind)
{
    server->on("GET", rest(kThread), Reply::json(messagesJson(1, 3)));
    server->on("GET", rest("mobile/stream/2"), Reply::json(messageJson(2, "D")));
    // M and X ask for the whole thread, D for the single message. N has no path because it is
    // shown from the row itself, without a request.
    struct Case
    {
        const char *kind;
        const char *path;
        int count;
    } cases[] = {{"M", "mobile/stream/returnList/100/2", 3},
                 {"X", "mobile/stream/returnList/100/2", 3},
                 {"D", "mobile/stream/2", 1},
                 {"N", nullptr, 1}};
    for (const Case &c : cases) {
        server->clearRequests();
        MessageDetailModel model;
        const auto row = opened("2", c.kind);
        QSignalSpy read(&model, &MessageDetailModel::readMarked);
        model.setMessage(row);
        model.load();
        if (c.path) {
            WAIT_FOR(model.thread().size() == c.count) << c.kind;
        } else {
            // With no answer to wait for, this lets a stray request arrive before the count of
            // zero is checked.
            drainEvents();
        }
        EXPECT_EQ(c.path ? 1 : 0, server->requests().size()) << c.kind;
        ASSERT_EQ(model.thread().size(), c.count) << c.kind;
        // The row is shared by pointer, so marking it read here changes the very object the list
        // holds.
        EXPECT_EQ(row->nUnreader, 0) << "the list's row is read: " << c.kind;
        EXPECT_EQ(read.count(), 1) << c.kind;
        EXPECT_EQ(model.current()->strID, "2") << c.kind;
        EXPECT_EQ(model.isNotice(), QString(c.kind) == "N") << c.kind;
    }
}

TEST_F(MessageDetailModelTest, AnEmptyThreadDisablesTheActionsAndAFailureKeepsTheMark)
{
    // A failure and an empty thread are told apart: the 500 leaves the actions on so the load can
    // be repeated, while the empty array means the message is gone and turns them off.
    server->on("GET", rest(kThread),
               QList<Reply>{Reply::json(QJsonObject{}, 500), Reply::json(QJsonArray{})});
    MessageDetailModel model;
    const auto row = opened("2", "M");
    model.setMessage(row);
    QSignalSpy tips(&model, &MessageDetailModel::tipRequested);
    model.load();
    WAIT_FOR(tips.count() == 1);
    EXPECT_EQ(row->nUnreader, 1) << "a failed load leaves the unread mark";
    EXPECT_TRUE(model.actionsEnabled());
    model.load();
    WAIT_FOR(!model.actionsEnabled());
    EXPECT_EQ(server->countOf(rest(kThread)), 2);
    EXPECT_EQ(tips.last().first().toString(), "该消息不存在或已被删除！");
}

TEST_F(MessageDetailModelTest, StarAndDeleteTheCurrentMessage)
{
    MessageDetailModel model;
    loadThread(model, messageJson(2));
    server->on("GET", rest("mobile/tag/add/2/1"), Reply::json(QJsonObject{}));
    // The first removal fails and the second succeeds, so the star must survive the first attempt
    // and the delete path is asked twice in the end.
    server->on("GET", rest("mobile/tag/delete/2/1"),
               QList<Reply>{Reply::json(QJsonObject{}, 500), Reply::json(QJsonObject{})});
    QSignalSpy bubbles(&model, &MessageDetailModel::bubbleRequested);
    QSignalSpy tips(&model, &MessageDetailModel::tipRequested);
    // Each answer is waited for as the model tells it: a star change on its
    // way makes another tap do nothing.
    model.toggleStar();
    WAIT_FOR(bubbles.count() == 1);
    EXPECT_TRUE(model.current()->bHasStarTag);
    model.toggleStar();
    WAIT_FOR(tips.count() == 1);
    EXPECT_TRUE(model.current()->bHasStarTag) << "a failed change keeps the star";
    model.toggleStar();
    WAIT_FOR(bubbles.count() == 2);
    EXPECT_FALSE(model.current()->bHasStarTag);
    EXPECT_EQ(server->countOf(rest("mobile/tag/add/2/1")), 1);
    EXPECT_EQ(server->countOf(rest("mobile/tag/delete/2/1")), 2);
    EXPECT_EQ(bubbles.at(0).first().toString(), "成功添加星标");
    EXPECT_EQ(bubbles.at(1).first().toString(), "成功取消星标");

    // Another message of the thread made current is the one deleted.
    model.makeCurrent(model.thread().at(2));
    server->on("GET", rest("mobile/stream/delete/3"), Reply::json(QJsonObject{}));
    QSignalSpy deleted(&model, &MessageDetailModel::deleted);
    model.deleteCurrent();
    WAIT_FOR(deleted.count() == 1);
    EXPECT_EQ(deleted.first().first().value<std::shared_ptr<MessageVo>>()->strID, "3");
}

TEST_F(MessageDetailModelTest, AStarAnsweredAfterTheThreadLeftIsKeptAndTold)
{
    // The reply is held back so that the model can be destroyed while the star change is still on
    // its way.
    server->on("GET", rest("mobile/tag/add/2/1"), Reply(Reply::json(QJsonObject{})).untilReleased());
    LeftWritesTold told;
    auto message = std::make_shared<MessageVo>();
    message->strID = QStringLiteral("2");
    auto model = std::make_unique<MessageDetailModel>();
    // toggleStar() works on the message given here. No load is needed first.
    model->setMessage(message);
    model->toggleStar();
    // The request must have reached the server before the model goes, otherwise the test would not
    // show what happens to a change already sent.
    WAIT_FOR(server->countOf(rest("mobile/tag/add/2/1")) == 1);
    model.reset();
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(!told.told.isEmpty());
    // With the model gone nobody receives its bubble signal, so the result is told through
    // LeftWritesTold instead.
    EXPECT_EQ(told.told, (LeftWritesTold::Told{{true, QStringLiteral("成功添加星标")}}));
    // The message outlives the model through this shared pointer, and the late answer still sets
    // its star.
    EXPECT_TRUE(message->bHasStarTag);
}

TEST_F(MessageDetailModelTest, VotesAreMarkedVotedOnlyOnceTheServerHasThem)
{
    MessageDetailModel model;
    loadThread(model, withVote(messageJson(2), 0, false));
    const auto vote = model.current()->voteVo;
    ASSERT_TRUE(vote);
    QSignalSpy tips(&model, &MessageDetailModel::tipRequested);
    // Nothing is marked yet, so the commit ends in a tip and sends no request.
    model.commitVote(vote, false);
    EXPECT_EQ(tips.last().first().toString(), "请选择投票项");
    EXPECT_EQ(server->countOf(rest("mobile/vote/reply")), 0);

    // Single choice keeps the last mark.
    model.markOption(vote, vote->aryVoteOption.at(0));
    model.markOption(vote, vote->aryVoteOption.at(1));
    EXPECT_EQ(vote->aryVoteOption.at(0)->nSelected, 0);
    EXPECT_EQ(vote->aryVoteOption.at(1)->nSelected, 1);

    // Status 201 with a msg counts as a refusal, although it is a 2xx code, and its msg is what
    // the user is told. The second answer accepts the vote.
    server->on(
        "POST", rest("mobile/vote/reply"),
        QList<Reply>{Reply::json(QJsonObject{{"msg", "投票已结束"}}, 201), Reply::json(QJsonObject{})});
    model.commitVote(vote, true);
    WAIT_FOR(tips.count() == 2);
    EXPECT_FALSE(vote->aryVoteOption.at(1)->bAlreadyVote) << "a refused vote marks nothing";
    EXPECT_EQ(vote->aryVoteOption.at(1)->nSelected, 1) << "and can be sent again";
    const QJsonObject body = server->requestsTo(rest("mobile/vote/reply")).last().json.toObject();
    EXPECT_EQ(body.value("anonymity").toString(), "1");
    // The body carries the ids of the marked options, not their positions: index 1 has the id 2.
    EXPECT_EQ(body.value("voteOpionIdArr").toArray(), QJsonArray{2});

    // The mark kept from the refused attempt is enough to send again. The second argument now
    // gives anonymity "0" instead of "1".
    model.commitVote(vote, false);
    WAIT_FOR(tips.count() == 3);
    EXPECT_EQ(
        server->requestsTo(rest("mobile/vote/reply")).last().json.toObject().value("anonymity").toString(),
        "0");
    EXPECT_TRUE(vote->aryVoteOption.at(1)->bAlreadyVote);
    EXPECT_EQ(tips.last().first().toString(), "投票成功");
    // The thread is read again.
    WAIT_FOR(answered(rest(kThread)) == 2);
    // The first of the two thread answers belongs to loadThread(), the second to the reload after
    // the accepted vote. That reload adds no tip of its own.
    EXPECT_EQ(tips.count(), 3);
}

TEST_F(MessageDetailModelTest, MultipleChoiceMarksToggle)
{
    MessageDetailModel model;
    // The 1 makes the vote multiple choice, where the 0 of the test above made it single.
    loadThread(model, withVote(messageJson(2), 1, false));
    const auto vote = model.current()->voteVo;
    // Marks 0, then 2, then 0 again: the third call takes back the first and leaves option 2
    // alone, so only index 2 ends up selected.
    model.markOption(vote, vote->aryVoteOption.at(0));
    model.markOption(vote, vote->aryVoteOption.at(2));
    model.markOption(vote, vote->aryVoteOption.at(0));
    EXPECT_EQ(vote->aryVoteOption.at(0)->nSelected, 0);
    EXPECT_EQ(vote->aryVoteOption.at(2)->nSelected, 1);
}

TEST_F(MessageDetailModelTest, AnAcceptedInvitationGoesIntoTheCalendarAfterTheServerHasTheReply)
{
    MessageDetailModel model;
    loadThread(model, withSchedule(messageJson(2)));
    const auto schedule = model.current()->scheduleVo;
    ASSERT_TRUE(schedule);
    // As with votes, a 201 with a msg is a refusal. Neither the calendar nor the user's state may
    // change before the server accepts.
    server->on("POST", rest("mobile/schedule/reply"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "已结束"}}, 201), Reply::json(QJsonObject{})});
    QSignalSpy tips(&model, &MessageDetailModel::tipRequested);
    model.replySchedule(schedule, 1, true);
    WAIT_FOR(tips.count() == 1);
    EXPECT_TRUE(CalendarStore::events().isEmpty()) << "a refused reply writes nothing";
    EXPECT_EQ(schedule->aryUserJoinState.at(0)->nReply, 3);

    model.replySchedule(schedule, 1, true);
    // Waits for the calendar itself, since the entry is written after the answer and the arrival
    // of the request proves nothing yet.
    WAIT_FOR(!CalendarStore::events().isEmpty());
    EXPECT_EQ(schedule->aryUserJoinState.at(0)->nReply, 1) << "the user's own line moves";
    EXPECT_EQ(
        server->requestsTo(rest("mobile/schedule/reply")).last().json.toObject().value("reply").toString(),
        "1");
    ASSERT_EQ(CalendarStore::events().size(), 1);

    // Replies once more to the same schedule, now with 3. The existing entry must be reused: a
    // second one would make the size 2, and a reminder added again would make the offsets two.
    model.replySchedule(schedule, 3, true);
    WAIT_FOR(answered(rest("mobile/schedule/reply")) == 3);
    const auto events = CalendarStore::events();
    ASSERT_EQ(events.size(), 1) << "an update keeps one entry";
    EXPECT_EQ(events.first().alarmOffsets, QList<int>{-300}) << "and one reminder";
}

TEST_F(MessageDetailModelTest, ADrawTellsItsResultAndADoubleTapDrawsOnceReopenedToo)
{
    MessageDetailModel model;
    loadThread(model, withLottery(messageJson(2)));
    const auto lottery = model.current()->lotteryVo;
    ASSERT_TRUE(lottery);
    // An id of -1 is an answer without a prize, an id of 5 wins the option with that id, and a 201
    // with a msg is a refusal whose text is shown.
    const Reply replies[] = {Reply::json(QJsonObject{{"id", -1}}),
                             Reply::json(QJsonObject{{"id", 5}, {"content", "耳机"}}),
                             Reply::json(QJsonObject{{"msg", "抽奖已结束"}}, 201)};
    QSignalSpy tips(&model, &MessageDetailModel::tipRequested);
    const char *expected[] = {"很遗憾，您没有抽中！", "恭喜你抽中了：耳机", "抽奖已结束"};
    // The draw's record after each answer: a failure leaves it as it was.
    const char *won[] = {"", "5", "5"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i]);
        // The previous round may still have work under way, so the next draw waits until the model
        // is idle.
        WAIT_FOR(!model.isBusy());
        server->on("GET", rest("mobile/lottery/88"), Reply(replies[i]).untilReleased());
        QSignalSpy busy(&model, &MessageDetailModel::busyChanged);
        // The second call comes while the first is held at the server and must be ignored. The
        // request count grows by one per round, to i + 1, which would fail if both were sent.
        model.draw(lottery);
        model.draw(lottery);
        EXPECT_TRUE(model.isSending());
        // The thread opened again while the draw is out keeps its button off
        // and draws nothing.
        MessageDetailModel reopened;
        loadThread(reopened, withLottery(messageJson(2)));
        // The new model never drew anything itself, so the pending draw must be known outside the
        // model that sent it.
        EXPECT_TRUE(reopened.isSending());
        reopened.draw(reopened.current()->lotteryVo);
        QSignalSpy reopenedSending(&reopened, &MessageDetailModel::sendingChanged);
        // Drawing reports through isSending() and leaves busyChanged alone.
        EXPECT_EQ(busy.count(), 0) << "no overlay covers the disk";

        ASSERT_TRUE(server->releaseWhenWaiting());
        WAIT_FOR(!model.isSending());
        // The answer went to the first model's request, yet the reopened one must be released by
        // it too, or its button would stay off.
        EXPECT_FALSE(reopened.isSending());
        ASSERT_FALSE(reopenedSending.isEmpty());
        EXPECT_FALSE(reopenedSending.last().first().toBool()) << "the button comes on at the answer";
        EXPECT_EQ(server->countOf(rest("mobile/lottery/88")), i + 1);
        WAIT_FOR(tips.count() == i + 1);
        EXPECT_EQ(tips.last().first().toString(), expected[i]);
        // The lottery object is kept across the rounds, so the refusal in the third finds it drawn
        // with prize 5 from the second and must not reset either.
        EXPECT_TRUE(lottery->bDrawLottery);
        EXPECT_EQ(lottery->strWinOptionID, won[i]);
    }
    // Lets a late tip arrive before the final count, so that a result told twice would show up as
    // a fourth.
    drainEvents();
    EXPECT_EQ(tips.count(), 3) << "each result told once";
}

// A draw is remembered for the account that drew: after a logout another
// account reading the thread finds it not drawn, and the first finds its prize.
TEST_F(MessageDetailModelTest, ADrawIsRememberedForItsAccountOnly)
{
    // Replaces the current user without a login request. The user id is what separates the two
    // accounts.
    const auto account = [](const char *id) {
        auto user = std::make_shared<UserVo>();
        user->strUserID = id;
        Common::setCurrentUserVo(user);
    };
    account("1001");
    server->on("GET", rest("mobile/lottery/88"), Reply::json(QJsonObject{{"id", 5}, {"content", "耳机"}}));
    MessageDetailModel model;
    loadThread(model, withLottery(messageJson(2)));
    const auto lottery = model.current()->lotteryVo;
    ASSERT_TRUE(lottery);
    model.draw(lottery);
    // Waits for the result to be recorded as well as for the sending to end, because the checks
    // below read the remembered draw.
    WAIT_FOR(!model.isSending() && lottery->bDrawLottery);

    // Starts from a blank lottery that carries just the id 88, so whatever markKnownDraw() fills
    // in comes from memory and not from the thread or the object drawn above.
    const auto readAgain = [] {
        LotteryVo again;
        again.strLotteryID = QStringLiteral("88");
        MessageDetailModel::markKnownDraw(again);
        return std::pair{again.bDrawLottery, again.strWinOptionID};
    };
    // The record survives the logout but is looked up by account: 1002 gets not drawn and no
    // prize, 1001 gets the prize 5 back.
    Common::resetSessionForLogout();
    account("1002");
    EXPECT_EQ(readAgain(), std::pair(false, QString()));
    account("1001");
    EXPECT_EQ(readAgain(), std::pair(true, QString("5")));
}

// Each share is cut toward zero on its own; counts past the total share
// their sum, so that no share passes 100.
TEST(MessageTextsTest, VoteSharesAreCutTowardZero)
{
    // With 3, 3, 2 of 8 the exact shares are 37.5, 37.5 and 25, cut to 37, 37, 25, so they add up
    // to 99. 299 of 300 stays at 99. With 5 and 5 of a total of 2 the sum 10 is the divisor,
    // giving 50 each. A total of 0 gives zeros even when options have counts, and a count of -1 is
    // taken as 0.
    const struct
    {
        qint64 total;
        QList<qint64> counts;
        QList<int> shares;
    } cases[] = {
        {8, {3, 3, 2}, {37, 37, 25}},  {3, {1, 2}, {33, 66}},
        {7, {1, 1, 5}, {14, 14, 71}},  {6, {1, 1, 1, 3, 0}, {16, 16, 16, 50, 0}},
        {300, {1, 299}, {0, 99}},      {2, {5, 5}, {50, 50}}, // counts past the total: shares of their sum
        {3, {3, 0}, {100, 0}},         {0, {0, 0}, {0, 0}},   // no vote cast
        {0, {2, 1}, {0, 0}},           {5, {0, 0}, {0, 0}},
        {10, {3, 3, 3}, {30, 30, 30}}, {2, {5, -1}, {100, 0}}, // counts read into range
    };
    for (const auto &c : cases) {
        VoteVo vote;
        vote.nVoteTotal = c.total;
        for (const qint64 count : c.counts) {
            auto option = std::make_shared<VoteOptionVo>();
            option->nCount = count;
            vote.aryVoteOption << option;
        }
        EXPECT_EQ(MessageTexts::voteShares(vote), c.shares) << c.total << " " << c.counts.size();
    }
}

TEST(MessageTextsTest, VoteLotteryAndAttachmentTexts)
{
    VoteOptionVo option;
    option.nCount = 3;
    // The share is passed in, not worked out here, since it depends on the other options of the
    // vote.
    EXPECT_EQ(MessageTexts::voteResult(option, 42), "3(42%)");
    option.strVoterName = "A#B#C";
    EXPECT_EQ(MessageTexts::voterNames(option), "A,B,C");
    // 1048576 bytes is exactly 1024 KB and still shown in KB. The unit changes one byte later, so
    // the limit itself belongs to the smaller unit.
    EXPECT_EQ(MessageTexts::attachmentSize(1048576), "1024.00 KB");
    EXPECT_EQ(MessageTexts::attachmentSize(1048577), "1.00 MB");

    using State = MessageTexts::LotteryState;
    LotteryVo lottery;
    // The sender's state does not depend on the draw, so it is asked first with an untouched
    // lottery.
    EXPECT_EQ(MessageTexts::lotteryState(lottery, true), State::Sender);
    EXPECT_EQ(MessageTexts::lotteryState(lottery, false), State::Open);
    EXPECT_EQ(MessageTexts::lotteryButtonTitle(State::Open), "抽  奖");
    lottery.bExpired = true;
    EXPECT_EQ(MessageTexts::lotteryState(lottery, false), State::Expired);
    // A draw outranks expiry: bExpired is still set, yet the state moves on to Lost, because no
    // winning option is recorded.
    lottery.bDrawLottery = true;
    EXPECT_EQ(MessageTexts::lotteryState(lottery, false), State::Lost);
    lottery.strWinOptionID = "5";
    // The win is recorded as an option id, and the prize name is found through the option with the
    // same id.
    auto prize = std::make_shared<LotteryOptionVo>();
    prize->strLotteryOptionID = "5";
    prize->strLotteryName = "耳机";
    lottery.aryLotteryOption << prize;
    EXPECT_EQ(MessageTexts::lotteryState(lottery, false), State::Won);
    EXPECT_EQ(MessageTexts::wonPrizeName(lottery), "耳机");

    // Without receivers the line is just its label, with no separator.
    MessageVo message;
    EXPECT_EQ(MessageTexts::receiverLine(message), "收件人：");
    for (const char *name : {"A", "B", "C"}) {
        auto receiver = std::make_shared<ReceiverVo>();
        receiver->strName = name;
        // B gets another type than A and C. The receiver line names all three, while the group
        // text leaves B out and ends each name with a semicolon and a space.
        receiver->strType = QString(name) == "B" ? "U" : "S";
        message.aryReceiverList << receiver;
    }
    EXPECT_EQ(MessageTexts::receiverLine(message), "收件人：A、B、C");
    EXPECT_EQ(MessageTexts::groupText(message), "A; C; ");
}

TEST(MessageBodyHeightTest, MeasuresOnceAndGivesUpOnABodyWithoutHeight)
{
    using Step = MessageBodyHeight::Step;
    MessageBodyHeight body;
    // The height is 1 until a measurement succeeds, so the body is never laid out with none.
    EXPECT_EQ(body.height(), 1);
    EXPECT_EQ(body.loadFinished(), Step::Measure);
    // The fraction is cut, not rounded: 240.7 becomes 240. Relayout tells the caller that the
    // height changed, and a later loadFinished() asks for nothing more.
    EXPECT_EQ(body.measured(240.7), Step::Relayout);
    EXPECT_EQ(body.height(), 240);
    EXPECT_EQ(body.loadFinished(), Step::Settled);

    MessageBodyHeight empty;
    int measures = 0;
    // A height of 0 asks for another try until kMaxTries is reached. The limit of 10 keeps the
    // test from hanging if the model never gave up.
    while (empty.loadFinished() == Step::Measure && measures < 10) {
        ++measures;
        if (empty.measured(0) != Step::Measure)
            break;
    }
    EXPECT_EQ(measures, MessageBodyHeight::kMaxTries);
    EXPECT_EQ(empty.loadFinished(), Step::Settled);
    // Giving up keeps the initial height of 1 instead of taking over the measured 0.
    EXPECT_EQ(empty.height(), 1);
}

TEST(MessageBodyHeightTest, ContentsThatChangeLaterAreMeasuredAgainAFewTimes)
{
    using Step = MessageBodyHeight::Step;
    MessageBodyHeight body;
    // The size is remembered even though a first measurement is pending, which is why the same 256
    // after it counts as unchanged.
    EXPECT_EQ(body.contentsResized(256), Step::Settled) << "measuring already";
    body.measured(240);
    EXPECT_EQ(body.contentsResized(256), Step::Settled) << "the same contents";
    // Real growth opens the measurement again, and isMeasured() stays false until the new height
    // is in.
    EXPECT_EQ(body.contentsResized(656), Step::Measure);
    EXPECT_FALSE(body.isMeasured());
    EXPECT_EQ(body.measured(640), Step::Relayout);
    EXPECT_EQ(body.height(), 640);
    // Starts at 1 because the growth to 656 above has already used one remeasurement. The loop
    // could go on to 2900, so it is kMaxRemeasures that stops it, which keeps a body that grows
    // with its own height from being measured forever.
    int remeasures = 1;
    for (int h = 700; h < 3000 && body.contentsResized(h) == Step::Measure; h += 100) {
        ++remeasures;
        body.measured(h);
    }
    EXPECT_EQ(remeasures, MessageBodyHeight::kMaxRemeasures);
    // The refused resize must not reopen the measurement, or the body would wait for a result
    // nobody asked for.
    EXPECT_TRUE(body.isMeasured());

    // A body of one late picture: given up at first, measured when it comes.
    MessageBodyHeight picture;
    picture.contentsResized(16);
    // Reports a height of 0 until the model gives up. The empty loop body is intended, as
    // measured() does the counting.
    while (picture.measured(0) == Step::Measure) {
    }
    // Having given up is not final: the contents grew from 16 to 416, so one more measurement is
    // granted and its 400 replaces the height.
    EXPECT_EQ(picture.contentsResized(416), Step::Measure);
    EXPECT_EQ(picture.measured(400), Step::Relayout);
    EXPECT_EQ(picture.height(), 400);
}
