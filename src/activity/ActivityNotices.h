#pragma once

#include <QLatin1StringView>

namespace kerav::ActivityNotices {

// An activity's post changed: the older activity page loads it again.
inline constexpr QLatin1StringView kPublishNewComment{"PublishNewComment"};
// An activity was left after a change.
inline constexpr QLatin1StringView kRefreshActivityList{"RefreshActivityList"};

} // namespace kerav::ActivityNotices
