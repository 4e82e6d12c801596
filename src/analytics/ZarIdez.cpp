/*
 * Keeps the push token and the environment choice in process-wide values under one lock and posts
 * them, with an alias, to the push server. A registered token or a new alias is turned into a
 * record on the calling thread and uploaded on the analytics worker, and the outcome is delivered
 * on the main thread. The lock is not recursive, so whatever logs, builds a record or fetches the
 * instance must do so with it released.
 */
#include "analytics/ZarIdez.h"

#include "analytics/DeviceTokenService.h"
#include "analytics/Log.h"
#include "analytics/MAUUID.h"
#include "analytics/MAWorkQueue.h"
#include "analytics/MPGlobal.h"
#include "platform/Dispatch.h"

#include <QMutex>

namespace kerav {

const QString ZarIdez::Error::domain = QStringLiteral("ZarIdez Error Domain");

namespace {
QMutex g_lock;
ZarIdez *g_instance = nullptr;
bool g_logEnabled = false;
bool g_production = false;
QString g_token;

void log(const QString &line)
{
    if (ZarIdez::isLogEnabled())
        qCInfo(lcAnalytics).noquote() << line;
}

// Uploads the record on the worker and hands the outcome to the main thread.
void upload(const std::shared_ptr<DeviceToken> &record, std::function<void(bool)> done)
{
    // The callback writes to a local of this task, so the post has to answer before it returns.
    // Without an answer, or with a state other than 1, success stays false.
    MAWorkQueue::shared().async([record, done = std::move(done)] {
        bool success = false;
        DeviceTokenService().postDeviceToken(*record,
                                             [&](const MACommonReturn &ret) { success = ret.state == 1; });
        if (done)
            Dispatch::main([done, success] { done(success); });
    });
}
} // namespace

ZarIdez *ZarIdez::sharedIntance()
{
    QMutexLocker lock(&g_lock);
    if (!g_instance) {
        g_instance = new ZarIdez;
        g_logEnabled = false;
    }
    return g_instance;
}

void ZarIdez::setLogEnabled(bool enabled)
{
    QMutexLocker lock(&g_lock);
    g_logEnabled = enabled;
}

bool ZarIdez::isLogEnabled()
{
    QMutexLocker lock(&g_lock);
    return g_logEnabled;
}

QString ZarIdez::deviceTokenText()
{
    QMutexLocker lock(&g_lock);
    return g_token;
}

void ZarIdez::registerForRemoteNotificationTypes(int types, const QStringList &categories)
{
    log(QStringLiteral(
            "[ZarIdez] Remote notifications wanted (types %1, %2 categories); no push service here")
            .arg(types)
            .arg(categories.size()));
}

void ZarIdez::startWithAppkey(const QString &appKey, const QString &serverURL, const QVariantMap &,
                              bool apsForProduction)
{
    if (appKey.isEmpty()) {
        qCWarning(lcAnalytics) << "[ZarIdez] AppKey is null!";
        return;
    }
    if (serverURL.isEmpty()) {
        qCWarning(lcAnalytics) << "[ZarIdez] ServerURL is null!";
        return;
    }
    // Logged before the lock is taken, because log() takes the same lock to read the flag.
    log(QStringLiteral("[ZarIdez] Push sdk version %1, app version").arg(QStringLiteral("1.0.0")));
    MPGlobal::setAppKey(appKey);
    MPGlobal::setBaseURL(serverURL);
    QMutexLocker lock(&g_lock);
    g_production = apsForProduction;
}

void ZarIdez::registerDeviceToken(const QByteArray &deviceToken)
{
    {
        // The inner block ends the lock before the upload: sharedIntance() and buildWithAlias()
        // both take it again and would deadlock. Bytes 0A FF are kept as "0aff".
        QMutexLocker lock(&g_lock);
        g_token = QString::fromLatin1(deviceToken.toHex());
    }
    upload(sharedIntance()->buildWithAlias(QStringLiteral("")), [](bool success) {
        if (success)
            log(QStringLiteral("[ZarIdez] Register device token success"));
    });
}

void ZarIdez::handleRemoteNotification(const QVariantMap &)
{}

void ZarIdez::setAlias(const QString &alias, AliasResponse response)
{
    // With no token kept there is nothing to bind the alias to, so code 4 is answered and nothing
    // is queued.
    if (deviceTokenText().isNull()) {
        if (response)
            Dispatch::main([response, alias] { response(alias, Error{4}); });
        return;
    }
    upload(sharedIntance()->buildWithAlias(alias), [response, alias](bool success) {
        if (!response)
            return;
        if (success)
            response(alias, std::nullopt);
        else
            response(alias, Error{1});
    });
}

// Copies the token and environment as they are at the call, so a token registered later does not
// alter a record already queued.
std::shared_ptr<DeviceToken> ZarIdez::buildWithAlias(const QString &alias)
{
    auto record = std::make_shared<DeviceToken>();
    record->productKey = MPGlobal::getAppKey();
    record->deviceId = MAUUID::uuid();
    QMutexLocker lock(&g_lock);
    record->environment = g_production ? 1 : 0;
    record->userIdentifier = alias;
    record->deviceToken = g_token;
    return record;
}

void ZarIdez::resetState()
{
    QMutexLocker lock(&g_lock);
    delete g_instance;
    g_instance = nullptr;
    g_logEnabled = false;
    g_production = false;
    g_token = QString();
}

} // namespace kerav
