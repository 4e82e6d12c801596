/*
 * Builds and sends the analytics upload: requestBody turns four record lists into one JSON object,
 * and postArchivedData posts it to the address from MAGlobal.
 */
#include "core/analytics/MAClientDataService.h"

#include "core/analytics/MAGlobal.h"

#include <QJsonArray>

namespace kerav {

namespace {
template <typename T> QJsonArray dictionaries(const QList<std::shared_ptr<T>> &records)
{
    // Null records are skipped, so the array may be shorter than the list. An empty list gives an
    // empty array, and its member stays in the body.
    QJsonArray array;
    for (const auto &record : records) {
        if (record)
            array.append(record->propertyDictionary());
    }
    return array;
}
} // namespace

QJsonObject MAClientDataService::requestBody(const MAArchivedData &data)
{
    return QJsonObject{
        {QStringLiteral("clientData"), dictionaries(data.clientData)},
        {QStringLiteral("activityInfo"), dictionaries(data.activityInfo)},
        {QStringLiteral("errorInfo"), dictionaries(data.errorInfo)},
        {QStringLiteral("eventInfo"), dictionaries(data.eventInfo)},
    };
}

void MAClientDataService::postArchivedData(const MAArchivedData &data, const ResultBlock &result)
{
    post(MAGlobal::getBaseURL() + MAGlobal::saveClientDataPath(), requestBody(data), result);
}

} // namespace kerav
