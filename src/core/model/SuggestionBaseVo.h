#pragma once

#include "core/model/KeyValueVo.h"

#include <QList>
#include <QString>

#include <memory>

namespace kerav {

// The option lists of the suggestion box's forms; the app shows strValue and
// sends strKey of each option.
class SuggestionBaseVo
{
public:
    QString strDepartmentID;
    QString strDepartmentName;
    QList<std::shared_ptr<KeyValueVo>> arySuggestionType;
    QList<std::shared_ptr<KeyValueVo>> aryAssessOpinion;
    QList<std::shared_ptr<KeyValueVo>> aryAssessImplementItem;
    QList<std::shared_ptr<KeyValueVo>> aryAssessReviewerOpinion;
    QList<std::shared_ptr<KeyValueVo>> aryEvaluationDepartmentOpinion;
    QList<std::shared_ptr<KeyValueVo>> aryEvaluationDepartmentReport;
    QList<std::shared_ptr<KeyValueVo>> aryEvaluationGroupOpinion;
    QList<std::shared_ptr<KeyValueVo>> aryEvaluationCommitteeOpinion;
};

} // namespace kerav
