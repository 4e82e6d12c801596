#pragma once

#include <QLatin1StringView>

namespace kerav::PointsNotices {

// A bet was placed: the match list loads again.
inline constexpr QLatin1StringView kLotterySuccess{"LotterySuccessNotification"};

} // namespace kerav::PointsNotices
