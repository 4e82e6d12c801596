#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// The points and football handlers: the rankings worked out from the users'
// points, the companies' totals, the fixtures open for guessing with the
// user's stored guesses, the user's guesses, and bets (kept until the server
// stops, their stakes taken from the user's points).
const QHash<QString, SampleAction> &pointsActions();

} // namespace kerav::sample
