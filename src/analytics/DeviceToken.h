#pragma once

#include "analytics/MAReflection.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <memory>

namespace kerav {

// The push-token record the registrar uploads; never stored.
// A null string is nil: it travels as JSON null.
class DeviceToken
{
    Q_GADGET
    Q_PROPERTY(QString productKey MEMBER productKey)
    Q_PROPERTY(QString deviceId MEMBER deviceId)
    Q_PROPERTY(int environment MEMBER environment)
    Q_PROPERTY(QString userIdentifier MEMBER userIdentifier)
    Q_PROPERTY(QString deviceToken MEMBER deviceToken)

public:
    QString productKey;
    QString deviceId;
    qint32 environment = 0;
    QString userIdentifier;
    QString deviceToken;

    QJsonObject propertyDictionary() const { return MAReflection::propertyDictionary(*this); }
    static std::shared_ptr<DeviceToken> fromDictionary(const QJsonObject &dict, bool *ok = nullptr)
    {
        return MAReflection::fromDictionary<DeviceToken>(dict, ok);
    }
};

} // namespace kerav
