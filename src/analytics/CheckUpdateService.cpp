/*
 * Converts the caller's map to JSON and posts it to the update path under MAGlobal's base URL.
 */
#include "analytics/CheckUpdateService.h"

#include "analytics/MAGlobal.h"

namespace kerav {

void CheckUpdateService::checkUpdateWithData(const QVariantMap &data, const ResultBlock &result)
{
    post(MAGlobal::getBaseURL() + MAGlobal::checkUpdatePath(), QJsonObject::fromVariantMap(data), result);
}

} // namespace kerav
