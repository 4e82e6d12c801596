#pragma once

#include "analytics/DeviceToken.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace kerav {

// The analytics library's push-token registrar: keeps the device's push token
// and uploads it, with an alias, to the push server. Uploads run on the
// library's worker; answers come back on the main thread.
class ZarIdez
{
public:
    // Errors have the domain "ZarIdez Error Domain": 4 when no token has come
    // yet, 1 when the upload did not succeed.
    struct Error
    {
        static const QString domain;
        int code = 0;
    };
    using AliasResponse = std::function<void(const QString &alias, const std::optional<Error> &error)>;

    static ZarIdez *sharedIntance();
    static void setLogEnabled(bool enabled);

    // There is no push service on this platform: this only records the wish.
    static void registerForRemoteNotificationTypes(int types, const QStringList &categories);
    static void startWithAppkey(const QString &appKey, const QString &serverURL,
                                const QVariantMap &launchOptions, bool apsForProduction);
    // Keeps the token as lower-case hexadecimal text and uploads it with the
    // empty alias.
    static void registerDeviceToken(const QByteArray &deviceToken);
    static void handleRemoteNotification(const QVariantMap &userInfo);
    static void setAlias(const QString &alias, AliasResponse response);

    std::shared_ptr<DeviceToken> buildWithAlias(const QString &alias);

    // The kept token text; null until one has come.
    static QString deviceTokenText();
    static bool isLogEnabled();

    // Back to the state of a fresh process (tests).
    static void resetState();

private:
    ZarIdez() = default;
};

} // namespace kerav
