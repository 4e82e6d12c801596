#include "analytics/MPGlobal.h"

#include "analytics/MAServerSettings.h"
#include "platform/AppConfig.h"

namespace kerav {

namespace {
MAServerSettings &settings()
{
    static MAServerSettings shared(QStringLiteral("MP_UID"));
    return shared;
}
} // namespace

void MPGlobal::setBaseURL(const QString &baseURL)
{
    settings().setBaseURL(baseURL);
}

QString MPGlobal::getBaseURL()
{
    return settings().baseURL();
}

void MPGlobal::setAppKey(const QString &appKey)
{
    settings().setAppKey(appKey);
}

QString MPGlobal::getAppKey()
{
    return settings().appKey();
}

void MPGlobal::bindUID(const QString &uid)
{
    settings().bindUID(uid);
}

QString MPGlobal::getUID()
{
    return settings().uid();
}

QString MPGlobal::uploadDeviceTokenPath()
{
    return AppConfig::string(QStringLiteral("analytics/uploadDeviceTokenPath"),
                             QStringLiteral("/api/v1/push/uploadDeviceToken"));
}

void MPGlobal::resetSettings()
{
    settings().reset();
}

} // namespace kerav
