#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// The composers' handlers: a message, reply, forward, invitation or vote
// sent into the mailbox (kept until the server stops), and the
// questionnaires with the answers submitted.
const QHash<QString, SampleAction> &composersActions();

} // namespace kerav::sample
