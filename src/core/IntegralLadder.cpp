/*
 * Finds the level of a points total in a fixed table and fills a new record with its bounds, name
 * and image name.
 */
#include "core/IntegralLadder.h"

#include <array>
#include <limits>

namespace kerav {

namespace {

struct Level
{
    double minIntegral;
    const char *name; // UTF-8
};

// Must stay in ascending order: the search takes the first match from the top, and a level's upper
// bound is the next entry's minimum.
constexpr std::array<Level, IntegralLadder::kLevelCount> kLevels{{
    {0, "滑板车"},
    {500, "自行车"},
    {2000, "电动车"},
    {10000, "摩托车"},
    {30000, "轿车"},
    {80000, "跑车"},
    {150000, "赛车"},
    {300000, "直升机"},
    {500000, "喷气飞机"},
    {1000000, "火箭"},
}};

} // namespace

std::shared_ptr<IntegralInfoVo> IntegralLadder::levelAt(int level)
{
    const int index = (level >= 1 && level <= kLevelCount) ? level - 1 : 0;
    auto vo = std::make_shared<IntegralInfoVo>();
    vo->fMinIntegral = kLevels[index].minIntegral;
    vo->bTopLevel = index == kLevelCount - 1;
    vo->fMaxIntegral = vo->bTopLevel ? std::numeric_limits<double>::max() : kLevels[index + 1].minIntegral;
    vo->strLevelName = QString::fromUtf8(kLevels[index].name);
    vo->strLevelImage = QStringLiteral("inte_%1").arg(index + 1);
    return vo;
}

std::shared_ptr<IntegralInfoVo> IntegralLadder::getIntegralInfo(double points)
{
    int level = 1;
    // For 2,500 points the scan stops at index 2, so level 3 spans 2,000 to 10,000. NaN fails
    // every comparison and keeps level 1.
    for (int i = kLevelCount - 1; i > 0; --i) {
        if (points >= kLevels[i].minIntegral) {
            level = i + 1;
            break;
        }
    }
    return levelAt(level);
}

} // namespace kerav
