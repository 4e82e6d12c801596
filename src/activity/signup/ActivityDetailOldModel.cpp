/*
 * Holds the post of an activity page, derives its texts and sign-up state, and sends the meeting
 * sign-up. signup() checks the form, builds a UserVo from it and the stored custom values, and
 * sends it under the meeting's key. Its end comes back as a kSignupEnded notice, which every model
 * showing the same meeting receives. A success marks the post and emits signedUp() before load()
 * reads it again and emits loaded(). Nearly all of it depends on m_post, which setPost() supplies
 * and a reply may replace.
 */
#include "activity/signup/ActivityDetailOldModel.h"

#include "activity/ActivityNotices.h"
#include "activity/ActivityService.h"
#include "activity/signup/SignupsInFlight.h"
#include "core/CommonSession.h"
#include "core/CommonValidate.h"
#include "core/model/DepartmentVo.h"
#include "core/model/FieldVo.h"
#include "core/model/MessageVo.h"
#include "core/model/ScheduleVo.h"
#include "core/model/UserVo.h"
#include "net/provider/ServerProviderShare.h"
#include "net/provider/ServerProviderSignup.h"
#include "platform/NotificationCenter.h"

namespace kerav {

ActivityDetailOldModel::ActivityDetailOldModel(QObject *parent) : ServerModel(parent)
{
    NotificationCenter::defaultCenter().addObserver(
        ActivityNotices::kSignupEnded, this, [this](const Notification &notice) {
            bool success = false;
            // The notice goes out for any meeting; one whose key is not this post's is ignored.
            if (!m_post || !SignupsInFlight::endOf(notice.object,
                                                   SignupsInFlight::meetingKey(m_post->strRefID), &success))
                return;
            if (success) {
                // Signed up: the page says so at once (its button goes off
                // for good) and reads the post again.
                m_post->nSurveyFlag = 1;
                // Emitted before load(), so the page shows the new state without waiting for the
                // server.
                emit signedUp();
                load();
            } else {
                emit signupFailed();
            }
        });
    sendsKnownAs(ActivityNotices::kSignupEnded, [this] { return isSigningUp(); });
}

bool ActivityDetailOldModel::isSigningUp() const
{
    return m_post && SignupsInFlight::contains(SignupsInFlight::meetingKey(m_post->strRefID));
}

void ActivityDetailOldModel::load()
{
    if (!m_post)
        return;
    ServerProvider::getShareDetailBlog(
        m_post->streamId, QStringLiteral("blog"),
        serverCall(Wait::overlay(), [this](const std::shared_ptr<ServerReturnInfo> &info) {
            // A reply without a post keeps the one shown.
            if (const auto post = info->data.value<std::shared_ptr<BlogVo>>())
                m_post = post;
            // Emitted for a reply without a post too, so the page is laid out again either way.
            emit loaded();
        }));
}

QString ActivityDetailOldModel::html() const
{
    if (!m_post)
        return QString();
    return m_post->strContent + (m_post->scheduleVo ? m_post->scheduleVo->strScheduleContent : QString());
}

QString ActivityDetailOldModel::remarkText() const
{
    // A negative rank means no points line; 0 still gives one. Rank 10 with 20 and 5 points reads
    // "该活动前 10 位报名者可获得 20 积分，其余可获得 5 积分。".
    if (!m_post || m_post->nActivityJoinRank < 0)
        return QString();
    return QStringLiteral("该活动前 %1 位报名者可获得 %2 积分，其余可获得 %3 积分。")
        .arg(m_post->nActivityJoinRank)
        .arg(m_post->nUpIntegral)
        .arg(m_post->nDownIntegral);
}

QString ActivityDetailOldModel::attachmentSizeText(qint64 bytes)
{
    // Exactly 1048576 bytes still counts as KB and gives "1024.00 KB"; 1572864 gives "1.50 MB".
    if (bytes <= 1048576)
        return QStringLiteral("%1 KB").arg(double(bytes) / 1024, 0, 'f', 2);
    return QStringLiteral("%1 MB").arg(double(bytes) / 1048576, 0, 'f', 2);
}

ActivityDetailOldModel::MeetingState ActivityDetailOldModel::meetingState() const
{
    // The order sets the precedence: an own sign-up wins over a closed meeting, and a closed one
    // over a full one. Without a post the state is SignedUp, so no form is offered.
    if (!m_post || m_post->nSurveyFlag == 1)
        return MeetingState::SignedUp;
    if (m_post->bOverDue)
        return MeetingState::Over;
    // With 30 places, 29 sign-ups leave it open and 30 make it full.
    if (m_post->nSignupMemberNum < m_post->nTotalMemberNum)
        return MeetingState::Open;
    return MeetingState::Full;
}

QString ActivityDetailOldModel::meetingTitle(MeetingState state)
{
    switch (state) {
    case MeetingState::SignedUp:
        return QStringLiteral("你已报名");
    case MeetingState::Over:
        return QStringLiteral("报名已经结束");
    case MeetingState::Open:
        return QStringLiteral("我要报名");
    case MeetingState::Full:
        // Leaves the switch for the return below it, which also covers a value outside the enum.
        break;
    }
    return QStringLiteral("报名人数已满");
}

QList<std::shared_ptr<DepartmentVo>> ActivityDetailOldModel::departments() const
{
    const auto user = Common::getCurrentUserVo();
    return user ? user->aryDepartmentList : QList<std::shared_ptr<DepartmentVo>>();
}

QString ActivityDetailOldModel::check(const Inputs &inputs)
{
    // The first failed check gives the text, in the order of the form's fields; an empty text
    // means the form may be sent.
    if (inputs.name.isEmpty())
        return QStringLiteral("姓名不能为空");
    if (inputs.gender.isEmpty())
        return QStringLiteral("性别不能为空");
    if (inputs.phone.isEmpty())
        return QStringLiteral("电话不能为空");
    // Only the length is tested: 7 characters are refused, 8 to 11 pass.
    if (inputs.phone.size() < 8 || inputs.phone.size() > 11)
        return QStringLiteral("电话号码格式不正确");
    if (inputs.email.isEmpty())
        return QStringLiteral("邮箱不能为空");
    if (!Common::validateEmail(inputs.email))
        return QStringLiteral("邮箱格式不正确");
    if (inputs.departmentId.isEmpty())
        return QStringLiteral("所属公司不能为空");
    return QString();
}

void ActivityDetailOldModel::signup(const Inputs &inputs)
{
    const QString refusal = check(inputs);
    if (!refusal.isEmpty()) {
        tip(refusal);
        return;
    }
    // A second press during a sign-up is dropped without a tip.
    if (!m_post || isSending())
        return;
    UserVo form;
    form.strMeetingID = m_post->strRefID;
    form.strUserName = inputs.name;
    // Any other text leaves the form's gender at its default.
    if (inputs.gender == QStringLiteral("男"))
        form.gender = 1;
    else if (inputs.gender == QStringLiteral("女"))
        form.gender = 0;
    form.strPhoneNumber = inputs.phone;
    form.strEmail = inputs.email;
    form.strDepartmentId = inputs.departmentId;
    for (int i = 0; i < m_post->aryMeetingField.size(); ++i) {
        const auto &field = m_post->aryMeetingField.at(i);
        // A missing field is skipped, but i still counts it, so each typed value stays with its
        // own position.
        if (!field)
            continue;
        field->strValue = fieldValue(i);
        form.aryCustomField.append(QVariantMap{{QStringLiteral("strID"), field->strID},
                                               {QStringLiteral("strValue"), field->strValue}});
    }
    // The post loads again once the sign-up ends well, on every page of
    // the meeting (kSignupEnded).
    ServerProvider::signupMeeting(
        form, SignupsInFlight::out(SignupsInFlight::meetingKey(m_post->strRefID),
                                   serverCall(Wait::send(), nullptr)
                                       .whenLeft(QStringLiteral("报名"), QStringLiteral("报名成功"))
                                       .afterwards(ActivityService::afterSignup)));
}

std::shared_ptr<MessageVo> ActivityDetailOldModel::forwardMessage() const
{
    if (!m_post)
        return nullptr;
    auto message = std::make_shared<MessageVo>();
    message->strID = QStringLiteral("");
    message->strTitle = m_post->strTitle;
    message->strTextContent = m_post->strText;
    message->strAuthorName = m_post->strCreateByName;
    message->strHtmlContent = m_post->strContent;
    return message;
}

void ActivityDetailOldModel::publishNewComment()
{
    // Stays set for the life of the model; the page reads it when going back.
    m_returnRefresh = true;
    load();
}

} // namespace kerav
