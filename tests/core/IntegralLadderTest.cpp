/*
 * Checks the ladder that turns a number of points into a level record with a name, an image name
 * and bounds. One test looks levels up by points, the other walks them by number and checks that
 * neighbouring ranges meet without gap or overlap.
 */
#include "core/IntegralLadder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kerav;

// Lower bounds are inclusive and points are not rounded: 499.99 stays in level 1 and 500 opens
// level 2. Negative points and NaN, which compares false with every bound, must both end in level
// 1.
TEST(IntegralLadderTest, PointsFallInTheLevelOfTheirLowerBound)
{
    struct Case
    {
        double points;
        int level;
        const char *name;
    } cases[] = {
        {-5, 1, "滑板车"},           {0, 1, "滑板车"},          {499, 1, "滑板车"},    {499.99, 1, "滑板车"},
        {500, 2, "自行车"},          {1999, 2, "自行车"},       {2000, 3, "电动车"},   {10000, 4, "摩托车"},
        {30000, 5, "轿车"},          {80000, 6, "跑车"},        {150000, 7, "赛车"},   {300000, 8, "直升机"},
        {500000, 9, "喷气飞机"},     {999999.5, 9, "喷气飞机"}, {1000000, 10, "火箭"}, {1e300, 10, "火箭"},
        {std::nan(""), 1, "滑板车"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.points);
        const auto vo = IntegralLadder::getIntegralInfo(c.points);
        EXPECT_EQ(vo->strLevelName, QString::fromUtf8(c.name));
        EXPECT_EQ(vo->strLevelImage, QStringLiteral("inte_%1").arg(c.level));
        EXPECT_EQ(vo->bTopLevel, c.level == 10);
    }
}

TEST(IntegralLadderTest, EachUpperBoundIsTheNextLowerBound)
{
    // Levels count from 1 and this array from 0, so level 3 starts at starts[2], which is 2000.
    const double starts[] = {0, 500, 2000, 10000, 30000, 80000, 150000, 300000, 500000, 1000000};
    for (int level = 1; level <= IntegralLadder::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const auto vo = IntegralLadder::levelAt(level);
        EXPECT_EQ(vo->fMinIntegral, starts[level - 1]);
        // The last level has no successor; starts[level] would read past the end of the array.
        if (level < IntegralLadder::kLevelCount) {
            EXPECT_EQ(vo->fMaxIntegral, starts[level]);
            EXPECT_FALSE(vo->bTopLevel);
            // Looking up the upper bound gives the next level.
            EXPECT_EQ(IntegralLadder::getIntegralInfo(vo->fMaxIntegral)->strLevelImage,
                      QStringLiteral("inte_%1").arg(level + 1));
        } else {
            // The top range is closed by the largest double, so even 1e300 falls inside it.
            EXPECT_EQ(vo->fMaxIntegral, std::numeric_limits<double>::max());
            EXPECT_TRUE(vo->bTopLevel);
        }
    }
    // Negative points keep level 1's bound.
    EXPECT_EQ(IntegralLadder::getIntegralInfo(-100)->fMinIntegral, 0);
    // Each lookup makes a record of its own.
    EXPECT_NE(IntegralLadder::getIntegralInfo(1), IntegralLadder::getIntegralInfo(1));
}
