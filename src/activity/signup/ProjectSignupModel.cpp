/*
 * Ties a form's model to the sign-ups of its project through a shared key. The constructor listens
 * for ended sign-ups and passes on those with its own key to signupEnded, which subclasses
 * implement. Subclasses run firstEmpty over their inputs and give its result to maySignUp before
 * sending.
 */
#include "activity/signup/ProjectSignupModel.h"

#include "activity/ActivityNotices.h"
#include "activity/signup/SignupsInFlight.h"
#include "platform/NotificationCenter.h"

namespace kerav {

ProjectSignupModel::ProjectSignupModel(std::shared_ptr<ActivityProjectVo> project,
                                       std::shared_ptr<BlogVo> activity, QObject *parent)
    : ServerModel(parent), m_project(project ? std::move(project) : std::make_shared<ActivityProjectVo>()),
      m_activity(std::move(activity))
{
    // The notice is posted for every key, so endOf filters out other projects' answers and fills
    // in success.
    NotificationCenter::defaultCenter().addObserver(
        ActivityNotices::kSignupEnded, this, [this](const Notification &notice) {
            bool success = false;
            if (SignupsInFlight::endOf(notice.object, signupKey(), &success))
                signupEnded(success);
        });
    sendsKnownAs(ActivityNotices::kSignupEnded, [this] { return isSigningUp(); });
}

ProjectSignupModel::~ProjectSignupModel()
{
    // The observer's lambda captures this, so it must not outlive the model.
    NotificationCenter::defaultCenter().removeObserver(this);
}

bool ProjectSignupModel::isSigningUp() const
{
    return SignupsInFlight::contains(signupKey());
}

QString ProjectSignupModel::signupKey() const
{
    // Safe to dereference, since the constructor replaces a null project.
    return SignupsInFlight::projectKey(m_project->strID);
}

QString ProjectSignupModel::firstEmpty(std::initializer_list<Field> fields)
{
    for (const auto &[value, whenEmpty] : fields) {
        if (value.isEmpty())
            return whenEmpty;
    }
    return QString();
}

bool ProjectSignupModel::maySignUp(const QString &refusal)
{
    if (!refusal.isEmpty()) {
        tip(refusal);
        return false;
    }
    return !isSending();
}

} // namespace kerav
