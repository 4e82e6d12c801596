#pragma once

#include <QString>

namespace kerav {

// The push-token registrar's settings, apart from those of MAGlobal: its
// server base and application key (set by its start) and its user id, kept in
// the user default "MP_UID".
class MPGlobal
{
public:
    static void setBaseURL(const QString &baseURL);
    static QString getBaseURL();
    static void setAppKey(const QString &appKey);
    static QString getAppKey();
    static void bindUID(const QString &uid);
    static QString getUID();

    static QString uploadDeviceTokenPath();

    // Back to the state of a fresh process (tests).
    static void resetSettings();
};

} // namespace kerav
