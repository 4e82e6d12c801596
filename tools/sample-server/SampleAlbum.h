#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// The photo albums' handlers: my albums and the public ones, albums created
// and deleted, an album's pictures and pictures uploaded into it (kept until
// the server stops).
const QHash<QString, SampleAction> &albumActions();

} // namespace kerav::sample
