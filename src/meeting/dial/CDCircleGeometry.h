#pragma once

#include <QList>

namespace kerav {

class MeetingSegmentVo;

// The rotary wheel's arithmetic, without a widget. Angles are in radians; a
// wheel angle is the rotation of the wheel as drawn, in (-pi, pi], positive
// clockwise. Turning clockwise brings earlier segments under the marker at
// the top; segment i lies under it at the angle -i x step.
class CDCircleGeometry
{
public:
    CDCircleGeometry() = delete;

    static constexpr int kSegments = 24;
    // 15 degrees.
    static double step();
    // Whatever turn, into (-pi, pi].
    static double normalised(double angle);

    // How far the wheel at `wheel` lies counter-clockwise of `from`, in
    // [0, 2 pi): segment i x step when `from` is 0 and i is under the marker.
    static double turnFrom(double from, double wheel);

    // What the wheel's owner tells it: the selection status (1 choosing the
    // start, 2 the end, 3 done), the segment states and, while choosing the
    // end, the turn since the start.
    struct Owner
    {
        int status = 1;
        const QList<MeetingSegmentVo> *segments = nullptr;
        double rotateAngle = 0;
    };

    // How far the wheel may still turn toward earlier (clockwise, a positive
    // result) or later (counter-clockwise, negative); 0 not at all. `turn` is
    // the wheel's turn from its first position.
    static double allowance(bool towardEarlier, double turn, const Owner &owner);

    struct Swing
    {
        double angle = 0;
        double seconds = 0;
    };
    // The swing after a release at `speed` (rad/s, positive clockwise),
    // bounded to a quarter turn and to the allowance (stopping 5 degrees
    // short, where the snap takes over).
    static Swing releaseSwing(double speed, double turn, const Owner &owner);

    // The segment whose tick lies within half a step of the marker.
    static int segmentUnderMarker(double wheel);
    // The wheel angle that puts the segment under the marker.
    static double angleOfSegment(int segment);
};

} // namespace kerav
