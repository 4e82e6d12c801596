#pragma once

#include "core/model/IntegralInfoVo.h"

#include <memory>

namespace kerav {

// The ten levels of the points ladder, starting at 0, 500, 2,000, 10,000,
// 30,000, 80,000, 150,000, 300,000, 500,000 and 1,000,000 points.
class IntegralLadder
{
public:
    IntegralLadder() = delete;

    static constexpr int kLevelCount = 10;

    // A new record of the level holding the points: lower bounds inclusive,
    // everything below 0 (and NaN) in level 1.
    static std::shared_ptr<IntegralInfoVo> getIntegralInfo(double points);
    // A new record of level 1 to 10; level 1 for any other number.
    static std::shared_ptr<IntegralInfoVo> levelAt(int level);
};

} // namespace kerav
