/*
 * Carries suggestion records both ways: reply JSON is read through ReplyFields into shared
 * records, and a SuggestionVo is written out as the JSON body of a request. The list and detail
 * readers share readListMembers, so the detail reader adds just what a list lacks. For an update,
 * statusSentAtStage first decides whether the record's stage is known, then reviewBody picks the
 * members that stage sends. No state is kept between calls. A reply of the wrong shape ends in an
 * empty list or a record read from an empty object, not in an error.
 */
#include "net/provider/SuggestionConverter.h"

#include "core/model/KeyValueVo.h"
#include "core/model/SuggestionBaseVo.h"
#include "core/model/SuggestionCommitStage.h"
#include "core/model/SuggestionRoleVo.h"
#include "core/model/SuggestionVo.h"
#include "core/model/UserVo.h"
#include "net/ReplyFields.h"

#include <QJsonArray>

namespace kerav {

namespace {

// Sets members on a record the caller has already made and leaves the rest, such as strTypeKey and
// strImproveDes, as constructed. A member added here shows up in both list and detail records.
void readListMembers(SuggestionVo &vo, const ReplyFields &in)
{
    vo.strID = in.id("id");
    // reviewBody sends this number back beside the id, so a record being edited has to carry it
    // along.
    vo.nDBVersion = in.integer("version", 1);
    vo.strApplyID = in.id("createBy");
    vo.strName = in.text("applyMan");
    vo.strSuggestionName = in.text("applySuggestSubject");
    vo.strProblemDes = in.text("applyProblem");
    vo.strDepartmentID = in.id("departmentId");
    vo.strDepartmentName = in.text("departmentName");
    vo.strSuggestionNo = in.text("serialNo");
    vo.strDate = in.text("createDate");
    vo.nStatus = in.integer("status");
    vo.strStatusName = in.text("statusName");
    vo.nRewardStatus = in.integer("rewardStatus");
    vo.strRewardStatusName = in.text("rewardStatusName");
    // Of the pairs below, reviewBody sends strSubRewardKey and strHeadRewardKey back under the
    // names they are read from here; the Value halves go into no request body.
    vo.strSubRewardKey = in.text("evaluationDepartmentOpinion");
    vo.strSubRewardValue = in.text("evaluationDepartmentOpinionValue");
    vo.strReportHeadOfficeKey = in.text("evaluationDepartmentReport");
    vo.strReportHeadOfficeValue = in.text("evaluationDepartmentReportValue");
    vo.strHeadRewardKey = in.text("evaluationCommitteeOpinion");
    vo.strHeadRewardValue = in.text("evaluationCommitteeOpinionValue");
    vo.strHeadRewardSituation = in.text("evaluationReward");
}

// A missing key or a value that is not an array gives an empty list. An element that is not an
// object still adds an option, so the result keeps the array's length and order.
QList<std::shared_ptr<KeyValueVo>> options(const ReplyFields &in, const char *key)
{
    QList<std::shared_ptr<KeyValueVo>> list;
    for (const QJsonValue &item : in.value(key).toArray()) {
        const ReplyFields option(item.toObject());
        auto vo = std::make_shared<KeyValueVo>();
        vo->strKey = option.text("optionKey");
        vo->strValue = option.text("optionValue");
        list.append(vo);
    }
    return list;
}

// A member the stage sends only when the field is set (not null); an empty
// text counts as set.
void putWhenSet(QJsonObject &body, const char *key, const QString &value)
{
    // The test is isNull and not isEmpty: QString() leaves the key out, while QString("") sends it
    // as an empty text. Testing for emptiness would make a cleared remark look like an untouched
    // one.
    if (!value.isNull())
        body.insert(QLatin1String(key), value);
}

// Unlike putWhenSet, this inserts the key in every case; a null string goes out as "".
void put(QJsonObject &body, const char *key, const QString &value)
{
    body.insert(QLatin1String(key), QJsonValue(value.isNull() ? QString(QLatin1String("")) : value));
}

// Used both to create a suggestion and to update it at the Apply stage, so the two requests carry
// the same members. A record from the list reader has not had strTypeKey and strImproveDes read,
// so load the detail before sending one back.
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
    readListMembers(*vo, ReplyFields(item));
    return vo;
}

// A reply that is not an object falls through to an empty list. Elements are not filtered:
// "content" holding one object and the number 5 gives two records, the second read from an empty
// object.
QList<std::shared_ptr<SuggestionVo>> SuggestionConverter::getSuggestionList(const QJsonValue &reply)
{
    QList<std::shared_ptr<SuggestionVo>> list;
    for (const QJsonValue &item : reply.toObject().value(QLatin1String("content")).toArray())
        list.append(getSuggestionFromListItem(item.toObject()));
    return list;
}

// The result is not null even when the reply is not an object, so a null check cannot tell a
// caller that the reply held no suggestion.
std::shared_ptr<SuggestionVo> SuggestionConverter::getSuggestionDetail(const QJsonValue &reply)
{
    const ReplyFields in(reply.toObject());
    auto vo = std::make_shared<SuggestionVo>();
    readListMembers(*vo, in);
    vo->strTypeKey = in.text("applySuggestItem");
    vo->strTypeValue = in.text("applySuggestItemValue");
    vo->strImproveDes = in.text("applyImprove");
    vo->strEvaluationKey = in.text("assessOpinion");
    vo->strEvaluationValue = in.text("assessOpinionValue");
    vo->strEvaluationSuggestion = in.text("assessQc");
    // Whether this string is null matters later: reviewBody omits "reviewUserId" for a null string
    // but sends it for an empty one.
    vo->strReviewID = in.idOrNone("reviewUserId");
    vo->strReviewName = in.text("reviewUserName");
    vo->nReportAttention = in.integer("attentionFlag");
    vo->strReviewKey = in.text("assessImplementItem");
    vo->strReviewValue = in.text("assessImplementItemValue");
    vo->strReviewRemark = in.text("assessReviewerOpinion");
    vo->strImplementTeam = in.text("implementTeam");
    vo->strImplementSituation = in.text("implementDesc");
    vo->strVerifySituaion = in.text("implementVerify");
    vo->strExtendSituation = in.text("implementPromotion");
    // Both costs are held as strings, and the Verify stage of reviewBody sends them as JSON
    // strings, not numbers.
    vo->strImplementCost = in.id("implementCost");
    vo->strSavingCost = in.id("implementBenefit");
    return vo;
}

// The option lists are read independently, so one that is missing stays empty without affecting
// the others.
std::shared_ptr<SuggestionBaseVo> SuggestionConverter::getSuggestionBaseVo(const QJsonValue &reply)
{
    const ReplyFields in(reply.toObject());
    auto vo = std::make_shared<SuggestionBaseVo>();
    vo->strDepartmentID = in.id("departmentId");
    vo->strDepartmentName = in.text("departmentName");
    vo->arySuggestionType = options(in, "applySuggestItemList");
    vo->aryAssessOpinion = options(in, "assessOpinionList");
    vo->aryAssessImplementItem = options(in, "assessImplementItemList");
    vo->aryAssessReviewerOpinion = options(in, "assessReviewerOpinionList");
    vo->aryEvaluationDepartmentOpinion = options(in, "evaluationDepartmentOpinionList");
    vo->aryEvaluationDepartmentReport = options(in, "evaluationDepartmentReportList");
    vo->aryEvaluationGroupOpinion = options(in, "evaluationGroupOpinionList");
    vo->aryEvaluationCommitteeOpinion = options(in, "evaluationCommitteeOpinionList");
    return vo;
}

// Expects the whole user detail reply, as getUserDetailByJSON passes it; a list nested inside
// "userInfo" would not be found.
QList<std::shared_ptr<SuggestionRoleVo>>
SuggestionConverter::getSuggestionRoleList(const QJsonValue &userDetailReply)
{
    QList<std::shared_ptr<SuggestionRoleVo>> list;
    for (const QJsonValue &item :
         userDetailReply.toObject().value(QLatin1String("suggestionUserRoleList")).toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<SuggestionRoleVo>();
        vo->strRoleCode = in.text("suggestRoleCode");
        vo->strRoleName = in.text("suggestRoleName");
        vo->strDepartmentID = in.id("departmentId");
        list.append(vo);
    }
    return list;
}

// Here the reply itself is the array, with no "content" wrapper as in getSuggestionList.
QList<std::shared_ptr<UserVo>> SuggestionConverter::getReviewerList(const QJsonValue &reply)
{
    QList<std::shared_ptr<UserVo>> list;
    for (const QJsonValue &item : reply.toArray()) {
        const ReplyFields in(item.toObject());
        auto vo = std::make_shared<UserVo>();
        vo->strUserID = in.id("id");
        vo->strRealName = in.text("value");
        vo->strUserName = in.text("aliasName");
        vo->strHeadImageURL = in.whole("imageUrl");
        vo->strDepartmentName = in.text("orgName");
        list.append(vo);
    }
    return list;
}

// For example, department "0", status "4", relate "C", page 1 of size 20 and user "17" give
// "pageInfo" with 1 and 20, "status" "4" and "createBy" "17", with no department member.
QJsonObject SuggestionConverter::listBody(const QString &searchText, const QString &departmentID,
                                          const QString &status, const QString &relate, qint64 page,
                                          qint64 pageSize, const QString &currentUserID)
{
    QJsonObject body{
        {QStringLiteral("pageInfo"),
         QJsonObject{{QStringLiteral("pageNumber"), page}, {QStringLiteral("pageSize"), pageSize}}},
    };
    // Just the exact text "0" drops a filter. An empty or null department or status is still sent,
    // as "".
    if (departmentID != QLatin1String("0"))
        put(body, "departmentId", departmentID);
    if (status != QLatin1String("0"))
        put(body, "status", status);
    // "C" is not sent itself but becomes a filter on the current user's id. Other values except
    // "0" go out as "mySuggestion", so the two members do not occur together.
    if (relate == QLatin1String("C"))
        put(body, "createBy", currentUserID);
    else if (relate != QLatin1String("0"))
        put(body, "mySuggestion", relate);
    if (!searchText.isEmpty())
        body.insert(QStringLiteral("queryName"), searchText);
    return body;
}

// Carries no id, version or status, which reviewBody adds for updates.
QJsonObject SuggestionConverter::createBody(const SuggestionVo &suggestion)
{
    QJsonObject body;
    putApplicantMembers(body, suggestion);
    return body;
}

// The sent numbers have gaps, such as 4 for Review and 8 for Implement, so they cannot be worked
// out from the order of the stages.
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
    // reviewBody takes a negative result as "no such stage", so a status added above must not be
    // negative.
    return -1;
}

// At the Review stage, id "17" and version 3 give "id" "17", "version" 3, "status" 4 and
// "assessImplementItem", plus "assessReviewerOpinion" if the remark is not null. Version and
// status are JSON numbers here, while listBody sends its status filter as text.
QJsonObject SuggestionConverter::reviewBody(const SuggestionVo &vo)
{
    QJsonObject body;
    put(body, "id", vo.strID);
    body.insert(QStringLiteral("version"), vo.nDBVersion);
    const qint64 status = statusSentAtStage(vo.nCommitStatus);
    // An unknown stage yields a body with just id and version and no error. A caller that must
    // tell this case apart can ask statusSentAtStage first.
    if (status < 0)
        return body;
    body.insert(QStringLiteral("status"), status);
    // This switch has to cover the same stages as statusSentAtStage; a stage added only there
    // would send its new status without any of its members.
    switch (SuggestionCommitStage(vo.nCommitStatus)) {
    case SuggestionCommitStage::Apply:
        putApplicantMembers(body, vo);
        break;
    case SuggestionCommitStage::FirstEvaluation:
        put(body, "assessOpinion", vo.strEvaluationKey);
        // The remark and the reviewer may be left out, while the opinion and the attention flag
        // are sent each time, even when the flag is 0.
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
