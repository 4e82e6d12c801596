// A questionnaire answered without its screen: the intro page, the limit of
// multiple choices, linked questions and the submitted answers.
#include "support/NetTest.h"

#include "message/MessageNotices.h"
#include "message/survey/SurveyModel.h"
#include "platform/NotificationCenter.h"

#include <QJsonArray>
#include <QSignalSpy>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// All three paths carry the id 9, which the fixture also gives the model: load() reads the header
// for the intro, the first start() reads the questions, and submit() posts the answers.
const QString kHeader = QStringLiteral("mobile/survey/table/9");
const QString kQuestions = QStringLiteral("mobile/survey/field/list/9");
const QString kSubmit = QStringLiteral("mobile/survey/values/submit/9");

// Each key becomes an option with a text made from it, so "a" reads 选项a. A multiple of 1 allows
// several choices, an association of 1 links the question to the one after it, and no keys give a
// question without options.
QJsonObject question(int id, int multiple, int association, const QStringList &keys)
{
    QJsonArray options;
    for (const QString &key : keys)
        options.append(QJsonObject{{"key", key}, {"value", "选项" + key}});
    return QJsonObject{{"id", id},
                       {"name", QStringLiteral("问题%1").arg(id)},
                       {"multiple", multiple},
                       {"association", association},
                       {"optionList", options}};
}

} // namespace

// Gives each test a logged-in user and a fresh model on a survey whose multiple choices stop at
// two. Its first question allows several choices and is linked to the second, the second is a
// single choice with the same keys, and the third has no options. A test that needs other
// questions registers the route again before it loads them.
class SurveyModelTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
        server->on("GET", rest(kHeader),
                   Reply::json(QJsonObject{{"id", 9}, {"tableName", "满意度"}, {"optionLimit", 2}}));
        server->on("GET", rest(kQuestions),
                   Reply::json(QJsonArray{question(1, 1, 1, {"a", "b", "c"}),
                                          question(2, 0, 0, {"a", "b", "c"}), question(3, 0, 0, {})}));
        model.setSurveyID("9");
    }

    // Events are drained after the model is idle, so queued signals have reached the spies before
    // a test counts them.
    void waitIdle()
    {
        WAIT_FOR(!model.isBusy());
        drainEvents();
    }

    // start() comes only once the header is there, and the questions must have arrived before the
    // index can be 0; -1 stands for the intro.
    void startAnswering()
    {
        model.load();
        waitIdle();
        model.start();
        waitIdle();
        ASSERT_EQ(model.currentIndex(), 0);
    }

    SurveyModel model;
};

TEST_F(SurveyModelTest, TheIntroLeadsToTheQuestionsLoadedOnce)
{
    model.load();
    waitIdle();
    ASSERT_TRUE(model.survey());
    EXPECT_EQ(model.survey()->strName, "满意度");
    EXPECT_EQ(model.currentIndex(), -1);

    model.start();
    waitIdle();
    EXPECT_EQ(model.currentIndex(), 0);
    EXPECT_EQ(model.leftTitle(), "返回说明");
    EXPECT_EQ(model.rightTitle(), "下一题");
    EXPECT_FALSE(model.canGoOn());

    // The choice made here must survive the way back to the intro: canGoOn() is true after the
    // second start without another tap.
    model.tapOption(0);
    model.previous();
    EXPECT_EQ(model.currentIndex(), -1);
    // No wait is needed this time, as the questions are kept and the index moves at once.
    model.start();
    EXPECT_EQ(model.currentIndex(), 0);
    EXPECT_TRUE(model.canGoOn());
    EXPECT_EQ(server->countOf(rest(kQuestions)), 1);
}

TEST_F(SurveyModelTest, AnEmptyQuestionnaireSaysSoAndStaysOnItsIntro)
{
    server->on("GET", rest(kQuestions), Reply::json(QJsonArray{}));
    model.load();
    waitIdle();
    // Placed after the load, so only what start() reports is counted.
    QSignalSpy alerts(&model, &SurveyModel::tipRequested);
    model.start();
    waitIdle();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().first().toString(), "该问卷暂无题目");
    EXPECT_EQ(model.currentIndex(), -1);
}

TEST_F(SurveyModelTest, MultipleChoiceStopsAtTheLimit)
{
    startAnswering();
    QSignalSpy bubbles(&model, &ServerModel::bubbleRequested);
    model.tapOption(0);
    model.tapOption(1);
    // With two options checked the third tap is refused with a bubble, and the first two stay as
    // they were.
    model.tapOption(2);
    ASSERT_EQ(bubbles.size(), 1);
    EXPECT_EQ(bubbles.first().first().toString(), "多选题，限选2项");
    EXPECT_EQ(model.chosenCount(), 2);
    EXPECT_FALSE(model.currentQuestion()->aryOption.at(2)->bChecked);
    // Unchecking one leaves room for another.
    model.tapOption(0);
    model.tapOption(2);
    EXPECT_EQ(model.chosenCount(), 2);
    EXPECT_TRUE(model.currentQuestion()->aryOption.at(2)->bChecked);
}

TEST_F(SurveyModelTest, ALinkedQuestionLocksTheNextOnesSameKeysAndClearsIt)
{
    startAnswering();
    // Options are locked by key: "b" chosen here locks index 1 of the next question, which has the
    // key "b" too, while "a" and "c" stay free.
    model.tapOption(1); // "b"
    model.next();
    ASSERT_EQ(model.currentIndex(), 1);
    EXPECT_FALSE(model.isLocked(0));
    EXPECT_TRUE(model.isLocked(1));
    // Counts to the end of the test: one bubble for the locked option, a second for the tap beyond
    // the limit.
    QSignalSpy bubbles(&model, &ServerModel::bubbleRequested);
    model.tapOption(1);
    ASSERT_EQ(bubbles.size(), 1);
    EXPECT_EQ(bubbles.first().first().toString(), "该题与上一题关联，不能选择上一题的答案");
    EXPECT_EQ(model.chosenCount(), 0);

    // Single choice: the tapped one alone.
    model.tapOption(0);
    model.tapOption(2);
    EXPECT_EQ(model.chosenCount(), 1);
    EXPECT_TRUE(model.currentQuestion()->aryOption.at(2)->bChecked);

    // Any tap on the linked question, even one the limit refuses, clears the next one.
    model.previous();
    model.tapOption(0); // a and b now
    model.next();
    EXPECT_EQ(model.chosenCount(), 0);
    // "c" is free, as the first question holds a and b. It gives the next question a choice that
    // can be cleared again.
    model.tapOption(2);
    model.previous();
    // A third choice on a limit of two: it is refused, which makes the second bubble, yet the
    // choice of "c" on the next question is gone.
    model.tapOption(2);
    EXPECT_EQ(bubbles.size(), 2);
    EXPECT_FALSE(model.questions().at(1)->aryOption.at(2)->bChecked);
}

TEST_F(SurveyModelTest, TheLastQuestionSubmitsEveryQuestionWithItsCheckedOptions)
{
    startAnswering();
    // Tapped c first and then a, while the expected body lists a before c: answers go out in the
    // order of the options, not of the taps.
    model.tapOption(2);
    model.tapOption(0);
    model.next();
    // Only "b" can be chosen here, since a and c are taken by the linked question before.
    model.tapOption(1);
    model.next();
    ASSERT_EQ(model.currentIndex(), 2);
    EXPECT_EQ(model.rightTitle(), "提交问卷");
    // A question without options can never be passed.
    QSignalSpy confirmations(&model, &SurveyModel::submitConfirmationRequested);
    model.next();
    EXPECT_EQ(confirmations.size(), 0);

    // On a failed submission the answers stay.
    server->on("POST", rest(kSubmit),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "已关闭"}}, 500), Reply::json(QJsonObject{})});
    QSignalSpy alerts(&model, &SurveyModel::tipRequested);
    // Called directly, because next() asks for no confirmation on a question that can't be passed.
    model.submit();
    waitIdle();
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_TRUE(model.questions().at(1)->aryOption.at(1)->bChecked);

    int completedPosts = 0;
    QObject context;
    NotificationCenter::defaultCenter().addObserver(MessageNotices::kCompletedSurvey, &context,
                                                    [&](const auto &) { ++completedPosts; });
    QSignalSpy completed(&model, &SurveyModel::completed);
    model.submit();
    waitIdle();
    EXPECT_EQ(completed.size(), 1);
    EXPECT_EQ(completedPosts, 1);
    // The failed attempt was recorded too, so the last request is the one that succeeded.
    const QJsonArray body = server->requestsTo(rest(kSubmit)).last().json.toArray();
    // The ids go out as strings although they came as numbers, and the question without options is
    // sent with an empty list instead of being left out.
    const QJsonArray expected{
        QJsonObject{{"id", "1"},
                    {"optionList", QJsonArray{QJsonObject{{"key", "a"}, {"value", "选项a"}},
                                              QJsonObject{{"key", "c"}, {"value", "选项c"}}}}},
        QJsonObject{{"id", "2"}, {"optionList", QJsonArray{QJsonObject{{"key", "b"}, {"value", "选项b"}}}}},
        QJsonObject{{"id", "3"}, {"optionList", QJsonArray{}}}};
    EXPECT_EQ(body, expected);
}

TEST_F(SurveyModelTest, ASubmitOutKeepsTheLastQuestionsButtonOffReopenedToo)
{
    // Replaces the fixture's questions: the last one now has options and no link before it, so it
    // can be answered and passed.
    server->on("GET", rest(kQuestions),
               Reply::json(QJsonArray{question(1, 0, 0, {"a", "b"}), question(2, 0, 0, {"a", "b"})}));
    startAnswering();
    model.tapOption(0);
    model.next();
    model.tapOption(1);
    ASSERT_TRUE(model.isLastQuestion());
    ASSERT_TRUE(model.canGoOn());

    // The answer is held back, which keeps the submission under way while the test tries to send
    // again.
    server->on("POST", rest(kSubmit), Reply::json(QJsonObject{}).untilReleased());
    QSignalSpy sending(&model, &SurveyModel::sendingChanged);
    QSignalSpy confirmations(&model, &SurveyModel::submitConfirmationRequested);
    model.submit();
    // The second call must be dropped while the first is out; the count of one request at the end
    // covers it.
    model.submit();
    EXPECT_TRUE(model.isSending());
    EXPECT_FALSE(model.canGoOn()) << "提交问卷 is off";
    model.next();
    EXPECT_EQ(confirmations.size(), 0) << "no second confirmation while the submit is out";

    // The survey opened again while its submit is out sends nothing either.
    SurveyModel reopened;
    reopened.setSurveyID("9");
    QSignalSpy reopenedSending(&reopened, &SurveyModel::sendingChanged);
    // True at once for a model that has sent nothing itself: the state belongs to the survey's id
    // and is shared between models.
    EXPECT_TRUE(reopened.isSending());
    reopened.submit();

    // Released only when the request waits at the server, so there is an answer to let go.
    ASSERT_TRUE(server->releaseWhenWaiting());
    WAIT_FOR(!model.isSending());
    // Lets any further request arrive before the count, or a second submission could slip by
    // unnoticed.
    server->settleClient();
    EXPECT_EQ(server->countOf(rest(kSubmit)), 1);
    EXPECT_TRUE(model.canGoOn());
    ASSERT_FALSE(sending.isEmpty());
    EXPECT_FALSE(sending.last().first().toBool());
    EXPECT_FALSE(reopened.isSending());
    ASSERT_FALSE(reopenedSending.isEmpty()) << "the form opened again hears the end";
    EXPECT_FALSE(reopenedSending.last().first().toBool());
}
