#pragma once

#include "analytics/DeviceToken.h"
#include "analytics/MABaseService.h"

namespace kerav {

// Uploads the device's push token record to the push server (MPGlobal's base).
class DeviceTokenService : public MABaseService
{
public:
    void postDeviceToken(const DeviceToken &token, const ResultBlock &result);
};

} // namespace kerav
