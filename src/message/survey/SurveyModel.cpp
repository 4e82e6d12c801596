/*
 * Leads the user through a survey: load() fetches the description, start() the questions, then
 * next(), previous() and tapOption() work on them until submit() sends them. The position is
 * m_index, where -1 stands for the description and 0 for the first question. Answers live in the
 * bChecked flags of the loaded options, so moving back and forth keeps them and submit() passes on
 * the same list. Views learn of a new position or answer through changed().
 */
#include "message/survey/SurveyModel.h"

#include "message/MessageNotices.h"
#include "net/ServerReturnInfo.h"
#include "net/provider/ServerProviderQuestionnaire.h"
#include "platform/NotificationCenter.h"
#include "ui/models/WritesInFlight.h"

namespace kerav {

namespace {

// The surveys whose submit is out, by id.
constexpr WritesInFlight kSubmits{MessageNotices::kSurveySubmitInFlight, WritesInFlight::Tell::BeginAndEnd};

} // namespace

// The check reads m_surveyID each time it runs, so an id assigned after construction counts.
SurveyModel::SurveyModel(QObject *parent) : ServerModel(parent)
{
    // A submit sent from the survey left before: 提交问卷 stays off until its answer.
    sendsKnownAs(kSubmits.notice(), [this] { return kSubmits.contains(m_surveyID); });
}

void SurveyModel::load()
{
    // Set before the request goes out, so currentQuestion() is null while the description is
    // loading.
    m_index = -1;
    ServerProvider::getQuestionSurvey(
        m_surveyID, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_survey = recordOf<QuestionSurveyVo>(info->data);
            emit changed();
        }));
}

// Null for -1 and past the end; the methods below use this as their test for an open question.
std::shared_ptr<QuestionVo> SurveyModel::currentQuestion() const
{
    if (m_index < 0 || m_index >= m_questions.size())
        return nullptr;
    return m_questions.at(m_index);
}

int SurveyModel::chosenCount() const
{
    int count = 0;
    if (const auto question = currentQuestion()) {
        for (const auto &option : question->aryOption)
            count += option->bChecked ? 1 : 0;
    }
    return count;
}

// Options are matched by strID, not by position: if "a" is checked in a question with nAssociation
// 1, the option "a" of the next question is locked wherever it stands. The first question has none
// before it, hence the test for an index below 1.
bool SurveyModel::isLocked(int option) const
{
    const auto question = currentQuestion();
    if (!question || m_index < 1 || option < 0 || option >= question->aryOption.size())
        return false;
    const auto &before = m_questions.at(m_index - 1);
    if (before->nAssociation != 1)
        return false;
    const QString &key = question->aryOption.at(option)->strID;
    for (const auto &earlier : before->aryOption) {
        if (earlier->bChecked && earlier->strID == key)
            return true;
    }
    return false;
}

QString SurveyModel::leftTitle() const
{
    return m_index == 0 ? QStringLiteral("返回说明") : QStringLiteral("上一题");
}

QString SurveyModel::rightTitle() const
{
    return isLastQuestion() ? QStringLiteral("提交问卷") : QStringLiteral("下一题");
}

void SurveyModel::start()
{
    // Does nothing while a call is running or before the description has arrived.
    if (isBusy() || !m_survey)
        return;
    // Questions once loaded are used again, with the answers already given.
    if (m_questions.isEmpty()) {
        loadQuestions();
        return;
    }
    m_index = 0;
    emit changed();
}

void SurveyModel::loadQuestions()
{
    ServerProvider::getQuestionList(
        m_surveyID, serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            m_questions = listOf<QuestionVo>(info->data);
            // With no questions m_index stays -1, so the description remains and another start()
            // asks the server again.
            if (m_questions.isEmpty()) {
                tip(QStringLiteral("该问卷暂无题目"));
                return;
            }
            m_index = 0;
            emit changed();
        }));
}

// From the first question this goes to -1, the description, which matches the button text of
// leftTitle(). From there it does nothing.
void SurveyModel::previous()
{
    if (m_index < 0)
        return;
    --m_index;
    emit changed();
}

void SurveyModel::next()
{
    if (m_index < 0 || !canGoOn())
        return;
    // The last question does not send by itself; it asks for a confirmation, and submit() is a
    // separate call.
    if (isLastQuestion()) {
        emit submitConfirmationRequested();
        return;
    }
    ++m_index;
    emit changed();
}

void SurveyModel::tapOption(int index)
{
    const auto question = currentQuestion();
    if (!question || index < 0 || index >= question->aryOption.size())
        return;
    if (isLocked(index)) {
        emit bubbleRequested(QStringLiteral("该题与上一题关联，不能选择上一题的答案"));
        return;
    }
    const auto &option = question->aryOption.at(index);
    if (question->nMultiple == 1) {
        // With a limit of 2 and two options checked, a third tap just brings the bubble, while
        // unchecking one is still allowed. Without a survey the limit is 0 and nothing can be
        // checked.
        const qint32 limit = m_survey ? m_survey->nSelectLimited : 0;
        if (option->bChecked)
            option->bChecked = false;
        else if (chosenCount() < limit)
            option->bChecked = true;
        else
            emit bubbleRequested(QStringLiteral("多选题，限选%1项").arg(limit));
    } else if (!option->bChecked) {
        // A single choice clears all options before setting the new one. Tapping the checked
        // option again leaves it checked.
        for (const auto &other : question->aryOption)
            other->bChecked = false;
        option->bChecked = true;
    }
    // A linked question's next one is answered again after any tap here.
    if (question->nAssociation == 1 && !isLastQuestion()) {
        // Otherwise an option checked there earlier could become locked by the new answer and
        // still count as chosen.
        for (const auto &later : m_questions.at(m_index + 1)->aryOption)
            later->bChecked = false;
    }
    emit changed();
}

void SurveyModel::submit()
{
    // Stops a second submit while one is on its way.
    if (isSending())
        return;
    // The call is wrapped by kSubmits under the survey's id, which is what the check in the
    // constructor looks up. The last callback captures nothing, so it does not depend on this
    // model, and it posts the notice for a successful answer alone.
    ServerProvider::commitSurvey(
        m_surveyID, m_questions,
        kSubmits.out(
            m_surveyID,
            serverCall(Wait::send(), [this](const std::shared_ptr<ServerReturnInfo> &) { emit completed(); })
                .whenLeft(QStringLiteral("提交问卷"), QStringLiteral("提交成功"))
                .afterwards([](const ServerReturnInfo &info) {
                    // The message that asked shows it answered, whether or not this screen is open.
                    if (info.bSuccess)
                        NotificationCenter::defaultCenter().postNotification(
                            MessageNotices::kCompletedSurvey);
                })));
}

} // namespace kerav
