#pragma once

#include <QString>

namespace kerav {

// One row of the company ranking.
class CompanyRankingVo
{
public:
    // 1-based place, set by the list that shows the row.
    qint64 nIndex = 0;
    QString strID;
    QString strName;
    // Total points and points per head.
    double fSum = 0;
    double fAvg = 0;
};

} // namespace kerav
