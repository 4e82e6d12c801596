/*
 * Holds one crash record as plain fields and converts it to and from JSON through MAReflection,
 * which works from the class's declared properties.
 */
#pragma once

#include "analytics/MAReflection.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <memory>

namespace kerav {

// A crash: an uncaught exception with its stack. Stored under "MA_ERROR_INFO",
// sent in "errorInfo".
// A null string is nil: it travels as JSON null.
class ErrorLog
{
    // A new field needs a Q_PROPERTY as well, or Qt's meta-object system does not see it. The
    // property name is the name seen there, so renaming one can part the class from records
    // already stored.
    Q_GADGET
    Q_PROPERTY(QString deviceName MEMBER deviceName)
    Q_PROPERTY(QString osversion MEMBER osversion)
    Q_PROPERTY(QString bundleId MEMBER bundleId)
    Q_PROPERTY(QString uploadDate MEMBER uploadDate)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString stacktrace MEMBER stacktrace)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(int isfix MEMBER isfix)
    Q_PROPERTY(QString productKey MEMBER productKey)
    Q_PROPERTY(QString deviceId MEMBER deviceId)
    Q_PROPERTY(QString userIdentifier MEMBER userIdentifier)
    Q_PROPERTY(QString resolution MEMBER resolution)

public:
    // Strings start out null rather than empty, so one left unset travels as null.
    QString deviceName;
    QString osversion;
    QString bundleId;
    QString uploadDate;
    QString title;
    QString stacktrace;
    QString version;
    qint32 isfix = 0;
    QString productKey;
    QString deviceId;
    QString userIdentifier;
    QString resolution;

    QJsonObject propertyDictionary() const { return MAReflection::propertyDictionary(*this); }
    static std::shared_ptr<ErrorLog> fromDictionary(const QJsonObject &dict, bool *ok = nullptr)
    {
        return MAReflection::fromDictionary<ErrorLog>(dict, ok);
    }
};

} // namespace kerav
