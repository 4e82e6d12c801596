#pragma once

#include "analytics/MABaseService.h"

#include <QVariantMap>

namespace kerav {

// Asks the analytics server whether a newer version of the app exists.
class CheckUpdateService : public MABaseService
{
public:
    // Body {"productKey", "version"}; the update information is the reply's
    // "data".
    void checkUpdateWithData(const QVariantMap &data, const ResultBlock &result);
};

} // namespace kerav
