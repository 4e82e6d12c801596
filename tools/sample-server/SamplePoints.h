#pragma once

#include "SampleActions.h"

namespace kerav::sample {

// The points and football handlers: the rankings worked out from the users'
// points, the companies' totals, the hot shares by praise, the fixtures open
// for guessing with the user's stored guesses, the user's guesses, bets
// (kept until the server stops, their stakes taken from the user's points),
// the day's sign-in (once a day) and tips.
const QHash<QString, SampleAction> &pointsActions();

// The one way a user's points change: a row of their history (queryType "I"
// gained, "O" spent, "M" rewarded as moderator), from which their figures
// follow, so that every screen that reads either tells the same.
void addPoints(SampleStore &store, const QString &user, double points, const QString &queryType,
               const QString &title, const QString &type, const QString &typeName);

// Each user's figures worked out from the ledger: "integral" the sum of
// their rows, "integralDaily" what they gained today, "integralBadge" their
// moderator rows.
void settlePoints(SampleStore &store);

} // namespace kerav::sample
