/*
 * Turns one activity project into the texts, starting field values and button state of a sign-up
 * page, and sends the sign-up. Nearly everything is read from the shared m_project on demand, so
 * state(), buttonTitle() and initialInputs() follow its flags without a cached copy. A sign-up
 * runs through check(), the usage event and the service call. signupStateChanged tells listeners
 * to read the state again.
 */
#include "activity/signup/ActivityProjectModel.h"

#include "activity/ActivityService.h"
#include "activity/ActivityText.h"
#include "activity/signup/SignupsInFlight.h"
#include "analytics/VirIvovurere.h"
#include "core/CommonSession.h"
#include "core/model/UserVo.h"

namespace kerav {

ActivityProjectModel::ActivityProjectModel(std::shared_ptr<ActivityProjectVo> project,
                                           std::shared_ptr<BlogVo> activity, QObject *parent)
    : ProjectSignupModel(std::move(project), std::move(activity), parent),
      m_record([](const QString &event) { VirIvovurere::event(event); })
{}

ActivityProjectModel::~ActivityProjectModel() = default;

// The flag is written to the shared project, so other holders of the same object see it too. The
// signal also goes out on failure, when the flag keeps its value.
void ActivityProjectModel::signupEnded(bool success)
{
    if (success)
        m_project->nSelfSignup = 1;
    emit signupStateChanged();
}

ActivityProjectModel::State ActivityProjectModel::state() const
{
    // The user's own sign-up comes before the end of the sign-up.
    if (m_project->nSelfSignup == 1)
        return State::SignedUp;
    if (m_project->nStatus == 1)
        return State::Ended;
    // Any nStatus other than 1 counts as open, including values not known here.
    return State::Open;
}

QString ActivityProjectModel::buttonTitle() const
{
    switch (state()) {
    case State::SignedUp:
        return QStringLiteral("已报名");
    case State::Ended:
        return QStringLiteral("报名已结束");
    case State::Open:
        break;
    }
    return QStringLiteral("报名");
}

ActivityProjectModel::Inputs ActivityProjectModel::initialInputs() const
{
    switch (state()) {
    case State::SignedUp:
        return {m_project->strRealName, m_project->strPhoneNumber, m_project->strDepartmentName};
    case State::Ended:
        return {};
    case State::Open:
        break;
    }
    const std::shared_ptr<UserVo> user = Common::getCurrentUserVo();
    // Without a current user the open form starts with three empty fields.
    if (!user)
        return {};
    return {user->strRealName, user->strPhoneNumber, user->strDepartmentName};
}

QString ActivityProjectModel::nameText() const
{
    return m_project->strProjectName;
}

QString ActivityProjectModel::deadlineText() const
{
    return QStringLiteral("报名截止：%1")
        .arg(ActivityText::dateTime(m_project->strEndDateTime, QStringLiteral("yyyy年MM月dd日 a hh:mm")));
}

QString ActivityProjectModel::periodText() const
{
    const QString pattern = QStringLiteral("MM月dd日 a hh:mm");
    // The two-argument arg() fills both places in one pass, so a percent sign in the start time
    // cannot disturb the end time.
    return QStringLiteral("活动时间：%1 - %2")
        .arg(ActivityText::dateTime(m_project->strActivityStartTime, pattern),
             ActivityText::dateTime(m_project->strActivityEndTime, pattern));
}

QString ActivityProjectModel::addressText() const
{
    return QStringLiteral("活动地点：%1").arg(m_project->strAddress);
}

QString ActivityProjectModel::check(const Inputs &inputs)
{
    return firstEmpty({{inputs.name, QStringLiteral("真实姓名不能为空")},
                       {inputs.phone, QStringLiteral("联系电话不能为空")},
                       {inputs.company, QStringLiteral("所属公司不能为空")}});
}

void ActivityProjectModel::signup(const Inputs &inputs)
{
    if (!maySignUp(check(inputs)))
        return;
    // Recorded only once the inputs have passed, so refused attempts leave no event.
    if (m_record)
        m_record(QStringLiteral("applyButton"));
    UserVo user;
    user.strUserName = inputs.name;
    user.strPhoneNumber = inputs.phone;
    user.strCompanyName = inputs.company;
    ActivityService::signupActivityProject(
        m_project->strID, user,
        SignupsInFlight::out(
            SignupsInFlight::projectKey(m_project->strID),
            serverCall(Wait::send(), [this](const std::shared_ptr<ServerReturnInfo> &) { emit signedUp(); })
                .whenLeft(QStringLiteral("报名"), QStringLiteral("报名成功"))
                .afterwards(ActivityService::afterSignup)));
    emit signupStateChanged();
}

// Gives a new offset only when bottom lies below the usable room. With pageHeight 600 the room is
// 348; bottom 500 at offset 100 sits at 400, so the result is 193, which puts it at 307, 41 above
// the limit.
std::optional<double> ActivityProjectModel::scrollFor(double bottom, double pageHeight, double offset)
{
    const double room = pageHeight - 252;
    if (bottom - offset <= room)
        return std::nullopt;
    return bottom - room + 21 + 20;
}

} // namespace kerav
