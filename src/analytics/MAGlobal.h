#pragma once

#include <QDateTime>
#include <QString>

namespace kerav {

// The analytics library's process-wide settings and the device facts its
// records carry. The settings are set at start and read from the worker, so
// every access is locked. Built-in values (hosts, paths, keys, the on/off
// switch) come from AppConfig under "analytics/".
class MAGlobal
{
public:
    static void setBaseURL(const QString &baseURL);
    static QString getBaseURL();
    static void setAppKey(const QString &appKey);
    static QString getAppKey();
    static void setEncryptEnabled(bool enabled);
    static bool getEncryptEnabled();

    // The bound user id, kept in the user default "MA_UID" across launches;
    // an empty id removes it. getUID answers "" when none is bound.
    static void bindUID(const QString &uid);
    static QString getUID();

    // "yyyy-MM-dd HH:mm:ss" in the local time zone.
    static QString formatYMD(const QDateTime &date);

    // Device facts.
    static QString getAppVersion();
    static QString getLanguages();
    static QString getResolution();
    static QString getMachineName();
    static QString getISP();
    static QString getSessionId();
    static bool isWiFiAvailable();

    // Built-in values.
    static bool isAnalyticsEnabled();
    static QString defaultServerURL();
    static QString defaultAppKey();
    static QString saveClientDataPath();
    static QString checkUpdatePath();

    // Back to the state of a fresh process (tests).
    static void resetSettings();
};

} // namespace kerav
