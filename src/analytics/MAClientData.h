/*
 * Holds one device record whose properties double as its wire and store format. MAReflection walks
 * the declared properties to build the JSON object and to fill a new record from one. A property's
 * name is therefore its JSON key, and renaming it changes what is sent and what stored records can
 * be read back.
 */
#pragma once

#include "analytics/MAReflection.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <memory>

namespace kerav {

// A description of the device, one per activation. Stored under
// "MA_CLIENT_DATA", sent in "clientData". deviceState is 0 (unknown): this
// platform has no device state to report.
// A null string is nil: it travels as JSON null.
class MAClientData
{
    // Supplies the staticMetaObject that MAReflection reads, without making the record a QObject.
    // A field without a Q_PROPERTY line here is neither written nor restored.
    Q_GADGET
    Q_PROPERTY(QString userIdentifier MEMBER userIdentifier)
    Q_PROPERTY(QString version MEMBER version)
    Q_PROPERTY(QString platform MEMBER platform)
    Q_PROPERTY(QString osversion MEMBER osversion)
    Q_PROPERTY(QString language MEMBER language)
    Q_PROPERTY(QString resolution MEMBER resolution)
    Q_PROPERTY(QString deviceName MEMBER deviceName)
    Q_PROPERTY(QString deviceId MEMBER deviceId)
    Q_PROPERTY(QString imei MEMBER imei)
    Q_PROPERTY(QString imsi MEMBER imsi)
    Q_PROPERTY(QString haveGps MEMBER haveGps)
    Q_PROPERTY(QString haveBt MEMBER haveBt)
    Q_PROPERTY(QString haveWifi MEMBER haveWifi)
    Q_PROPERTY(QString haveGravity MEMBER haveGravity)
    Q_PROPERTY(QString longitude MEMBER longitude)
    Q_PROPERTY(QString latitude MEMBER latitude)
    Q_PROPERTY(QString productKey MEMBER productKey)
    Q_PROPERTY(QString serviceSupplier MEMBER serviceSupplier)
    Q_PROPERTY(QString country MEMBER country)
    Q_PROPERTY(QString region MEMBER region)
    Q_PROPERTY(QString city MEMBER city)
    Q_PROPERTY(QString street MEMBER street)
    Q_PROPERTY(QString network MEMBER network)
    Q_PROPERTY(QString uploadDate MEMBER uploadDate)
    Q_PROPERTY(int deviceState MEMBER deviceState)

public:
    QString userIdentifier;
    QString version;
    QString platform;
    QString osversion;
    QString language;
    QString resolution;
    QString deviceName;
    QString deviceId;
    QString imei;
    QString imsi;
    // The have... fields are text, so a JSON true for one of them is refused on reading and the
    // field stays null.
    QString haveGps;
    QString haveBt;
    QString haveWifi;
    QString haveGravity;
    // Coordinates are text too: "12.5" is restored, the number 12.5 is not.
    QString longitude;
    QString latitude;
    QString productKey;
    QString serviceSupplier;
    QString country;
    QString region;
    QString city;
    QString street;
    QString network;
    QString uploadDate;
    qint32 deviceState = 0;

    QJsonObject propertyDictionary() const { return MAReflection::propertyDictionary(*this); }
    // A record comes back even when ok is set to false; it then holds the members that did fit.
    // Missing members keep their defaults and do not clear ok.
    static std::shared_ptr<MAClientData> fromDictionary(const QJsonObject &dict, bool *ok = nullptr)
    {
        return MAReflection::fromDictionary<MAClientData>(dict, ok);
    }
};

} // namespace kerav
