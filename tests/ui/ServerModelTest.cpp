// The one way a model calls the server: busy, guard and tip.
#include "ui/models/ServerModel.h"
#include "ui/models/WritesInFlight.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace kerav;

namespace {

// The failure text is what the tests expect as the first argument of tipRequested.
std::shared_ptr<ServerReturnInfo> modelAnswer(bool success)
{
    auto info = std::make_shared<ServerReturnInfo>();
    info->bSuccess = success;
    if (!success)
        info->strErrorMsg = QStringLiteral("服务器忙");
    return info;
}

// The using declarations make these inherited names public, so the tests can call them on a model
// from outside.
class Model : public ServerModel
{
public:
    using ServerModel::sendsKnownAs;
    using ServerModel::serverAnswer;
    using ServerModel::serverCall;
    using ServerModel::successOnly;
    using ServerModel::Wait;
};

} // namespace

TEST(ServerModelTest, BusyFromTheFirstWaitedCallToTheLastAnswer)
{
    Model model;
    QSignalSpy busy(&model, &ServerModel::busyChanged);
    int succeeded = 0;
    auto first = model.serverCall(Model::Wait::overlay(), [&](const auto &) { ++succeeded; });
    auto second = model.serverCall(Model::Wait::overlay(), [&](const auto &) { ++succeeded; });
    // Calls waited on, step by step: two after the second call, still two after this one, one
    // after first is answered, one after quiet, none after second. The model is busy as long as
    // the number is not zero.
    auto quiet = model.serverCall(Model::Wait::none(), [&](const auto &) { ++succeeded; });
    EXPECT_TRUE(model.isBusy());
    first(modelAnswer(true));
    EXPECT_TRUE(model.isBusy()) << "one waited call is still out";
    quiet(modelAnswer(true));
    second(modelAnswer(true));
    EXPECT_FALSE(model.isBusy());
    EXPECT_EQ(succeeded, 3);
    // Only the changes are signalled: true with the first waited call, false with the last answer.
    // The second call and the first answer leave the state as it was and emit nothing.
    ASSERT_EQ(busy.count(), 2);
    EXPECT_TRUE(busy.at(0).at(0).toBool());
    EXPECT_FALSE(busy.at(1).at(0).toBool());
}

TEST(ServerModelTest, AWaitedCallsLabelShowsWhileItIsOut)
{
    Model model;
    auto send = model.serverCall(Model::Wait::send(QStringLiteral("预定中...")), nullptr);
    EXPECT_EQ(model.busyLabel(), QStringLiteral("预定中..."));
    send(modelAnswer(true));
    // Made after the labelled call has been answered. The label belonged to that call, so it may
    // not linger under the next overlay.
    auto load = model.serverCall(Model::Wait::overlay(), nullptr);
    EXPECT_TRUE(model.busyLabel().isEmpty()) << "a call without a label shows none";
    load(modelAnswer(true));
}

TEST(ServerModelTest, AFailureIsToldOnceOrLeftToTheModel)
{
    // A row says how a call is made, how often a failed answer may raise tipRequested, and how
    // often it may reach the callback. In no row do both happen, so a failure is never told twice.
    struct Case
    {
        const char *name;
        std::function<ServerResultBlock(Model &, ServerModel::Answer)> make;
        int tips;
        int answers;
    };
    // The outcome follows from the function, not from the kind of waiting: serverCall tips a
    // failure and skips the callback, while serverAnswer passes the failure to the callback and
    // leaves the telling to it.
    const Case cases[] = {
        {"call under the overlay",
         [](Model &m, ServerModel::Answer a) { return m.serverCall(Model::Wait::overlay(), std::move(a)); },
         1, 0},
        {"call nobody waits on",
         [](Model &m, ServerModel::Answer a) { return m.serverCall(Model::Wait::none(), std::move(a)); }, 1,
         0},
        {"success only, nobody waits",
         [](Model &m, ServerModel::Answer a) {
             // successOnly() wraps the callback so that a failure does not get through. As
             // serverAnswer raises no tip either, this failure passes in silence, hence zero and
             // zero.
             return m.serverAnswer(Model::Wait::none(), Model::successOnly(std::move(a)));
         },
         0, 0},
        {"answer under the overlay",
         [](Model &m, ServerModel::Answer a) { return m.serverAnswer(Model::Wait::overlay(), std::move(a)); },
         0, 1},
        {"send",
         [](Model &m, ServerModel::Answer a) { return m.serverCall(Model::Wait::send(), std::move(a)); }, 1,
         0},
        {"send's answer",
         [](Model &m, ServerModel::Answer a) { return m.serverAnswer(Model::Wait::send(), std::move(a)); }, 0,
         1},
        {"send behind its own waiting",
         [](Model &m, ServerModel::Answer a) {
             return m.serverCall(Model::Wait::sendBehindOwnWaiting(), std::move(a));
         },
         1, 0},
        {"answer nobody waits on",
         [](Model &m, ServerModel::Answer a) { return m.serverAnswer(Model::Wait::none(), std::move(a)); }, 0,
         1},
    };
    for (const Case &c : cases) {
        Model model;
        QSignalSpy tips(&model, &ServerModel::tipRequested);
        int answers = 0;
        // The block is made and answered with a failure in one expression, so all the effects are
        // in before the counts are compared.
        c.make(model, [&](const auto &) { ++answers; })(modelAnswer(false));
        EXPECT_EQ(tips.count(), c.tips) << c.name;
        // Without a recorded signal there is no first entry to read.
        if (c.tips)
            EXPECT_EQ(tips.at(0).at(0).toString(), QStringLiteral("服务器忙")) << c.name;
        EXPECT_EQ(answers, c.answers) << c.name;
        EXPECT_FALSE(model.isBusy()) << c.name;
    }
}

TEST(ServerModelTest, TheSendIsOutUntilItsOwnAnswerWhateverElseIsBusy)
{
    Model model;
    QSignalSpy sending(&model, &ServerModel::sendingChanged);
    auto load = model.serverCall(Model::Wait::overlay(), nullptr);
    // Starts as true so that the later check for false proves two things: the callback ran, and
    // the model had already stopped sending by then.
    bool sendingWhenAnswered = true;
    auto send = model.serverAnswer(Model::Wait::send(),
                                   [&](const auto &) { sendingWhenAnswered = model.isSending(); });
    EXPECT_TRUE(model.isSending());
    // Both calls make the model busy, but just one is a send. Answering the load may end neither
    // state, because the send is still out.
    load(modelAnswer(true));
    EXPECT_TRUE(model.isSending()) << "another call's answer ends no send";
    EXPECT_TRUE(model.isBusy()) << "the send is waited on";
    send(modelAnswer(false));
    EXPECT_FALSE(model.isSending());
    EXPECT_FALSE(sendingWhenAnswered) << "the form may send again as it reads the answer";
    EXPECT_FALSE(model.isBusy());
    // One signal when the send started and one when it was answered. The load, begun earlier and
    // answered in between, adds none.
    ASSERT_EQ(sending.count(), 2);
    EXPECT_TRUE(sending.at(0).at(0).toBool());
    EXPECT_FALSE(sending.at(1).at(0).toBool());

    // A busy call alone is no send.
    auto other = model.serverCall(Model::Wait::overlay(), nullptr);
    EXPECT_FALSE(model.isSending());
    other(modelAnswer(true));
    EXPECT_EQ(sending.count(), 2);

    // A send whose screen shows its own waiting is out the same way, never busy.
    QSignalSpy busy(&model, &ServerModel::busyChanged);
    bool succeeded = false;
    // This kind of waiting counts as sending but not as busy, so busyChanged must stay silent
    // throughout.
    auto own = model.serverCall(Model::Wait::sendBehindOwnWaiting(), [&](const auto &) { succeeded = true; });
    EXPECT_TRUE(model.isSending());
    EXPECT_FALSE(model.isBusy()) << "no overlay covers the screen's own waiting";
    own(modelAnswer(true));
    EXPECT_TRUE(succeeded);
    EXPECT_FALSE(model.isSending());
    // Two signals from the first send and two from this one; the overlay call between them added
    // nothing.
    EXPECT_EQ(sending.count(), 4);
    EXPECT_EQ(busy.count(), 0);
}

TEST(ServerModelTest, ASendKnownAcrossScreensKeepsAFormOpenedAgainSendingUntilItEnds)
{
    // The set of writes under way lives outside the models, so one form can learn of a send that
    // another form started.
    static constexpr WritesInFlight kWrites{QLatin1StringView("ServerModelTestWrites")};
    const QString key = QStringLiteral("form");
    const auto knownSends = [&](Model &model) {
        // The model gets a notice that tells it of changes and a question to ask: is this key
        // still out? Both forms use the same key and so count as the same form.
        model.sendsKnownAs(kWrites.notice(), [&] { return kWrites.contains(key); });
    };
    for (bool firstLeft : {false, true}) {
        SCOPED_TRACE(firstLeft ? "the first form left" : "the first form open");
        auto first = std::make_unique<Model>();
        knownSends(*first);
        // out() files the call under the key for as long as it runs, and whenLeft() with writing()
        // lets it outlive the first form. Without that, the answer after first.reset() would have
        // nobody to reach.
        const StatedCall call = writing(kWrites.out(
            key,
            first->serverCall(Model::Wait::send(), nullptr).whenLeft(QStringLiteral("测试"), nothingToTell)));
        Model again;
        knownSends(again);
        // The spy begins once the second form already counts as sending, so what it records is how
        // the send ends.
        QSignalSpy sending(&again, &ServerModel::sendingChanged);
        EXPECT_TRUE(first->isSending());
        EXPECT_TRUE(again.isSending()) << "opened while the first form's send is out";
        // Takes the form away with its send still out. The second form must go on sending until
        // the answer, since the write itself has not ended.
        if (firstLeft)
            first.reset();
        call(modelAnswer(false));
        EXPECT_FALSE(again.isSending());
        // The number of signals is left open. What matters is that at least one came and that the
        // last one says false.
        ASSERT_FALSE(sending.isEmpty()) << "the end is told";
        EXPECT_FALSE(sending.last().at(0).toBool());
        if (first)
            EXPECT_FALSE(first->isSending());
    }
}

TEST(ServerModelTest, AnAnswerAfterTheModelHasGoneRunsOnlyAWritesAfterwards)
{
    for (bool write : {false, true}) {
        auto model = std::make_unique<Model>();
        int succeeded = 0;
        int after = 0;
        // The two callbacks differ in what they depend on: the one given to serverCall needs the
        // model alive, while the one given to afterwards() may also run without it if the call is
        // a write.
        auto block = model->serverCall(Model::Wait::overlay(), [&](const auto &) { ++succeeded; })
                         .afterwards([&](const auto &) { ++after; });
        const StatedCall call =
            write ? StatedCall(writing(block.whenLeft(QStringLiteral("测试"), nothingToTell)))
                  : StatedCall(reading(block));
        // Destroyed before the answer. A read is cancelled by this, as nobody is left to use its
        // result; a write goes on, because its effects still have to be followed up.
        model.reset();
        EXPECT_EQ(call.isCancelled(), !write);
        call(modelAnswer(true));
        EXPECT_EQ(succeeded, 0) << "write " << write;
        EXPECT_EQ(after, write ? 1 : 0) << "write " << write;
    }
}

// Dropping a block unanswered must clear the same states that an answer clears, or the form would
// stay locked after a call that was never sent.
TEST(ServerModelTest, ACallNeverAnsweredLeavesTheModelNeitherBusyNorSending)
{
    using Make = std::function<ServerResultBlock(Model &, bool &ran)>;
    const struct
    {
        const char *name;
        // The flag is set if the callback runs. The two fields after it give the states expected
        // while the block is held.
        Make make;
        bool busy;
        bool sending;
    } cases[] = {
        {"busy",
         [](Model &m, bool &ran) {
             return m.serverCall(Model::Wait::overlay(), [&ran](const auto &) { ran = true; });
         },
         true, false},
        {"send",
         [](Model &m, bool &ran) {
             return m.serverCall(Model::Wait::send(), [&ran](const auto &) { ran = true; });
         },
         true, true},
        {"send answer",
         [](Model &m, bool &ran) {
             return m.serverAnswer(Model::Wait::send(), [&ran](const auto &) { ran = true; });
         },
         true, true},
        {"send tip",
         [](Model &m, bool &ran) {
             return m.serverCall(Model::Wait::sendBehindOwnWaiting(), [&ran](const auto &) { ran = true; });
         },
         false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Model model;
        QSignalSpy sending(&model, &ServerModel::sendingChanged);
        bool ran = false;
        {
            // A write not sent, being the same as one out: its block goes unanswered.
            const WriteBlock block = c.make(model, ran).whenLeft(QStringLiteral("测试"), nothingToTell);
            EXPECT_EQ(model.isBusy(), c.busy);
            EXPECT_EQ(model.isSending(), c.sending);
        }
        // The block ended at the closing brace without being called. That resets both states, and
        // it does so without running the callback, since there is no answer to pass on.
        EXPECT_FALSE(model.isBusy());
        EXPECT_FALSE(model.isSending());
        // On when the block was made, off when it was dropped. A call that is not a send emits
        // neither.
        EXPECT_EQ(sending.count(), c.sending ? 2 : 0);
        EXPECT_FALSE(ran) << "nothing answered";
    }
}
