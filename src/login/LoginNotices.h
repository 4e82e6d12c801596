#pragma once

#include <QLatin1StringView>

namespace kerav::LoginNotices {

// The login routine replays a held push; the object is its payload.
inline constexpr QLatin1StringView kPushBroadcast{"NOTIFY_JPUSH_BROADCAST"};
// A registration or reset step's write began or ended (a WritesInFlight
// notice whose key is the record and the step's write).
inline constexpr QLatin1StringView kRegisterWritingChanged{"RegisterWritingChanged"};

} // namespace kerav::LoginNotices
