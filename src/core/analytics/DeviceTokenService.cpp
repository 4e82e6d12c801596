/*
 * Posts a device token's property dictionary to the address that MPGlobal's base URL and upload
 * path form.
 */
#include "core/analytics/DeviceTokenService.h"

#include "core/analytics/MPGlobal.h"

namespace kerav {

void DeviceTokenService::postDeviceToken(const DeviceToken &token, const ResultBlock &result)
{
    post(MPGlobal::getBaseURL() + MPGlobal::uploadDeviceTokenPath(), token.propertyDictionary(), result);
}

} // namespace kerav
