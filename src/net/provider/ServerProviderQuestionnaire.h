#pragma once

#include "core/model/QuestionVo.h"
#include "net/ServerReturnInfo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav::ServerProvider {

// GET "mobile/survey/table/<id>". data: std::shared_ptr<QuestionSurveyVo>.
void getQuestionSurvey(const QString &surveyID, ServerResultBlock result);
// GET "mobile/survey/field/list/<id>". data: QList<std::shared_ptr<QuestionVo>>.
void getQuestionList(const QString &surveyID, ServerResultBlock result);
// POST "mobile/survey/values/submit/<id>" with the chosen options of every
// question as a JSON array. No data.
void commitSurvey(const QString &surveyID, const QList<std::shared_ptr<QuestionVo>> &answers,
                  WriteBlock result);

} // namespace kerav::ServerProvider
