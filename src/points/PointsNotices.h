#pragma once

#include <QLatin1StringView>

namespace kerav::PointsNotices {

// A bet was placed: the match list loads again.
inline constexpr QLatin1StringView kLotterySuccess{"LotterySuccessNotification"};
// A bet on a fixture went out or was answered (WritesInFlight's object: the
// fixture's id).
inline constexpr QLatin1StringView kBetInFlight{"LotteryBetInFlight"};

} // namespace kerav::PointsNotices
