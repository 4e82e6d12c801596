#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// The meeting rooms' handlers: places' rooms found by a search, one room's
// day, bookings made, listed and cancelled (kept until the server stops).
const QHash<QString, SampleAction> &meetingActions();

} // namespace kerav::sample
