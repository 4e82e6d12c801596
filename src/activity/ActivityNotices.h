#pragma once

#include <QLatin1StringView>

namespace kerav::ActivityNotices {

// An activity's post changed: the older activity page loads it again.
inline constexpr QLatin1StringView kPublishNewComment{"PublishNewComment"};
// An activity was left after a change.
inline constexpr QLatin1StringView kRefreshActivityList{"RefreshActivityList"};
// A sign-up's write was answered (a WritesInFlight notice: its key is what
// it signed up for); a form of the same sign-up opened meanwhile hears it.
inline constexpr QLatin1StringView kSignupEnded{"ActivitySignupEnded"};

} // namespace kerav::ActivityNotices
