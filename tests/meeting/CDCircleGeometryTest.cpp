// The wheel's arithmetic: turns, allowance, release swing and snap.
#include "meeting/dial/CDCircleGeometry.h"
#include "meeting/MeetingRecords.h"

#include <QtMath>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Checks the dial's arithmetic without a widget. Angles are radians, written here as degrees times
// kDeg, and the 24 segments lie 15 degrees apart. An Owner carries the status and the segment list
// into allowance() and releaseSwing(), and the end of a swing is fed to segmentUnderMarker() to
// see where the wheel comes to rest.
constexpr double kDeg = M_PI / 180;

// Segment 0 is 08:00, so segment 20 is 18:00, from where nothing can be booked. A taken index is
// applied last and wins over both other states.
QList<MeetingSegmentVo> segments(const QList<int> &taken = {})
{
    QList<MeetingSegmentVo> list;
    for (int i = 0; i < 24; ++i) {
        MeetingSegmentVo s;
        s.nIndex = i;
        s.nReserveState = i >= 20 ? MeetingSegmentVo::NotBookable : MeetingSegmentVo::Free;
        if (taken.contains(i))
            s.nReserveState = MeetingSegmentVo::Booked;
        list << s;
    }
    return list;
}

} // namespace

TEST(CDCircleGeometryTest, TurnIsCountedCounterClockwiseFromTheStart)
{
    for (int i = 0; i < 24; ++i)
        EXPECT_NEAR(CDCircleGeometry::turnFrom(0, CDCircleGeometry::angleOfSegment(i)), i * 15 * kDeg, 1e-9)
            << i;
    // From a start at segment 2, segment 5 lies three steps on.
    EXPECT_NEAR(
        CDCircleGeometry::turnFrom(CDCircleGeometry::angleOfSegment(2), CDCircleGeometry::angleOfSegment(5)),
        45 * kDeg, 1e-9);
}

TEST(CDCircleGeometryTest, SnapTakesTheSegmentWithinHalfAStep)
{
    EXPECT_EQ(CDCircleGeometry::segmentUnderMarker(0), 0);
    EXPECT_EQ(CDCircleGeometry::segmentUnderMarker(-7 * kDeg), 0);
    // Half a step is 7.5 degrees: 7 degrees still snaps back to segment 0, while 8 goes on to
    // segment 1.
    EXPECT_EQ(CDCircleGeometry::segmentUnderMarker(-8 * kDeg), 1);
    EXPECT_EQ(CDCircleGeometry::segmentUnderMarker(5 * kDeg), 0);
    // 296 / 15 is 19.7, so the nearest segment is 20.
    EXPECT_EQ(CDCircleGeometry::segmentUnderMarker(-296 * kDeg), 20);
    EXPECT_EQ(CDCircleGeometry::segmentUnderMarker(CDCircleGeometry::angleOfSegment(23) + 3 * kDeg), 23);
}

TEST(CDCircleGeometryTest, AllowanceFollowsTheStatus)
{
    const auto list = segments({4});
    CDCircleGeometry::Owner start{1, &list, 0};
    EXPECT_NEAR(CDCircleGeometry::allowance(true, 60 * kDeg, start), 60 * kDeg, 1e-9) << "back to 08:00";
    // 270 degrees is segment 18. Two steps remain to segment 20, negative because later times lie
    // counter-clockwise.
    EXPECT_NEAR(CDCircleGeometry::allowance(false, 270 * kDeg, start), -30 * kDeg, 1e-9) << "on to 18:00";
    EXPECT_EQ(CDCircleGeometry::allowance(false, 315 * kDeg, start), 0) << "past segment 20";

    // Choosing the end from segment 2: on until the booked segment 4.
    CDCircleGeometry::Owner end{2, &list, 15 * kDeg};
    // 45 degrees is segment 3, one step from the start at 2 and one from the booked 4.
    EXPECT_NEAR(CDCircleGeometry::allowance(true, 45 * kDeg, end), 15 * kDeg, 1e-9) << "back to the start";
    EXPECT_NEAR(CDCircleGeometry::allowance(false, 45 * kDeg, end), -15 * kDeg, 1e-9);
    EXPECT_EQ(CDCircleGeometry::allowance(false, 60 * kDeg, end), 0) << "already on the booked segment";

    CDCircleGeometry::Owner done{3, &list, 0};
    // With status 3 the choice is finished and neither direction has any allowance.
    EXPECT_EQ(CDCircleGeometry::allowance(true, 60 * kDeg, done), 0);
    EXPECT_EQ(CDCircleGeometry::allowance(false, 60 * kDeg, done), 0);
}

TEST(CDCircleGeometryTest, ReleaseSwingIsClippedBothWays)
{
    const auto list = segments();
    const CDCircleGeometry::Owner start{1, &list, 0};
    // A speed of 40 gives 1600 / 60, about 26.7 radians, far over both limits. The cap of M_PI /
    // 2.1, about 85.7 degrees, comes first: it fits in an allowance of 90 degrees and stays, but
    // exceeds one of 60, which then gives 60 - 5 = 55.
    const struct
    {
        const char *name;
        double speed;
        double turn;
        double swing;
    } cases[] = {
        // v^2/60 clockwise, -v^2/20 counter-clockwise.
        {"slow clockwise", 3, 120 * kDeg, 9.0 / 60},
        {"slow counter-clockwise", -3, 120 * kDeg, -9.0 / 20},
        {"clipped to the allowance, 5 degrees short", 40, 60 * kDeg, 55 * kDeg},
        {"clipped to a quarter turn", 40, 90 * kDeg, M_PI / 2.1},
        {"counter-clockwise toward 18:00", -40, 270 * kDeg, -25 * kDeg},
        {"no allowance swings back 5 degrees", 3, 0, -5 * kDeg},
        {"no speed, no swing", 0, 90 * kDeg, 0},
    };
    for (const auto &c : cases) {
        const auto swing = CDCircleGeometry::releaseSwing(c.speed, c.turn, start);
        EXPECT_NEAR(swing.angle, c.swing, 1e-9) << c.name;
        EXPECT_GE(swing.seconds, 0) << c.name;
    }
    // A clockwise swing from segment 4 stops 5 degrees before segment 0 and
    // snaps to it.
    const auto swing = CDCircleGeometry::releaseSwing(40, 60 * kDeg, start);
    EXPECT_EQ(CDCircleGeometry::segmentUnderMarker(CDCircleGeometry::angleOfSegment(4) + swing.angle), 0);
    const auto late = CDCircleGeometry::releaseSwing(-40, 270 * kDeg, start);
    // Segment 18 lies at 270 degrees; 25 more make 295, and 295 / 15 = 19.7 snaps to 20.
    EXPECT_EQ(CDCircleGeometry::segmentUnderMarker(CDCircleGeometry::angleOfSegment(18) + late.angle), 20);
}
