#pragma once

#include "platform/net/NetworkBackend.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kerav {

// Facts about the device the app runs on. Where Linux has no such fact (a SIM
// carrier, say) the answer is empty rather than made up. Safe to call from any
// thread: the screen is read on the main thread and remembered for the others.
class DeviceInfo
{
public:
    // The operating system's name and version text ("debian", "12").
    static QString systemName();
    static QString systemVersion();
    // The platform's name as texts for the user name it ("Linux"), where the
    // phone's texts said "iPhone".
    static QString platformName();
    // The hardware model identifier: the "machine" field of uname ("x86_64").
    static QString machine();

    // Size of the primary screen in points and its scale (pixels per point);
    // an empty size and 0 when there is no screen.
    static QSize screenSize();
    static qreal screenScale();

    // The user's preferred languages, most preferred first ("zh-CN").
    static QStringList preferredLanguages();
    // The app's short version and identifier.
    static QString appVersion();
    static QString bundleIdentifier();

    // The SIM carrier's mobile country and network codes: empty, Linux has no
    // telephony service.
    static QString carrierCountryCode();
    static QString carrierNetworkCode();

    using InterfaceAddress = NetworkBackend::InterfaceAddress;
    // One entry per address of every interface that is up.
    static QList<InterfaceAddress> interfaceAddresses();

    enum class NetworkKind { None, WiFi, Wired };
    // WiFi when a wireless interface has an IPv4 address, Wired when another
    // non-loopback one has, else None.
    static NetworkKind networkKind();
};

} // namespace kerav
