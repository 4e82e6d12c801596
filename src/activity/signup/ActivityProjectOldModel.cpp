/*
 * Decides what the earlier project page shows and sends its sign-up, without touching a view. The
 * state, and who may see the members, are worked out on each call from the shared project record:
 * the member list tells whether the user is in, and that together with nStatus gives the state. A
 * successful sign-up therefore just adds the user to that record, and changed() tells the page to
 * read it all again.
 */
#include "activity/signup/ActivityProjectOldModel.h"

#include "activity/ActivityService.h"
#include "activity/signup/SignupsInFlight.h"
#include "core/CommonSession.h"
#include "core/CommonValidate.h"
#include "core/Counts.h"
#include "core/model/UserVo.h"

#include <QSizeF>

namespace kerav {

namespace {

QString currentUserId()
{
    const auto user = Common::getCurrentUserVo();
    return user ? user->strUserID : QString();
}

} // namespace

// A null activity becomes an empty one, because isCreator() reads m_activity without a check.
ActivityProjectOldModel::ActivityProjectOldModel(std::shared_ptr<ActivityProjectVo> project,
                                                 std::shared_ptr<BlogVo> activity, QObject *parent)
    : ProjectSignupModel(std::move(project), activity ? std::move(activity) : std::make_shared<BlogVo>(),
                         parent)
{}

void ActivityProjectOldModel::signupEnded(bool)
{
    emit changed();
}

bool ActivityProjectOldModel::isCreator() const
{
    return m_activity->strCreateBy == currentUserId();
}

// Entries of another type or with a null pointer are left out, so callers may dereference each
// member. Table rows count in this list, not in aryMemberList.
QList<std::shared_ptr<UserVo>> ActivityProjectOldModel::members() const
{
    QList<std::shared_ptr<UserVo>> list;
    for (const QVariant &member : m_project->aryMemberList) {
        if (const auto user = member.value<std::shared_ptr<UserVo>>())
            list.append(user);
    }
    return list;
}

bool ActivityProjectOldModel::isSignupThisActivity() const
{
    const QString me = currentUserId();
    for (const auto &member : members()) {
        if (member->strUserID == me)
            return true;
    }
    return false;
}

// The order of the tests matters: a user who is signed up still gets Ended with nStatus 1 and
// NotStarted with 2. Membership decides for the other values, so 3 gives Form or SignedUp, and 0
// gives Nothing or SignedUp.
ActivityProjectOldModel::State ActivityProjectOldModel::state() const
{
    const bool signedUp = isSignupThisActivity();
    if (m_project->nStatus == 3 && !signedUp)
        return State::Form;
    if (m_project->nStatus == 2)
        return State::NotStarted;
    if (m_project->nStatus == 1)
        return State::Ended;
    if (signedUp)
        return State::SignedUp;
    return State::Nothing;
}

QString ActivityProjectOldModel::stateTitle(State state)
{
    switch (state) {
    case State::NotStarted:
        return QStringLiteral("报名尚未开始");
    case State::Ended:
        return QStringLiteral("报名已经结束");
    case State::SignedUp:
        return QStringLiteral("您已经成功报名");
    case State::Form:
    case State::Nothing:
        break;
    }
    return QString();
}

bool ActivityProjectOldModel::showsMembers() const
{
    return isCreator() || (m_project->bShow && isSignupThisActivity());
}

QString ActivityProjectOldModel::periodText() const
{
    return QStringLiteral("报名开始时间：%1 \r\n报名结束时间：%2")
        .arg(m_project->strStartDateTime, m_project->strEndDateTime);
}

// The phone number and the position go into the creator's text alone. The arg() call with several
// values fills the places in one pass, so a name containing "%2" stays as typed.
QString ActivityProjectOldModel::memberText(const UserVo &member) const
{
    if (isCreator())
        return QStringLiteral("真实姓名：%1\r\n电话号码：%2\r\n所属单位：%3\r\n职位名称：%4")
            .arg(member.strUserName, member.strPhoneNumber, member.strCompanyName, member.strPosition);
    return QStringLiteral("真实姓名：%1\r\n所属单位：%2").arg(member.strUserName, member.strCompanyName);
}

std::optional<QUrl> ActivityProjectOldModel::dialUrl(const QString &phone)
{
    static const WholeMatch number("\\+?[0-9]+");
    if (!number(phone))
        return std::nullopt;
    return QUrl(QStringLiteral("tel://") + phone);
}

QString ActivityProjectOldModel::check(const Inputs &inputs)
{
    return firstEmpty({{inputs.realName, QStringLiteral("真实姓名不能为空")},
                       {inputs.phone, QStringLiteral("电话号码不能为空")},
                       {inputs.workUnit, QStringLiteral("所属单位不能为空")},
                       {inputs.position, QStringLiteral("职位名称不能为空")}});
}

void ActivityProjectOldModel::signup(const Inputs &inputs)
{
    if (!maySignUp(check(inputs)))
        return;
    UserVo user;
    user.strUserName = inputs.realName;
    user.strPhoneNumber = inputs.phone;
    user.strCompanyName = inputs.workUnit;
    user.strPosition = inputs.position;
    // The request's user goes without an ID. This copy needs one, because isSignupThisActivity()
    // compares IDs and would otherwise still miss the user.
    auto member = std::make_shared<UserVo>(user);
    member->strUserID = currentUserId();
    // The last step holds the project and the member by shared pointer, not this model, so it does
    // not depend on the model still existing when the answer comes.
    ActivityService::signupActivityProject(
        m_project->strID, user,
        SignupsInFlight::out(SignupsInFlight::projectKey(m_project->strID),
                             serverCall(Wait::send(), nullptr)
                                 .whenLeft(QStringLiteral("报名"), QStringLiteral("报名成功"))
                                 .afterwards(ActivityService::afterSignup)
                                 .afterwards([project = m_project, member](const ServerReturnInfo &info) {
                                     // The pages have no reload: the user joins the members they
                                     // show, whatever became of this one.
                                     if (!info.bSuccess)
                                         return;
                                     project->aryMemberList.append(QVariant::fromValue(member));
                                     project->nSignupCount = Counts::plus(project->nSignupCount, 1);
                                 })));
}

// A 600 by 300 picture at width 325 gets 162.5; an empty image gets 0 instead of a division by
// zero.
double ActivityProjectOldModel::pictureHeight(const QSizeF &image, double width)
{
    return image.width() > 0 ? image.height() * width / image.width() : 0;
}

// With a screen of 667, a bar of 64 and no offset the limit is 351: an input at 400 scrolls the
// page to 320, one at 300 leaves it alone.
std::optional<double> ActivityProjectOldModel::scrollFor(double y, double offset, double screenHeight,
                                                         double barHeight)
{
    if (y - offset > screenHeight - barHeight - 252)
        return y - 80;
    return std::nullopt;
}

} // namespace kerav
