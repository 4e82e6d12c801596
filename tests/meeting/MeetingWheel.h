#pragma once

#include "meeting/dial/MeetingDialWheelModel.h"

#include <cmath>

namespace kerav::test {

// Chooses on the wheel the hour from the half hour start on: the start
// pressed, the wheel turned two half hours on, the end pressed.
inline void chooseHourOnWheel(MeetingDialWheelModel *wheel, int start)
{
    wheel->setSegmentIndex(start);
    wheel->press();
    for (int i = 0; i < 10; ++i)
        wheel->rotate(-M_PI / 12 / 5);
    wheel->snap();
    wheel->press();
}

} // namespace kerav::test
