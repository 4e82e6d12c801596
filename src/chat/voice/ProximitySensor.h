#pragma once

#include <QString>

namespace kerav {

// The phone's proximity sensor and the audio route it drives. A desktop has
// no sensor: reportState() is how a test (or a platform with a sensor) tells
// that something came close or went away. While monitoring is on, each change
// posts "UIDeviceProximityStateDidChangeNotification" (no object).
class ProximitySensor
{
public:
    static void setProximityMonitoringEnabled(bool enabled);
    static bool isProximityMonitoringEnabled();
    // Whether something is close; always false while monitoring is off.
    static bool proximityState();
    static void reportState(bool close);
};

} // namespace kerav
