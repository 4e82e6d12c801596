#include "net/NetworkAccess.h"

#include "net/SharedCookieJar.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QPointer>

namespace kerav {

namespace {
QPointer<QNetworkAccessManager> g_manager;
QPointer<SharedCookieJar> g_jar;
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

} // namespace kerav
