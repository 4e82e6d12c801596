/*
 * Posts the token's property dictionary to the upload path, passing the caller's result block
 * along.
 */
#include "analytics/DeviceTokenService.h"

#include "analytics/MPGlobal.h"

namespace kerav {

void DeviceTokenService::postDeviceToken(const DeviceToken &token, const ResultBlock &result)
{
    post(MPGlobal::getBaseURL() + MPGlobal::uploadDeviceTokenPath(), token.propertyDictionary(), result);
}

} // namespace kerav
