#pragma once

#include <QString>

namespace kerav {

// One suggestion of the suggestion box. A null text is an absent field: the
// review commit leaves out the members it sends "only when set" for a null
// text and sends an empty text as it is. Statuses are the server's codes 1 to
// 13; nCommitStatus holds the SuggestionCommitStage an update sends.
class SuggestionVo
{
public:
    // Echoed on every update; a reply without it reads as 1.
    qint64 nDBVersion = 0;
    QString strID;
    // Serial number shown in the detail.
    QString strSuggestionNo;
    // The applicant's user id and name.
    QString strApplyID;
    QString strName;
    // The reviewer chosen in the first evaluation; absent (null) when none.
    QString strReviewID;
    QString strReviewName;
    // Key and display text of the suggestion type.
    QString strTypeKey;
    QString strTypeValue;
    QString strSuggestionName;
    QString strProblemDes;
    QString strImproveDes;
    QString strDepartmentID;
    QString strDepartmentName;
    // Never read from a reply.
    qint64 nCommitStatus = 0;
    // 1: report to the head office for attention.
    qint64 nReportAttention = 0;
    // Creation time, "yyyy-MM-dd HH:mm:ss".
    QString strDate;
    qint64 nStatus = 0;
    QString strStatusName;
    qint64 nRewardStatus = 0;
    QString strRewardStatusName;
    // First evaluation: result key, its text, remark.
    QString strEvaluationKey;
    QString strEvaluationValue;
    QString strEvaluationSuggestion;
    // Review: result key, its text, remark.
    QString strReviewKey;
    QString strReviewValue;
    QString strReviewRemark;
    // Implementation and verification.
    QString strImplementTeam;
    QString strImplementSituation;
    QString strVerifySituaion;
    QString strExtendSituation;
    // In yuan, as text.
    QString strImplementCost;
    QString strSavingCost;
    // The subsidiary's award and its report to the head office.
    QString strSubRewardKey;
    QString strSubRewardValue;
    QString strReportHeadOfficeKey;
    QString strReportHeadOfficeValue;
    // The head office's award.
    QString strHeadRewardKey;
    QString strHeadRewardValue;
    QString strHeadRewardSituation;
};

} // namespace kerav
