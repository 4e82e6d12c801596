/*
 * Holds the monitoring switch and the last reported state for the whole process. Reports count
 * only while monitoring is on, so it must be enabled before reportState().
 */
#include "chat/voice/ProximitySensor.h"

#include "chat/ChatNotices.h"
#include "platform/NotificationCenter.h"
#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

bool g_monitoring = false;
bool g_close = false;

const ResetRegistry::Entry proximitySensorReset("ProximitySensor", [] {
    g_monitoring = false;
    g_close = false;
});

} // namespace

void ProximitySensor::setProximityMonitoringEnabled(bool enabled)
{
    g_monitoring = enabled;
    // Forgetting the state makes the next monitoring start from "away"; no notification is posted
    // for this change.
    if (!enabled)
        g_close = false;
}

bool ProximitySensor::isProximityMonitoringEnabled()
{
    return g_monitoring;
}

bool ProximitySensor::proximityState()
{
    return g_monitoring && g_close;
}

void ProximitySensor::reportState(bool close)
{
    if (!g_monitoring || close == g_close)
        return;
    // Stored before posting, so an observer that asks proximityState() sees the new state.
    g_close = close;
    NotificationCenter::defaultCenter().postNotification(ChatNotices::kProximityChanged);
}

} // namespace kerav
