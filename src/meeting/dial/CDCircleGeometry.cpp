/*
 * Computes where the dial's wheel stands, how far it may still turn and where a release swing
 * ends. It keeps no state: the caller passes the turn and the owner's selection. releaseSwing()
 * asks allowance() for the room left in the swing's direction and cuts the swing to fit.
 */
#include "meeting/dial/CDCircleGeometry.h"

#include "meeting/MeetingRecords.h"

#include <QtMath>

#include <cmath>

namespace kerav {

namespace {

// A quarter turn and a little less: no release swings further.
constexpr double kMaxSwing = M_PI / 2.1;
// Past this an allowance is taken for a wrap and means none.
constexpr double kWrap = 305.0 * M_PI / 180.0;
constexpr double kShort = 5.0 * M_PI / 180.0;
// rad/s^2.
constexpr double kDeceleration = 30;

// Takes a normalised angle to (0, 2 pi]: -15 degrees gives 15, 15 gives 345, and 0 gives the full
// 360, which turnFrom() evens out.
double counterClockwise(double angle)
{
    return angle >= 0 ? 2 * M_PI - angle : -angle;
}

} // namespace

double CDCircleGeometry::step()
{
    return 2 * M_PI / kSegments;
}

double CDCircleGeometry::normalised(double angle)
{
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 270 degrees
    // becomes -90, and -180 becomes 180.
    double a = std::fmod(angle, 2 * M_PI);
    if (a <= -M_PI)
        a += 2 * M_PI;
    else if (a > M_PI)
        a -= 2 * M_PI;
    return a;
}

double CDCircleGeometry::turnFrom(double from, double wheel)
{
    // From 0 to a wheel at -30 degrees: 30 - 360 = -330, and a full turn added gives 30.
    double turn = counterClockwise(normalised(wheel)) - counterClockwise(normalised(from));
    if (turn < 0)
        turn += 2 * M_PI;
    // Rounding must not make a full turn of no turn.
    if (turn >= 2 * M_PI - 1e-9)
        turn = 0;
    return turn;
}

double CDCircleGeometry::allowance(bool towardEarlier, double turn, const Owner &owner)
{
    double result = 0;
    // A hair of rounding must not count as a further segment.
    const auto segmentsIn = [](double angle) { return int(std::ceil(angle / step() - 1e-9)); };
    // Choosing the start, the wheel may go back by all it has turned and forward up to 300
    // degrees, 20 segments: a turn of 60 leaves 60 and -240.
    if (owner.status == 1) {
        if (towardEarlier)
            result = turn;
        else
            result = segmentsIn(turn) > 20 ? 0 : turn - 300.0 * M_PI / 180.0;
    } else if (owner.status == 2) {
        if (towardEarlier) {
            result = owner.rotateAngle;
        } else {
            const int states = owner.segments ? int(owner.segments->size()) : 0;
            // Choosing the end, the wheel may go on to the next segment that is not free: at 30
            // degrees with segments 2 to 4 free and 5 taken, 30 - 75 leaves -45.
            const int l = segmentsIn(turn);
            if (l < states) {
                int t = l;
                for (int i = l; i < states; ++i) {
                    if (owner.segments->at(i).nReserveState != MeetingSegmentVo::Free) {
                        t = i;
                        break;
                    }
                }
                result = t > l ? turn - t * step() : 0;
            }
        }
    }
    return std::abs(result) > kWrap ? 0 : result;
}

CDCircleGeometry::Swing CDCircleGeometry::releaseSwing(double speed, double turn, const Owner &owner)
{
    Swing swing;
    // A zero speed would also be a divisor in shorten().
    if (speed == 0 || !std::isfinite(speed))
        return swing;
    swing.seconds = std::abs(speed) / kDeceleration;
    swing.angle = speed * swing.seconds - kDeceleration / 2 * swing.seconds * swing.seconds;
    const auto shorten = [&](double angle) {
        swing.angle = angle;
        // The time an even slowdown from this speed to rest takes over the shorter angle: 1.5 rad
        // at 15 rad/s takes 0.2 s.
        swing.seconds = 2 * std::abs(angle) / std::abs(speed);
    };
    if (swing.angle > M_PI / 2 || swing.angle < -M_PI / 2)
        shorten(swing.angle > 0 ? kMaxSwing : -kMaxSwing);
    if (swing.angle > 0) {
        const double room = allowance(true, turn, owner);
        if (swing.angle > room)
            shorten(room - kShort);
    } else {
        const double room = allowance(false, turn, owner);
        if (swing.angle < room)
            shorten(room + kShort);
    }
    return swing;
}

int CDCircleGeometry::segmentUnderMarker(double wheel)
{
    const int steps = int(std::lround(-normalised(wheel) / step()));
    // The remainder keeps its sign in C++, hence the second one: a wheel at 15 degrees gives -1
    // and so segment 23.
    return ((steps % kSegments) + kSegments) % kSegments;
}

double CDCircleGeometry::angleOfSegment(int segment)
{
    // Segment 13 lies at -195 degrees, which becomes 165.
    return normalised(-segment * step());
}

} // namespace kerav
