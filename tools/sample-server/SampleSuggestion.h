#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// The suggestion box's handlers: the list with its filters, the detail, a
// new suggestion, each review stage (kept until the server stops) and the
// reviewer search by real name.
const QHash<QString, SampleAction> &suggestionActions();

} // namespace kerav::sample
