#pragma once

#include "analytics/MAReflection.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <memory>

namespace kerav {

// A page visit: from the start of the session to the page's end.
// Stored under "MA_ACTIVITY_INFO", sent in "activityInfo".
// A null string is nil: it travels as JSON null.
class ActivityLog
{
    Q_GADGET
    Q_PROPERTY(QString sessionId MEMBER sessionId)
    Q_PROPERTY(QString startMillis MEMBER startMillis)
    Q_PROPERTY(QString endMillis MEMBER endMillis)
    Q_PROPERTY(int duration MEMBER duration)
    Q_PROPERTY(QString activities MEMBER activities)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString productKey MEMBER productKey)

public:
    QString sessionId;
    QString startMillis;
    QString endMillis;
    qint32 duration = 0;
    QString activities;
    QString version;
    QString productKey;

    QJsonObject propertyDictionary() const { return MAReflection::propertyDictionary(*this); }
    static std::shared_ptr<ActivityLog> fromDictionary(const QJsonObject &dict, bool *ok = nullptr)
    {
        return MAReflection::fromDictionary<ActivityLog>(dict, ok);
    }
};

} // namespace kerav
