#pragma once

#include <QLatin1StringView>

namespace kerav::SettingsNotices {

// A password change went out or was answered (WritesInFlight's object: the
// user's id).
inline constexpr QLatin1StringView kPasswordChangeInFlight{"PasswordChangeInFlight"};

} // namespace kerav::SettingsNotices
