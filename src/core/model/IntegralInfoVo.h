#pragma once

#include <QString>

namespace kerav {

// One level of the points ladder (IntegralLadder): points p belong to it when
// fMinIntegral <= p < fMaxIntegral.
class IntegralInfoVo
{
public:
    double fMinIntegral = 0;
    // The next level's lower bound; the largest finite double on the top level.
    double fMaxIntegral = 0;
    QString strLevelName;
    // "inte_1" to "inte_10".
    QString strLevelImage;
    bool bTopLevel = false;
};

} // namespace kerav
