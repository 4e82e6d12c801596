/*
 * Fetches a survey and its questions with two separate GETs and posts the chosen answers back,
 * leaving the JSON work to the questionnaire converters.
 */
#include "net/provider/ServerProviderQuestionnaire.h"

#include "net/ServerURL.h"
#include "net/provider/ProviderSupport.h"
#include "net/provider/QuestionnaireConverter.h"

namespace kerav::ServerProvider {

void getQuestionSurvey(const QString &surveyID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getQuestionSurveyURL(), surveyID), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      // data is set without a test, so whatever the converter makes of an odd
                      // reply reaches the caller.
                      info.data = QVariant::fromValue(getQuestionSurveyByJSON(reply));
                  });
}

void getQuestionList(const QString &surveyID, ServerResultBlock result)
{
    getFromServer(ServerURL::appendPath(ServerURL::getQuestionListURL(), surveyID), reading(result),
                  [](ServerReturnInfo &info, const QJsonValue &reply) {
                      info.data = QVariant::fromValue(getQuestionListByJSONArray(reply));
                  });
}

void commitSurvey(const QString &surveyID, const QList<std::shared_ptr<QuestionVo>> &answers,
                  WriteBlock result)
{
    // The JSON array is built before the request is sent, so later changes to the question records
    // do not alter what is posted.
    postToServer(ServerURL::appendPath(ServerURL::getCommitSurveyURL(), surveyID), surveyAnswerArray(answers),
                 writing(result));
}

} // namespace kerav::ServerProvider
