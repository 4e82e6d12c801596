#pragma once

#include <QLatin1StringView>

namespace kerav::UsersNotices {

// The user's profile changed: what shows it loads again.
inline constexpr QLatin1StringView kRefreshUserDetail{"RefreshUserDetail"};
// A change of one's own profile field went out or was answered
// (WritesInFlight's object: the field's key).
inline constexpr QLatin1StringView kUserEditInFlight{"UserEditInFlight"};
// The contacts sync ended, well or not.
inline constexpr QLatin1StringView kSyncServerDataSuccess{"SyncServerDataSuccess"};

} // namespace kerav::UsersNotices
