// The questionnaire reader and calls.
#include "support/NetTest.h"

#include "core/model/QuestionSurveyVo.h"
#include "core/model/QuestionVo.h"
#include "net/provider/QuestionnaireConverter.h"
#include "net/provider/ServerProviderQuestionnaire.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Covers a questionnaire in both directions: replies read into a head and questions, and ticked
// options turned back into the array that is submitted. The converter tests call the readers
// directly, while the last test takes the same path over the fake server, from head to questions
// to commit. The two directions meet in bChecked, which the caller sets on the records it was
// given and the answer array is built from.
TEST(QuestionnaireConverter, HeadDefaults)
{
    struct Case
    {
        const char *name;
        QJsonObject reply;
        QString id;
        // A missing and a null "optionLimit" both give 3; a limit that was sent, such as 5, is
        // kept.
        qint32 limit;
    } cases[] = {
        {"full", {{"id", 12}, {"tableName", "满意度"}, {"optionLimit", 5}, {"tableType", "1"}}, "12", 5},
        {"missing", {}, "", 3},
        {"null", {{"id", QJsonValue::Null}, {"optionLimit", QJsonValue::Null}}, "", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto head = ServerProvider::getQuestionSurveyByJSON(c.reply);
        EXPECT_EQ(head->strID, c.id);
        // A null QString equals "", so the comparison above cannot tell them apart; this check
        // demands an empty text that is not null.
        EXPECT_FALSE(head->strID.isNull());
        EXPECT_EQ(head->nSelectLimited, c.limit);
        EXPECT_FALSE(head->strName.isNull());
        EXPECT_FALSE(head->strDesc.isNull());
        EXPECT_FALSE(head->strState.isNull());
    }
}

TEST(QuestionnaireConverter, QuestionsAndTheAnswerArray)
{
    // The second question leaves out its description, "multiple" and options, and the first has a
    // null "association", so defaults are tested beside full values.
    const QJsonArray reply{
        QJsonObject{{"id", 1},
                    {"name", "喜欢的水果"},
                    {"fieldDesc", "可多选"},
                    {"multiple", 1},
                    {"association", QJsonValue::Null},
                    {"optionList", QJsonArray{QJsonObject{{"key", 11}, {"value", "苹果"}},
                                              QJsonObject{{"key", 12}, {"value", "梨"}},
                                              QJsonObject{{"key", 13}, {"value", "桃"}}}}},
        QJsonObject{{"id", 2}, {"name", "其它"}},
    };
    const auto questions = ServerProvider::getQuestionListByJSONArray(reply);
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0]->strID, "1");
    EXPECT_EQ(questions[0]->strDesc, "可多选");
    EXPECT_EQ(questions[0]->nMultiple, 1);
    EXPECT_EQ(questions[0]->nAssociation, 0);
    ASSERT_EQ(questions[0]->aryOption.size(), 3);
    // Options start unticked, so only what the caller ticks can reach the answer.
    for (const auto &o : questions[0]->aryOption)
        EXPECT_FALSE(o->bChecked);
    EXPECT_EQ(questions[0]->aryOption[1]->strID, "12");
    EXPECT_EQ(questions[0]->aryOption[1]->strName, "梨");
    EXPECT_TRUE(questions[1]->aryOption.isEmpty());
    EXPECT_EQ(questions[1]->strDesc, "");

    questions[0]->aryOption[0]->bChecked = true;
    questions[0]->aryOption[1]->bChecked = true;
    // Options 11 and 12 are ticked and 13 is not, so 13 is left out. A question with nothing
    // ticked still appears, with an empty list. Ids and keys read as numbers go back as text.
    EXPECT_EQ(
        ServerProvider::surveyAnswerArray(questions),
        (QJsonArray{QJsonObject{{"id", "1"},
                                {"optionList", QJsonArray{QJsonObject{{"key", "11"}, {"value", "苹果"}},
                                                          QJsonObject{{"key", "12"}, {"value", "梨"}}}}},
                    QJsonObject{{"id", "2"}, {"optionList", QJsonArray{}}}}));
}

// A fixture of its own, because only these calls need the fake server; the converter tests run
// without one.
class QuestionnaireCallsTest : public NetTest
{};

TEST_F(QuestionnaireCallsTest, ReadAndCommit)
{
    // The head answers with id 9, but the later calls keep using "s1", the id asked for.
    server->on("GET", rest("mobile/survey/table/s1"),
               Reply::json(QJsonObject{{"id", 9}, {"tableName", "调查"}}));
    server->on(
        "GET", rest("mobile/survey/field/list/s1"),
        Reply::json(QJsonArray{QJsonObject{{"id", 1}, {"optionList", QJsonArray{QJsonObject{{"key", 5}}}}}}));
    server->on("POST", rest("mobile/survey/values/submit/s1"), Reply::json(QJsonObject{}));

    InfoAnswers head;
    ServerProvider::getQuestionSurvey("s1", head.block());
    ASSERT_TRUE(head.wait());
    const auto survey = recordOf<QuestionSurveyVo>(head.info->data);
    // Stops here if the answer holds no head, before the pointer is used.
    ASSERT_NE(survey, nullptr);
    EXPECT_EQ(survey->strName, "调查");
    EXPECT_EQ(survey->nSelectLimited, 3);

    InfoAnswers list;
    ServerProvider::getQuestionList("s1", list.block());
    ASSERT_TRUE(list.wait());
    const auto questions = listOf<QuestionVo>(list.info->data);
    ASSERT_EQ(questions.size(), 1);
    questions[0]->aryOption[0]->bChecked = true;

    InfoAnswers commit;
    ServerProvider::commitSurvey("s1", questions, written(commit.block()));
    ASSERT_TRUE(commit.wait());
    EXPECT_TRUE(commit.info->bSuccess);
    EXPECT_FALSE(commit.info->data.isValid());
    const auto req = server->requestsTo(rest("mobile/survey/values/submit/s1")).first();
    // The body is the array itself, with no object around it. The option came without a "value"
    // and is sent back with an empty one, not without the member.
    EXPECT_EQ(req.json,
              QJsonValue(QJsonArray{QJsonObject{
                  {"id", "1"}, {"optionList", QJsonArray{QJsonObject{{"key", "5"}, {"value", ""}}}}}}));
}
