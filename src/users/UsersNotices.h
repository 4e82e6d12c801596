#pragma once

#include <QLatin1StringView>

namespace kerav::UsersNotices {

// The user's profile changed: what shows it loads again.
inline constexpr QLatin1StringView kRefreshUserDetail{"RefreshUserDetail"};
// The contacts sync ended, well or not.
inline constexpr QLatin1StringView kSyncServerDataSuccess{"SyncServerDataSuccess"};

} // namespace kerav::UsersNotices
