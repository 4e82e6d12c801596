/*
 * Supplies the form for a new or edited suggestion with its first values and its list of types,
 * and sends what was entered. submit checks the draft, copies it into a new record and picks the
 * provider call by whether a stored suggestion is being edited. The send is tracked under
 * submitKey, so its state is known by key and not only to the model that began it. The form learns
 * of success through finished, other screens through a notification.
 */
#include "suggestion/edit/AddSuggestionModel.h"

#include "core/CommonSession.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderRegister.h"
#include "net/provider/ServerProviderSuggestion.h"
#include "platform/NotificationCenter.h"
#include "suggestion/SuggestionNotices.h"
#include "ui/models/WritesInFlight.h"

namespace kerav {

namespace {

// Shared by all models of this class; the key is what tells one submit from another.
constexpr WritesInFlight kSubmits{SuggestionNotices::kSuggestionSendInFlight,
                                  WritesInFlight::Tell::BeginAndEnd};

} // namespace

AddSuggestionModel::AddSuggestionModel(QObject *parent) : ServerModel(parent)
{
    // The key is worked out at each question, not stored here, because the suggestion may be set
    // after construction.
    sendsKnownAs(kSubmits.notice(), [this] { return kSubmits.contains(submitKey()); });
}

// Editing the suggestion with id 7 gives "edit/7", while all new ones share "new". Edit mode
// without a suggestion counts as new, the same test submit uses.
QString AddSuggestionModel::submitKey() const
{
    return isEdit() && m_suggestion ? QStringLiteral("edit/") + m_suggestion->strID : QStringLiteral("new");
}

// An edit starts from the stored values; a new suggestion from the current user's name and
// department, or blank when there is no user.
SuggestionDraft AddSuggestionModel::initialDraft() const
{
    SuggestionDraft draft;
    if (isEdit() && m_suggestion) {
        draft.name = m_suggestion->strName;
        draft.departmentID = m_suggestion->strDepartmentID;
        draft.departmentName = m_suggestion->strDepartmentName;
        draft.suggestionName = m_suggestion->strSuggestionName;
        draft.typeKey = m_suggestion->strTypeKey;
        draft.typeValue = m_suggestion->strTypeValue;
        draft.problem = m_suggestion->strProblemDes;
        draft.improve = m_suggestion->strImproveDes;
        return draft;
    }
    if (const auto user = Common::getCurrentUserVo()) {
        draft.name = user->strRealName;
        // Without a department id the name is left out as well, so the form does not show a
        // department that submit would reject as missing.
        if (!user->strDepartmentId.isEmpty()) {
            draft.departmentID = user->strDepartmentId;
            draft.departmentName = user->strDepartmentName;
        }
    }
    return draft;
}

QList<std::shared_ptr<KeyValueVo>> AddSuggestionModel::types() const
{
    return m_base ? m_base->arySuggestionType : QList<std::shared_ptr<KeyValueVo>>();
}

// Gives the type's position in types(), or -1 for an empty or unknown key. Null entries are
// skipped but still counted, so the row fits the list.
int AddSuggestionModel::typeRow(const QString &key) const
{
    if (key.isEmpty())
        return -1;
    const auto list = types();
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i) && list.at(i)->strKey == key)
            return i;
    }
    return -1;
}

// Takes the base data from the screen, else from the session, and asks the server only when both
// lack it. In the first two cases types() is ready on return and no typesChanged follows.
void AddSuggestionModel::load()
{
    if (!m_base)
        m_base = Common::getSuggestionBaseVo();
    if (!m_base) {
        ServerProvider::getSuggestionBaseDataList(
            serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
                if (info->bSuccess) {
                    m_base = recordOf<SuggestionBaseVo>(info->data);
                    Common::setSuggestionBaseVo(m_base);
                }
                // Also sent after a failure, when types() is still empty.
                emit typesChanged();
            }));
    }
    // Nothing on the form reads the companies; a failure goes unsaid.
    ServerProvider::getAllCompanyList(
        serverAnswer(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            if (info->bSuccess)
                m_companies = listOf<DepartmentVo>(info->data);
        }));
}

// True means that a request went out, not that it was accepted. False means that one is already
// running or a field is empty, and then nothing is sent.
bool AddSuggestionModel::submit(const SuggestionDraft &draft)
{
    if (isSending())
        return false;
    // The first empty field in this order gives the only tip. The entries refer to the draft's own
    // strings, which outlive the loop.
    const struct
    {
        const QString &value;
        const char *tip;
    } checks[] = {
        {draft.name, "姓名不能为空"},
        {draft.departmentID, "请选择所属分公司"},
        {draft.suggestionName, "建议名称不能为空"},
        {draft.typeKey, "请选择建议类别"},
        {draft.problem, "请填写建议内容"},
        {draft.improve, "请填写改进措施"},
    };
    for (const auto &check : checks) {
        if (check.value.isEmpty()) {
            emit bubbleRequested(QString::fromUtf8(check.tip));
            return false;
        }
    }
    // A separate record leaves m_suggestion as loaded if the send fails. Department and type go by
    // id and key, without their display names.
    auto record = std::make_shared<SuggestionVo>();
    record->strName = draft.name;
    record->strDepartmentID = draft.departmentID;
    record->strSuggestionName = draft.suggestionName;
    record->strTypeKey = draft.typeKey;
    record->strProblemDes = draft.problem;
    record->strImproveDes = draft.improve;
    const bool edit = isEdit() && m_suggestion;
    auto answered = serverAnswer(Wait::send(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
                        if (!info->bSuccess) {
                            tip(info->strErrorMsg);
                            return;
                        }
                        emit finished();
                    }).whenLeft(QStringLiteral("提交建议"), QStringLiteral("提交成功"));
    // This part captures only the flag, not the model, because it can run after the form and its
    // model are gone.
    answered =
        kSubmits.out(submitKey(), std::move(answered)).afterwards([edit](const ServerReturnInfo &info) {
            // The screens that show it follow, whether or not the form is still open.
            if (info.bSuccess)
                NotificationCenter::defaultCenter().postNotification(
                    edit ? SuggestionNotices::kRefreshSuggestionDetail
                         : SuggestionNotices::kRefreshSuggestionList);
        });
    if (edit) {
        // An edit names the stored suggestion by its id and returns the version it was loaded
        // with.
        record->strID = m_suggestion->strID;
        record->nDBVersion = m_suggestion->nDBVersion;
        record->nCommitStatus = 0;
        ServerProvider::commitSuggestionReview(record, std::move(answered));
    } else {
        ServerProvider::commitSuggestion(record, std::move(answered));
    }
    return true;
}

} // namespace kerav
