#pragma once

#include "analytics/MAReflection.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <memory>

namespace kerav {

// An event with its attribute text. Stored under "MA_EVENT_INFO", sent in
// "eventInfo".
// A null string is nil: it travels as JSON null.
class MAEventLog
{
    Q_GADGET
    Q_PROPERTY(QString event MEMBER event)
    Q_PROPERTY(QString attributes MEMBER attributes)
    Q_PROPERTY(QString productKey MEMBER productKey)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString clientDate MEMBER clientDate)
    Q_PROPERTY(int num MEMBER num)

public:
    QString event;
    QString attributes;
    QString productKey;
    QString version;
    QString clientDate;
    qint32 num = 1;

    QJsonObject propertyDictionary() const { return MAReflection::propertyDictionary(*this); }
    static std::shared_ptr<MAEventLog> fromDictionary(const QJsonObject &dict, bool *ok = nullptr)
    {
        return MAReflection::fromDictionary<MAEventLog>(dict, ok);
    }
};

} // namespace kerav
