#include "net/provider/SuggestionConverter.h"

#include "core/model/KeyValueVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionCommitStage.h"
#include "core/model/SuggestionRoleVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserVo.h"
#include "net/ReplyValue.h"
#include "net/ServerURL.h"

#include <QJsonArray>

namespace kerav {

namespace {

QString text(const QJsonObject &obj, const char *key)
{
    return ReplyValue::text(obj.value(QLatin1String(key)));
}

// Ids: a number or a text as its text; "" for nothing.
QString idText(const QJsonObject &obj, const char *key)
{
    return ReplyValue::numberText(obj.value(QLatin1String(key)));
}

// The reviewer's id: like an id, but absent (null) for nothing, which leaves
// "reviewUserId" out of a first evaluation built from the record.
QString optionalIdText(const QJsonObject &obj, const char *key)
{
    const QJsonValue value = obj.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return QString();
    return ReplyValue::numberText(value);
}

qint64 integer(const QJsonObject &obj, const char *key, qint64 fallback = 0)
{
    return ReplyValue::integer(obj.value(QLatin1String(key)), fallback);
}

void readListMembers(SuggestionVo &vo, const QJsonObject &obj)
{
    vo.strID = idText(obj, "id");
    vo.nDBVersion = integer(obj, "version", 1);
    vo.strApplyID = idText(obj, "createBy");
    vo.strName = text(obj, "applyMan");
    vo.strSuggestionName = text(obj, "applySuggestSubject");
    vo.strProblemDes = text(obj, "applyProblem");
    vo.strDepartmentID = idText(obj, "departmentId");
    vo.strDepartmentName = text(obj, "departmentName");
    vo.strSuggestionNo = text(obj, "serialNo");
    vo.strDate = text(obj, "createDate");
    vo.nStatus = integer(obj, "status");
    vo.strStatusName = text(obj, "statusName");
    vo.nRewardStatus = integer(obj, "rewardStatus");
    vo.strRewardStatusName = text(obj, "rewardStatusName");
    vo.strSubRewardKey = text(obj, "evaluationDepartmentOpinion");
    vo.strSubRewardValue = text(obj, "evaluationDepartmentOpinionValue");
    vo.strReportHeadOfficeKey = text(obj, "evaluationDepartmentReport");
    vo.strReportHeadOfficeValue = text(obj, "evaluationDepartmentReportValue");
    vo.strHeadRewardKey = text(obj, "evaluationCommitteeOpinion");
    vo.strHeadRewardValue = text(obj, "evaluationCommitteeOpinionValue");
    vo.strHeadRewardSituation = text(obj, "evaluationReward");
}

QList<std::shared_ptr<KeyValueVo>> options(const QJsonObject &obj, const char *key)
{
    QList<std::shared_ptr<KeyValueVo>> list;
    for (const QJsonValue &item : obj.value(QLatin1String(key)).toArray()) {
        const QJsonObject option = item.toObject();
        auto vo = std::make_shared<KeyValueVo>();
        vo->strKey = text(option, "optionKey");
        vo->strValue = text(option, "optionValue");
        list.append(vo);
    }
    return list;
}

// A member the stage sends only when the field is set (not null); an empty
// text counts as set.
void putWhenSet(QJsonObject &body, const char *key, const QString &value)
{
    if (!value.isNull())
        body.insert(QLatin1String(key), value);
}

void put(QJsonObject &body, const char *key, const QString &value)
{
    body.insert(QLatin1String(key), QJsonValue(value.isNull() ? QString(QLatin1String("")) : value));
}

void putApplicantMembers(QJsonObject &body, const SuggestionVo &vo)
{
    put(body, "applyMan", vo.strName);
    put(body, "applySuggestSubject", vo.strSuggestionName);
    put(body, "applySuggestItem", vo.strTypeKey);
    put(body, "applyProblem", vo.strProblemDes);
    put(body, "applyImprove", vo.strImproveDes);
    put(body, "departmentId", vo.strDepartmentID);
}

} // namespace

std::shared_ptr<SuggestionVo> SuggestionConverter::getSuggestionFromListItem(const QJsonObject &item)
{
    auto vo = std::make_shared<SuggestionVo>();
    readListMembers(*vo, item);
    return vo;
}

QList<std::shared_ptr<SuggestionVo>> SuggestionConverter::getSuggestionList(const QJsonValue &reply)
{
    QList<std::shared_ptr<SuggestionVo>> list;
    for (const QJsonValue &item : reply.toObject().value(QLatin1String("content")).toArray())
        list.append(getSuggestionFromListItem(item.toObject()));
    return list;
}

std::shared_ptr<SuggestionVo> SuggestionConverter::getSuggestionDetail(const QJsonValue &reply)
{
    const QJsonObject obj = reply.toObject();
    auto vo = std::make_shared<SuggestionVo>();
    readListMembers(*vo, obj);
    vo->strTypeKey = text(obj, "applySuggestItem");
    vo->strTypeValue = text(obj, "applySuggestItemValue");
    vo->strImproveDes = text(obj, "applyImprove");
    vo->strEvaluationKey = text(obj, "assessOpinion");
    vo->strEvaluationValue = text(obj, "assessOpinionValue");
    vo->strEvaluationSuggestion = text(obj, "assessQc");
    vo->strReviewID = optionalIdText(obj, "reviewUserId");
    vo->strReviewName = text(obj, "reviewUserName");
    vo->nReportAttention = integer(obj, "attentionFlag");
    vo->strReviewKey = text(obj, "assessImplementItem");
    vo->strReviewValue = text(obj, "assessImplementItemValue");
    vo->strReviewRemark = text(obj, "assessReviewerOpinion");
    vo->strImplementTeam = text(obj, "implementTeam");
    vo->strImplementSituation = text(obj, "implementDesc");
    vo->strVerifySituaion = text(obj, "implementVerify");
    vo->strExtendSituation = text(obj, "implementPromotion");
    vo->strImplementCost = idText(obj, "implementCost");
    vo->strSavingCost = idText(obj, "implementBenefit");
    return vo;
}

std::shared_ptr<SuggestionBaseVo> SuggestionConverter::getSuggestionBaseVo(const QJsonValue &reply)
{
    const QJsonObject obj = reply.toObject();
    auto vo = std::make_shared<SuggestionBaseVo>();
    vo->strDepartmentID = idText(obj, "departmentId");
    vo->strDepartmentName = text(obj, "departmentName");
    vo->arySuggestionType = options(obj, "applySuggestItemList");
    vo->aryAssessOpinion = options(obj, "assessOpinionList");
    vo->aryAssessImplementItem = options(obj, "assessImplementItemList");
    vo->aryAssessReviewerOpinion = options(obj, "assessReviewerOpinionList");
    vo->aryEvaluationDepartmentOpinion = options(obj, "evaluationDepartmentOpinionList");
    vo->aryEvaluationDepartmentReport = options(obj, "evaluationDepartmentReportList");
    vo->aryEvaluationGroupOpinion = options(obj, "evaluationGroupOpinionList");
    vo->aryEvaluationCommitteeOpinion = options(obj, "evaluationCommitteeOpinionList");
    return vo;
}

QList<std::shared_ptr<SuggestionRoleVo>>
SuggestionConverter::getSuggestionRoleList(const QJsonValue &userDetailReply)
{
    QList<std::shared_ptr<SuggestionRoleVo>> list;
    for (const QJsonValue &item :
         userDetailReply.toObject().value(QLatin1String("suggestionUserRoleList")).toArray()) {
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<SuggestionRoleVo>();
        vo->strRoleCode = text(obj, "suggestRoleCode");
        vo->strRoleName = text(obj, "suggestRoleName");
        vo->strDepartmentID = idText(obj, "departmentId");
        list.append(vo);
    }
    return list;
}

QList<std::shared_ptr<UserVo>> SuggestionConverter::getReviewerList(const QJsonValue &reply)
{
    QList<std::shared_ptr<UserVo>> list;
    for (const QJsonValue &item : reply.toArray()) {
        const QJsonObject obj = item.toObject();
        auto vo = std::make_shared<UserVo>();
        vo->strUserID = idText(obj, "id");
        vo->strRealName = text(obj, "value");
        vo->strUserName = text(obj, "aliasName");
        vo->strHeadImageURL = ServerURL::getWholeURL(text(obj, "imageUrl"));
        vo->strDepartmentName = text(obj, "orgName");
        list.append(vo);
    }
    return list;
}

QJsonObject SuggestionConverter::listBody(const QString &searchText, const QString &departmentID,
                                          const QString &status, const QString &relate, qint64 page,
                                          qint64 pageSize, const QString &currentUserID)
{
    QJsonObject body{
        {QStringLiteral("pageInfo"),
         QJsonObject{{QStringLiteral("pageNumber"), page}, {QStringLiteral("pageSize"), pageSize}}},
    };
    if (departmentID != QLatin1String("0"))
        put(body, "departmentId", departmentID);
    if (status != QLatin1String("0"))
        put(body, "status", status);
    if (relate == QLatin1String("C"))
        put(body, "createBy", currentUserID);
    else if (relate != QLatin1String("0"))
        put(body, "mySuggestion", relate);
    if (!searchText.isEmpty())
        body.insert(QStringLiteral("queryName"), searchText);
    return body;
}

QJsonObject SuggestionConverter::createBody(const SuggestionVo &suggestion)
{
    QJsonObject body;
    putApplicantMembers(body, suggestion);
    return body;
}

qint64 SuggestionConverter::statusSentAtStage(qint64 stage)
{
    switch (SuggestionCommitStage(stage)) {
    case SuggestionCommitStage::Apply:
        return 1;
    case SuggestionCommitStage::FirstEvaluation:
        return 2;
    case SuggestionCommitStage::Review:
        return 4;
    case SuggestionCommitStage::Implement:
        return 8;
    case SuggestionCommitStage::Verify:
        return 9;
    case SuggestionCommitStage::SubcompanyReward:
        return 10;
    case SuggestionCommitStage::HeadOfficeReward:
        return 11;
    }
    return -1;
}

QJsonObject SuggestionConverter::reviewBody(const SuggestionVo &vo)
{
    QJsonObject body;
    put(body, "id", vo.strID);
    body.insert(QStringLiteral("version"), vo.nDBVersion);
    const qint64 status = statusSentAtStage(vo.nCommitStatus);
    if (status < 0)
        return body;
    body.insert(QStringLiteral("status"), status);
    switch (SuggestionCommitStage(vo.nCommitStatus)) {
    case SuggestionCommitStage::Apply:
        putApplicantMembers(body, vo);
        break;
    case SuggestionCommitStage::FirstEvaluation:
        put(body, "assessOpinion", vo.strEvaluationKey);
        putWhenSet(body, "assessQc", vo.strEvaluationSuggestion);
        putWhenSet(body, "reviewUserId", vo.strReviewID);
        body.insert(QStringLiteral("attentionFlag"), vo.nReportAttention);
        break;
    case SuggestionCommitStage::Review:
        put(body, "assessImplementItem", vo.strReviewKey);
        putWhenSet(body, "assessReviewerOpinion", vo.strReviewRemark);
        break;
    case SuggestionCommitStage::Implement:
        put(body, "implementTeam", vo.strImplementTeam);
        put(body, "implementDesc", vo.strImplementSituation);
        break;
    case SuggestionCommitStage::Verify:
        put(body, "implementVerify", vo.strVerifySituaion);
        put(body, "implementPromotion", vo.strExtendSituation);
        put(body, "implementCost", vo.strImplementCost);
        put(body, "implementBenefit", vo.strSavingCost);
        break;
    case SuggestionCommitStage::SubcompanyReward:
        put(body, "evaluationDepartmentOpinion", vo.strSubRewardKey);
        break;
    case SuggestionCommitStage::HeadOfficeReward:
        put(body, "evaluationCommitteeOpinion", vo.strHeadRewardKey);
        put(body, "evaluationReward", vo.strHeadRewardSituation);
        break;
    }
    return body;
}

} // namespace kerav
