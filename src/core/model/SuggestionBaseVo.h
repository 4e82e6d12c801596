#pragma once

#include "core/model/KeyValueVo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// The option lists of the suggestion box's forms, in the server's order; the
// app shows strValue and sends strKey of each option. One record is shared by
// the list, the detail and the writing screen.
class SuggestionBaseVo
{
public:
    QString strDepartmentID;
    QString strDepartmentName;
    // Suggestion types of the writing screen.
    QList<std::shared_ptr<KeyValueVo>> arySuggestionType;
    // Results of the first evaluation.
    QList<std::shared_ptr<KeyValueVo>> aryAssessOpinion;
    // Results of the review.
    QList<std::shared_ptr<KeyValueVo>> aryAssessImplementItem;
    QList<std::shared_ptr<KeyValueVo>> aryAssessReviewerOpinion;
    // Results of the subsidiary's award.
    QList<std::shared_ptr<KeyValueVo>> aryEvaluationDepartmentOpinion;
    QList<std::shared_ptr<KeyValueVo>> aryEvaluationDepartmentReport;
    QList<std::shared_ptr<KeyValueVo>> aryEvaluationGroupOpinion;
    // Results of the head office's award.
    QList<std::shared_ptr<KeyValueVo>> aryEvaluationCommitteeOpinion;
};

} // namespace kerav
