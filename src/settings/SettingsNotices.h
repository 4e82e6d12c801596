#pragma once

#include <QLatin1StringView>

namespace kerav::SettingsNotices {

// A password change went out or was answered (WritesInFlight's object: the
// user's id).
inline constexpr QLatin1StringView kPasswordChangeInFlight{"PasswordChangeInFlight"};
// A privacy switch's change was answered (WritesInFlight's object: the
// profile's key and the value sent, "viewPhone=0").
inline constexpr QLatin1StringView kPrivacyChangeEnded{"PrivacyChangeEnded"};

} // namespace kerav::SettingsNotices
