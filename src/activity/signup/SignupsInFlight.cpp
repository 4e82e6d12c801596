#include "activity/signup/SignupsInFlight.h"

#include "activity/ActivityNotices.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"

#include <QHash>
#include <QVariantMap>

namespace kerav::SignupsInFlight {

namespace {

// A key's sign-ups on their way.
QHash<QString, int> &inFlight()
{
    static QHash<QString, int> keys;
    return keys;
}

const ResetRegistry::Entry signupsInFlightReset("SignupsInFlight", [] { inFlight().clear(); });

const QString kKey = QStringLiteral("key");
const QString kSuccess = QStringLiteral("success");

} // namespace

QString projectKey(const QString &projectID)
{
    return QStringLiteral("project:") + projectID;
}

QString meetingKey(const QString &meetingID)
{
    return QStringLiteral("meeting:") + meetingID;
}

std::function<void(const ServerReturnInfo &info)> begin(const QString &key)
{
    ++inFlight()[key];
    return [key](const ServerReturnInfo &info) {
        auto it = inFlight().find(key);
        if (it != inFlight().end() && --it.value() <= 0)
            inFlight().erase(it);
        NotificationCenter::defaultCenter().postNotification(
            ActivityNotices::kSignupEnded, QVariantMap{{kKey, key}, {kSuccess, info.bSuccess}});
    };
}

bool contains(const QString &key)
{
    return inFlight().contains(key);
}

bool endOf(const QVariant &object, const QString &key, bool *success)
{
    const QVariantMap values = object.toMap();
    if (values.value(kKey).toString() != key)
        return false;
    if (success)
        *success = values.value(kSuccess).toBool();
    return true;
}

} // namespace kerav::SignupsInFlight
