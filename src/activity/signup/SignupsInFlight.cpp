/*
 * Keeps the sign-ups under way in one WritesInFlight bound to kSignupEnded, and builds the keys
 * that callers pass to out, contains and endOf.
 */
#include "activity/signup/SignupsInFlight.h"

#include "activity/ActivityNotices.h"
#include "ui/models/WritesInFlight.h"

namespace kerav::SignupsInFlight {

namespace {

constexpr WritesInFlight kSignups{ActivityNotices::kSignupEnded};

} // namespace

QString projectKey(const QString &projectID)
{
    // The prefix keeps a project and a meeting with equal IDs apart: 12 gives "project:12" here
    // and "meeting:12" below.
    return QStringLiteral("project:") + projectID;
}

QString meetingKey(const QString &meetingID)
{
    return QStringLiteral("meeting:") + meetingID;
}

WriteBlock out(const QString &key, WriteBlock block)
{
    return kSignups.out(key, std::move(block));
}

bool contains(const QString &key)
{
    return kSignups.contains(key);
}

bool endOf(const QVariant &object, const QString &key, bool *success)
{
    return WritesInFlight::endOf(object, key, success);
}

} // namespace kerav::SignupsInFlight
