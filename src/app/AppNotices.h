#pragma once

#include <QLatin1StringView>

namespace kerav::AppNotices {

// A push was opened from outside the app; the object is its payload.
inline constexpr QLatin1StringView kPushEnterApp{"NOTIFY_JPUSH_ENTER_APP"};

} // namespace kerav::AppNotices
