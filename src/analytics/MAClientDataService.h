#pragma once

#include "analytics/ActivityLog.h"
#include "analytics/ErrorLog.h"
#include "analytics/MABaseService.h"
#include "analytics/MAClientData.h"
#include "analytics/MAEventLog.h"

#include <QList>

#include <memory>

namespace kerav {

// The stored records of the four kinds, in store order; a kind left empty is
// sent as an empty array.
struct MAArchivedData
{
    QList<std::shared_ptr<MAClientData>> clientData;
    QList<std::shared_ptr<ActivityLog>> activityInfo;
    QList<std::shared_ptr<ErrorLog>> errorInfo;
    QList<std::shared_ptr<MAEventLog>> eventInfo;

    bool isEmpty() const
    {
        return clientData.isEmpty() && activityInfo.isEmpty() && errorInfo.isEmpty() && eventInfo.isEmpty();
    }
};

// Uploads analytics records: one POST of the four record groups.
class MAClientDataService : public MABaseService
{
public:
    void postArchivedData(const MAArchivedData &data, const ResultBlock &result);

    // {"clientData", "activityInfo", "errorInfo", "eventInfo"}, each an array
    // of record objects.
    static QJsonObject requestBody(const MAArchivedData &data);
};

} // namespace kerav
