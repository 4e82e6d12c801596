/*
 * Gives the analytics code one static entry to its settings, device facts and built-in values.
 * Base URL, app key and user id live in a shared MAServerSettings, while the encryption switch is
 * an atomic beside it. Device facts are fetched from DeviceInfo on each call and put into the text
 * form the records use. The built-in values are read from AppConfig and are not copied into the
 * settings here, so a caller has to pass them to the setters itself.
 */
#include "analytics/MAGlobal.h"

#include "analytics/MAEncryption.h"
#include "analytics/MAServerSettings.h"
#include "analytics/MAUUID.h"
#include "platform/AppConfig.h"
#include "platform/DeviceInfo.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QMutex>
#include <QTimeZone>

#include <atomic>
#include <chrono>

namespace kerav {

namespace {
MAServerSettings &settings()
{
    // Built on first use, which C++ guarantees to happen once even when several threads arrive
    // together.
    static MAServerSettings shared(QStringLiteral("MA_UID"));
    return shared;
}

// Atomic because it sits outside the lock that guards the other settings.
std::atomic<bool> g_encrypt{false};
} // namespace

void MAGlobal::setBaseURL(const QString &baseURL)
{
    settings().setBaseURL(baseURL);
}

QString MAGlobal::getBaseURL()
{
    return settings().baseURL();
}

void MAGlobal::setAppKey(const QString &appKey)
{
    settings().setAppKey(appKey);
}

QString MAGlobal::getAppKey()
{
    return settings().appKey();
}

void MAGlobal::setEncryptEnabled(bool enabled)
{
    g_encrypt = enabled;
}

bool MAGlobal::getEncryptEnabled()
{
    return g_encrypt;
}

void MAGlobal::bindUID(const QString &uid)
{
    settings().bindUID(uid);
}

QString MAGlobal::getUID()
{
    return settings().uid();
}

// Local time looks the zone up afresh on every conversion (a stat of the
// zone file each); records come in bursts, so the zone is kept and looked up
// again only once a minute, which still follows a change of zone.
QString MAGlobal::formatYMD(const QDateTime &date)
{
    // Guards zone and fresh, which all calling threads share.
    static QMutex lock;
    static QTimeZone zone;
    static QDeadlineTimer fresh;
    QTimeZone current;
    {
        QMutexLocker locker(&lock);
        // A default QDeadlineTimer has already expired, so the first call looks the zone up. After
        // that a call 59 seconds later uses the kept zone and one after 60 seconds renews it. An
        // invalid zone is looked up again on the next call.
        if (!zone.isValid() || fresh.hasExpired()) {
            zone = QTimeZone::systemTimeZone();
            fresh.setRemainingTime(60000);
        }
        // The copy lets the conversion below run without holding the lock.
        current = zone;
    }
    // Without a usable system zone Qt's own local time conversion takes over.
    if (!current.isValid())
        return date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return date.toTimeZone(current).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString MAGlobal::getAppVersion()
{
    return DeviceInfo::appVersion();
}

QString MAGlobal::getLanguages()
{
    const QStringList languages = DeviceInfo::preferredLanguages();
    return languages.isEmpty() ? QStringLiteral("") : languages.first();
}

QString MAGlobal::getResolution()
{
    const QSize size = DeviceInfo::screenSize();
    const qreal scale = DeviceInfo::screenScale();
    if (size.isEmpty() || scale <= 0)
        return QStringLiteral("");
    // Scales logical size to pixels and prints no decimals: 375 by 667 at scale 2 gives
    // "750x1334".
    return QString::asprintf("%.fx%.f", size.width() * scale, size.height() * scale);
}

QString MAGlobal::getMachineName()
{
    return DeviceInfo::machine();
}

QString MAGlobal::getISP()
{
    const QString country = DeviceInfo::carrierCountryCode();
    const QString network = DeviceInfo::carrierNetworkCode();
    // Null only when both codes are empty; one code alone is still returned.
    if (country.isEmpty() && network.isEmpty())
        return QString();
    return country + network;
}

QString MAGlobal::getSessionId()
{
    using namespace std::chrono;
    const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // Six decimals keep the microseconds: 1500000 of them print as "1.500000".
    const QString time = QString::asprintf("%f", double(micros) / 1e6);
    // Qt's own digest: the cipher library loads only once a cipher is needed.
    return MAEncryption::stringFromBytes(
        QCryptographicHash::hash((time + MAUUID::uuid()).toUtf8(), QCryptographicHash::Md5));
}

bool MAGlobal::isWiFiAvailable()
{
    return DeviceInfo::networkKind() == DeviceInfo::NetworkKind::WiFi;
}

bool MAGlobal::isAnalyticsEnabled()
{
    return AppConfig::flag(QStringLiteral("analytics/enabled"), true);
}

QString MAGlobal::defaultServerURL()
{
    const QString host = AppConfig::string(QStringLiteral("analytics/host"));
    const qint64 port = AppConfig::integer(QStringLiteral("analytics/port"), 8080);
    const QString context = AppConfig::string(QStringLiteral("analytics/contextPath"));
    // Without a host the answer is null instead of an address that has only a port. The port falls
    // back to 8080, and the context path follows it directly, so it needs its own leading slash.
    if (host.isEmpty())
        return QString();
    return QStringLiteral("http://%1:%2%3").arg(host).arg(port).arg(context);
}

QString MAGlobal::defaultAppKey()
{
    return AppConfig::string(QStringLiteral("analytics/appKey"));
}

QString MAGlobal::saveClientDataPath()
{
    return AppConfig::string(QStringLiteral("analytics/saveClientDataPath"),
                             QStringLiteral("/api/v1/analytics/saveClientData"));
}

QString MAGlobal::checkUpdatePath()
{
    return AppConfig::string(QStringLiteral("analytics/checkUpdatePath"),
                             QStringLiteral("/api/v1/analytics/checkUpdate"));
}

void MAGlobal::resetSettings()
{
    // A user id bound earlier stays in the user defaults, as it would across a restart; bindUID
    // with an empty text removes it.
    settings().reset();
    g_encrypt = false;
}

} // namespace kerav
