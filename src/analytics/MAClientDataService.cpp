/*
 * Builds the upload body from the four record lists and posts it through the shared request path
 * of the base class.
 */
#include "analytics/MAClientDataService.h"

#include "analytics/MAGlobal.h"

#include <QJsonArray>

namespace kerav {

QJsonObject MAClientDataService::requestBody(const MAArchivedData &data)
{
    return QJsonObject{
        {QStringLiteral("clientData"), MAReflection::dictionaries(data.clientData)},
        {QStringLiteral("activityInfo"), MAReflection::dictionaries(data.activityInfo)},
        {QStringLiteral("errorInfo"), MAReflection::dictionaries(data.errorInfo)},
        {QStringLiteral("eventInfo"), MAReflection::dictionaries(data.eventInfo)},
    };
}

void MAClientDataService::postArchivedData(const MAArchivedData &data, const ResultBlock &result)
{
    // The two texts are joined as they are, so the slash between them must come from the path or
    // the base URL.
    post(MAGlobal::getBaseURL() + MAGlobal::saveClientDataPath(), requestBody(data), result);
}

} // namespace kerav
