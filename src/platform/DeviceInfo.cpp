/*
 * Answers questions about the system, the screen, the app and the network, mostly by asking Qt or
 * uname at each call. Screen values differ: a call on the application's thread refreshes a locked
 * copy, and calls from other threads get that copy. The network kind is derived from the address
 * list of the network backend.
 */
#include "platform/DeviceInfo.h"

#include "platform/net/NetworkModule.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QMutex>
#include <QScreen>
#include <QSysInfo>
#include <QThread>

#include <sys/utsname.h>

namespace kerav {

namespace {
QMutex g_screenLock;
QSize g_screenSize;
// 0 until a screen has been read, so a worker thread that asks before the GUI thread has done so
// gets 0 and an empty size.
qreal g_screenScale = 0;

bool onGuiThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// QScreen belongs to the GUI thread: read it there, and let other threads
// see what it last read.
void refreshScreen()
{
    // A plain QCoreApplication has no screens, so the copy stays as it was.
    if (!onGuiThread() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    QMutexLocker lock(&g_screenLock);
    // Losing the last screen clears the copy instead of keeping old values. QSize() is -1 by -1,
    // so test it with isEmpty().
    g_screenSize = screen ? screen->size() : QSize();
    g_screenScale = screen ? screen->devicePixelRatio() : 0;
}

} // namespace

QString DeviceInfo::systemName()
{
    return QSysInfo::productType();
}

QString DeviceInfo::systemVersion()
{
    return QSysInfo::productVersion();
}

QString DeviceInfo::platformName()
{
    const QString kernel = QSysInfo::kernelType();
    if (kernel == QLatin1String("linux"))
        return QStringLiteral("Linux");
    if (kernel == QLatin1String("freebsd"))
        return QStringLiteral("FreeBSD");
    // Other kernels keep the name Qt reports; an unknown one is taken for Linux.
    return kernel.isEmpty() ? QStringLiteral("Linux") : kernel;
}

QString DeviceInfo::machine()
{
    struct utsname info;
    if (uname(&info) != 0)
        return QString();
    return QString::fromUtf8(info.machine);
}

QSize DeviceInfo::screenSize()
{
    refreshScreen();
    QMutexLocker lock(&g_screenLock);
    return g_screenSize;
}

qreal DeviceInfo::screenScale()
{
    refreshScreen();
    QMutexLocker lock(&g_screenLock);
    return g_screenScale;
}

QStringList DeviceInfo::preferredLanguages()
{
    return QLocale::system().uiLanguages();
}

QString DeviceInfo::appVersion()
{
    return QCoreApplication::applicationVersion();
}

// The domain is not reversed: "example.org" and "app" give "example.org.app".
QString DeviceInfo::bundleIdentifier()
{
    const QString domain = QCoreApplication::organizationDomain();
    const QString name = QCoreApplication::applicationName();
    if (domain.isEmpty())
        return name;
    return domain + QLatin1Char('.') + name;
}

QString DeviceInfo::carrierCountryCode()
{
    return QString();
}

QString DeviceInfo::carrierNetworkCode()
{
    return QString();
}

// Without a backend the list is empty, which networkKind() turns into None.
QList<DeviceInfo::InterfaceAddress> DeviceInfo::interfaceAddresses()
{
    NetworkBackend *network = NetworkModule::backend();
    return network ? network->interfaceAddresses() : QList<InterfaceAddress>();
}

DeviceInfo::NetworkKind DeviceInfo::networkKind()
{
    NetworkKind kind = NetworkKind::None;
    for (const InterfaceAddress &entry : interfaceAddresses()) {
        if (!entry.ipv4 || entry.loopback)
            continue;
        // Wireless wins whatever the order, so it can return at once, while a wired match must
        // look on: wired first and wireless second still gives WiFi.
        if (entry.wireless)
            return NetworkKind::WiFi;
        kind = NetworkKind::Wired;
    }
    return kind;
}

} // namespace kerav
