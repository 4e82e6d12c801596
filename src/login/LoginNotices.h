#pragma once

#include <QLatin1StringView>

namespace kerav::LoginNotices {

// The login routine replays a held push; the object is its payload.
inline constexpr QLatin1StringView kPushBroadcast{"NOTIFY_JPUSH_BROADCAST"};

} // namespace kerav::LoginNotices
