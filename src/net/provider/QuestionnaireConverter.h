#pragma once

#include "core/model/QuestionSurveyVo.h"
#include "core/model/QuestionVo.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QList>

#include <memory>

namespace kerav::ServerProvider {

using QuestionList = QList<std::shared_ptr<QuestionVo>>;

// The questionnaire's head; a cap of 3 when the reply gives none.
std::shared_ptr<QuestionSurveyVo> getQuestionSurveyByJSON(const QJsonValue &value);
// The questions of a JSON array, in order, every option unchosen.
QuestionList getQuestionListByJSONArray(const QJsonValue &value);
// The answers as the server takes them: per question its id and its chosen
// options as {"key", "value"}; a question with none chosen goes with an
// empty "optionList".
QJsonArray surveyAnswerArray(const QuestionList &questions);

} // namespace kerav::ServerProvider
