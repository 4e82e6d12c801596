#include "net/NetworkAccess.h"

#include "net/SharedCookieJar.h"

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
