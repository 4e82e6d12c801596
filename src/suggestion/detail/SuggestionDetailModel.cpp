/*
 * Drives a suggestion's detail from loading to the commit of its current stage. Replies replace
 * the record and emit changed(); the status in that record, together with the user's id and roles,
 * then decides which result sections and which single form are due. The view calls beginForm()
 * when it builds a form, stores the choices through the setters and passes the typed texts to
 * commit(), which checks them against the stage table, sends a new record and reloads the detail
 * on success.
 */
#include "suggestion/detail/SuggestionDetailModel.h"

#include "core/CommonSession.h"
#include "core/model/SuggestionCommitStage.h"
#include "net/provider/ServerProviderSuggestion.h"
#include "platform/NotificationCenter.h"
#include "suggestion/SuggestionNotices.h"
#include "suggestion/SuggestionWorkflow.h"

namespace kerav {

namespace {

// A null string means that no user is logged in; canEdit() relies on this.
QString currentUserId()
{
    const auto user = Common::getCurrentUserVo();
    return user ? user->strUserID : QString();
}

struct Check
{
    // The input that must not be empty, and below it the tip shown when it is.
    int tag;
    const char *message;
};

// Each stage: its form, the status it leaves, the texts it checks in order
// and its success message.
struct Stage
{
    SuggestionDetailModel::Form form;
    SuggestionCommitStage stage;
    // Null for a stage without options; commit() then skips the option check.
    const char *noOption;
    QList<Check> checks;
    const char *success;
};

// The order is part of the contract: commit() finds a stage by its submit tag minus
// kFirstSubmitTag, so 3001 is the first evaluation and 3006 the head office reward. Moving an
// entry changes which button sends it.
const QList<Stage> &stages()
{
    using Form = SuggestionDetailModel::Form;
    // Built once and kept, so references into it stay valid.
    static const QList<Stage> all{
        {Form::FirstEvaluation, SuggestionCommitStage::FirstEvaluation, "请选择初评选项", {}, "提交初评成功"},
        {Form::Review, SuggestionCommitStage::Review, "请选择审核选项", {}, "提交审核成功"},
        {Form::Implement,
         SuggestionCommitStage::Implement,
         nullptr,
         {{2001, "请填写实施人/团队"}, {2002, "请填写实施情况描述"}},
         "提交实施成功"},
        {Form::Verify,
         SuggestionCommitStage::Verify,
         nullptr,
         {{2001, "请填写验证情况描述"},
          {2002, "请填写推广或标准化情况描述"},
          {2003, "请填写实施成本"},
          {2004, "请填写经济效益或节约金额"}},
         "提交验证成功"},
        {Form::SubcompanyReward,
         SuggestionCommitStage::SubcompanyReward,
         "请选择评奖选项",
         {},
         "提交子公司评奖成功"},
        {Form::HeadOfficeReward,
         SuggestionCommitStage::HeadOfficeReward,
         "请选评奖选项",
         {{2001, "请填写奖励情况描述"}},
         "提交总公司评奖成功"},
    };
    return all;
}

SuggestionResultEntry entry(const char *heading, const QString &value)
{
    return {QString::fromUtf8(heading), value};
}

} // namespace

SuggestionDetailModel::SuggestionDetailModel(QObject *parent)
    : ServerModel(parent), m_suggestion(std::make_shared<SuggestionVo>())
{}

void SuggestionDetailModel::setSuggestion(std::shared_ptr<SuggestionVo> suggestion)
{
    // Never left null, here or in the constructor, because the other methods dereference it
    // unchecked.
    m_suggestion = suggestion ? std::move(suggestion) : std::make_shared<SuggestionVo>();
}

void SuggestionDetailModel::setBaseData(std::shared_ptr<SuggestionBaseVo> base)
{
    // With null, load() fetches the lists itself.
    m_base = std::move(base);
}

void SuggestionDetailModel::load()
{
    m_optionSelected = -1;
    m_reportAttention = false;
    m_reviewer.reset();
    m_refreshList = false;
    // This request and the detail's run independently and may be answered in either order. If the
    // options come first, no signal is needed, as the detail's reply emits changed() anyway.
    if (!m_base) {
        ServerProvider::getSuggestionBaseDataList(
            serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
                if (!info->bSuccess)
                    return;
                m_base = recordOf<SuggestionBaseVo>(info->data);
                // A form already on the page gets its option rows.
                if (m_loaded)
                    emit changed();
            }));
    }
    refreshData();
}

void SuggestionDetailModel::refreshData()
{
    // Each request takes a new number and only the latest one's reply counts. If requests 4 and 5
    // are both out, reply 4 is dropped, even when it arrives last or reports an error.
    const quint64 serial = ++m_detailSerial;
    ServerProvider::getSuggestionDetail(
        m_suggestion->strID,
        serverAnswer(Wait::overlay(), [this, serial](const std::shared_ptr<ServerReturnInfo> &info) {
            if (serial != m_detailSerial)
                return;
            if (!info->bSuccess) {
                // The earlier record stays in place, so a page already rendered keeps its content.
                tip(info->strErrorMsg);
                return;
            }
            if (const auto record = recordOf<SuggestionVo>(info->data)) {
                // A new object replaces the old one; pointers taken earlier from suggestion()
                // still show the former state.
                m_suggestion = record;
                m_loaded = true;
                emit changed();
            }
        }));
}

void SuggestionDetailModel::refreshDataAfterEdit()
{
    // Set before the reply, so it holds even if the reload fails; load() clears it.
    m_refreshList = true;
    refreshData();
}

bool SuggestionDetailModel::canEdit() const
{
    // Until a reply has come the record may hold no more than an id. The null test keeps a missing
    // user from matching a record without an applicant.
    return m_loaded && m_suggestion->nStatus == 3 && !currentUserId().isNull() &&
           m_suggestion->strApplyID == currentUserId();
}

bool SuggestionDetailModel::checkCurrentRole(const QString &code) const
{
    // With no user logged in the pointer is null and checkRole answers false.
    return SuggestionWorkflow::checkRole(code, *m_suggestion, Common::getCurrentUserVo().get());
}

bool SuggestionDetailModel::isReviewer() const
{
    // A suggestion without a reviewer belongs to nobody.
    return !m_suggestion->strReviewID.isNull() && m_suggestion->strReviewID == currentUserId();
}

QList<QList<SuggestionResultEntry>> SuggestionDetailModel::resultSections() const
{
    // The codes do not follow the order of the chain, so the ranges below need exceptions. Status
    // 10 gives five sections: evaluation, review, implementation, verification and subcompany
    // reward. Status 13 gives only the first.
    QList<QList<SuggestionResultEntry>> sections;
    if (!m_loaded)
        return sections;
    const SuggestionVo &s = *m_suggestion;
    const qint64 status = s.nStatus;
    if (status >= 2) {
        QList<SuggestionResultEntry> first{entry("初评结果", s.strEvaluationValue),
                                           entry("初评备注", s.strEvaluationSuggestion),
                                           entry("审核人", s.strReviewName)};
        // The last argument clears hasValue, so the heading stands without a value.
        if (s.nReportAttention == 1)
            first << SuggestionResultEntry{QStringLiteral("上报总公司关注"), QString(), false};
        sections << first;
    }
    // At status 5 the reviewer gets the review form again, prefilled by beginForm(), in place of
    // this section.
    if (status >= 4 && status != 13 && !(status == 5 && isReviewer())) {
        SuggestionResultEntry result = entry("审核结果", s.strReviewValue);
        result.oneLine = true;
        sections << QList<SuggestionResultEntry>{result, entry("审核备注", s.strReviewRemark)};
    }
    if (status >= 7 && status != 13)
        sections << QList<SuggestionResultEntry>{entry("实施人/团队", s.strImplementTeam),
                                                 entry("实施情况描述", s.strImplementSituation)};
    // Status 8 is left out because its verification is still to be filled in.
    if ((status == 7 || status >= 9) && status != 13)
        sections << QList<SuggestionResultEntry>{
            entry("验证情况描述", s.strVerifySituaion), entry("推广或标准化情况描述", s.strExtendSituation),
            entry("实施成本（元）", s.strImplementCost), entry("经济效益或节约金额（元）", s.strSavingCost)};
    if (status == 7 || status == 10 || status == 12)
        sections << QList<SuggestionResultEntry>{entry("子公司评奖结果", s.strSubRewardValue)};
    if (status == 11)
        sections << QList<SuggestionResultEntry>{entry("总公司评奖", s.strHeadRewardValue),
                                                 entry("奖励情况", s.strHeadRewardSituation)};
    return sections;
}

SuggestionDetailModel::Form SuggestionDetailModel::form() const
{
    if (!m_loaded)
        return Form::None;
    // Reviewer stages compare the user with the record's reviewer; the others ask for a workflow
    // role. Any status not listed, such as 3, has no form.
    switch (m_suggestion->nStatus) {
    case 1:
        return checkCurrentRole(QStringLiteral("DB")) ? Form::FirstEvaluation : Form::None;
    case 2:
    case 5:
        return isReviewer() ? Form::Review : Form::None;
    case 4:
        return isReviewer() ? Form::Implement : Form::None;
    case 8:
        return checkCurrentRole(QStringLiteral("CB")) ? Form::Verify : Form::None;
    case 9:
        return checkCurrentRole(QStringLiteral("DD")) ? Form::SubcompanyReward : Form::None;
    case 10:
        return checkCurrentRole(QStringLiteral("CD")) ? Form::HeadOfficeReward : Form::None;
    default:
        return Form::None;
    }
}

QString SuggestionDetailModel::formTitle(Form form)
{
    switch (form) {
    case Form::FirstEvaluation:
        return QStringLiteral("初评");
    case Form::Review:
        return QStringLiteral("审核");
    case Form::Implement:
        return QStringLiteral("实施");
    case Form::Verify:
        return QStringLiteral("验证");
    case Form::SubcompanyReward:
        return QStringLiteral("子公司评奖");
    case Form::HeadOfficeReward:
        return QStringLiteral("总公司评奖");
    case Form::None:
        break;
    }
    return QString();
}

QList<std::shared_ptr<KeyValueVo>> SuggestionDetailModel::options(Form form) const
{
    // The lists may still be on their way; the form then has no rows until changed() is emitted
    // again.
    if (!m_base)
        return {};
    switch (form) {
    case Form::FirstEvaluation:
        return m_base->aryAssessOpinion;
    case Form::Review:
        return m_base->aryAssessImplementItem;
    case Form::SubcompanyReward:
        return m_base->aryEvaluationDepartmentOpinion;
    case Form::HeadOfficeReward:
        return m_base->aryEvaluationCommitteeOpinion;
    // Implement and Verify end up here, matching their null noOption in the stage table.
    default:
        return {};
    }
}

void SuggestionDetailModel::beginForm()
{
    m_optionSelected = -1;
    m_reportAttention = false;
    m_reviewer.reset();
    // Depends on the loaded record, so call this after changed(), not before.
    if (form() != Form::Review || m_suggestion->nStatus != 5)
        return;
    const auto list = options(Form::Review);
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) && list.at(i)->strKey == m_suggestion->strReviewKey) {
            // Stored as a tag, not an index: a match at position 2 gives 1002. Without a match it
            // stays -1.
            m_optionSelected = kOptionTag + i;
            break;
        }
    }
}

void SuggestionDetailModel::selectOption(int tag)
{
    // Not checked here; commit() tests the range.
    m_optionSelected = tag;
}

std::shared_ptr<SuggestionVo> SuggestionDetailModel::commit(int submitTag, const QHash<int, QString> &inputs)
{
    // Tag 3003 gives index 2, the implement stage. Tags outside the table are ignored without a
    // tip.
    const int index = submitTag - kFirstSubmitTag;
    if (index < 0 || index >= stages().size())
        return nullptr;
    const Stage &stage = stages().at(index);
    // Only the form due now is sent.
    if (stage.form != form())
        return nullptr;
    std::shared_ptr<KeyValueVo> option;
    if (stage.noOption) {
        const auto list = options(stage.form);
        // Tag 1002 picks option 2. The range is tested against the lists as they are now, so a
        // choice that no longer fits is tipped like a missing one.
        const int chosen = m_optionSelected - kOptionTag;
        if (m_optionSelected < 0 || chosen < 0 || chosen >= list.size() || !list.at(chosen)) {
            tip(QString::fromUtf8(stage.noOption));
            return nullptr;
        }
        option = list.at(chosen);
    }
    for (const Check &check : stage.checks) {
        // A tag absent from the hash yields an empty text and fails as well. The first failure
        // ends the commit, so the user sees one tip at a time.
        if (inputs.value(check.tag).isEmpty()) {
            tip(QString::fromUtf8(check.message));
            return nullptr;
        }
    }
    // A fresh record keeps the request down to the id, the version and this stage's own fields,
    // and leaves the displayed record untouched until the reload.
    auto record = std::make_shared<SuggestionVo>();
    record->strID = m_suggestion->strID;
    record->nDBVersion = m_suggestion->nDBVersion;
    record->nCommitStatus = qint64(stage.stage);
    // Absent (null) members are left out of the request.
    record->strReviewID = QString();
    record->strEvaluationSuggestion = QString();
    record->strReviewRemark = QString();
    // An empty input may come as a null text; it is still sent as empty.
    QString text1 = inputs.value(2001);
    if (text1.isNull())
        text1 = QStringLiteral("");
    switch (stage.form) {
    case Form::FirstEvaluation:
        record->strEvaluationKey = option->strKey;
        // An empty remark stays null here and is left out, whereas the review below sends its
        // remark even when empty.
        if (!text1.isEmpty())
            record->strEvaluationSuggestion = text1;
        // The reviewer is optional and has no check; without one the id stays null.
        if (m_reviewer)
            record->strReviewID = m_reviewer->strUserID;
        record->nReportAttention = m_reportAttention ? 1 : 0;
        break;
    case Form::Review:
        record->strReviewKey = option->strKey;
        record->strReviewRemark = text1;
        break;
    case Form::Implement:
        record->strImplementTeam = text1;
        // The checks above have already refused an empty text, so this needs no null handling.
        record->strImplementSituation = inputs.value(2002);
        break;
    case Form::Verify:
        record->strVerifySituaion = text1;
        record->strExtendSituation = inputs.value(2002);
        record->strImplementCost = inputs.value(2003);
        record->strSavingCost = inputs.value(2004);
        break;
    case Form::SubcompanyReward:
        record->strSubRewardKey = option->strKey;
        break;
    case Form::HeadOfficeReward:
        record->strHeadRewardKey = option->strKey;
        record->strHeadRewardSituation = text1;
        break;
    case Form::None:
        // Not reached, as the stage table has no entry for None.
        return nullptr;
    }
    // Made before the call and captured by value, because the reply arrives after this method has
    // returned.
    const QString success = QString::fromUtf8(stage.success);
    ServerProvider::commitSuggestionReview(
        record, serverCall(Wait::overlay(),
                           [this, success](const std::shared_ptr<ServerReturnInfo> &) {
                               tip(success);
                               emit committed();
                               // Brings in the new status, from which form() and resultSections()
                               // work out the next page.
                               refreshData();
                           })
                    .whenLeft(QStringLiteral("审核"), success)
                    .afterwards([](const ServerReturnInfo &info) {
                        // The lists show the new stage, whether or not the detail is still open.
                        if (info.bSuccess)
                            NotificationCenter::defaultCenter().postNotification(
                                SuggestionNotices::kRefreshSuggestionList);
                    }));
    // Returned as soon as the request is handed over, so it is no proof of success; committed()
    // is.
    return record;
}

} // namespace kerav
