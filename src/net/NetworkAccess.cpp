#include "net/NetworkAccess.h"

#include "net/SharedCookieJar.h"
#include "platform/AppConfig.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

#include <atomic>

namespace kerav {

namespace {
QPointer<QNetworkAccessManager> g_manager;
QPointer<SharedCookieJar> g_jar;
std::atomic<int> g_inFlight{0};
} // namespace

QNetworkAccessManager *NetworkAccess::manager()
{
    if (!g_manager) {
        g_manager = new QNetworkAccessManager(QCoreApplication::instance());
        g_jar = new SharedCookieJar;
        g_manager->setCookieJar(g_jar); // the manager takes ownership
        g_manager->setTransferTimeout(kTransferTimeoutMs);
    }
    return g_manager;
}

SharedCookieJar *NetworkAccess::cookieJar()
{
    manager();
    return g_jar;
}

void NetworkAccess::release()
{
    delete g_manager;
}

namespace {
int deadlineMs(const QString &key, qint64 fallback)
{
    return int(qBound(qint64(1), AppConfig::integer(key, fallback), qint64(24 * 3600 * 1000)));
}
} // namespace

int NetworkAccess::callDeadlineMs()
{
    return deadlineMs(QStringLiteral("net/call_deadline_ms"), 90000);
}

int NetworkAccess::uploadDeadlineMs()
{
    return deadlineMs(QStringLiteral("net/upload_deadline_ms"), 600000);
}

qint64 NetworkAccess::maxDocumentBytes()
{
    return qMax(qint64(1), AppConfig::integer(QStringLiteral("net/max_document_bytes"), qint64(512) << 20));
}

int NetworkAccess::downloadStallMs()
{
    return deadlineMs(QStringLiteral("net/download_stall_ms"), 60000);
}

int NetworkAccess::requestsInFlight()
{
    return g_inFlight.load();
}

NetworkAccess::InFlight::InFlight()
{
    ++g_inFlight;
}

NetworkAccess::InFlight::~InFlight()
{
    --g_inFlight;
}

} // namespace kerav
