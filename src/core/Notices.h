#pragma once

#include <QLatin1StringView>

// The notices every part of the app may post or hear, on the default
// NotificationCenter. Each library names its own in <folder>/<Folder>Notices.h;
// these are the app-wide ones. The values are the app's own names: pushes,
// logs and older builds know them as they stand.
namespace kerav::Notices {

// The skin changed (no object): whatever draws in its colours draws again.
inline constexpr QLatin1StringView kRefreshSkin{"NOTIFY_REFRESH_SKIN"};
// The user logged out (no object): the session's screens and workers stop.
inline constexpr QLatin1StringView kExitApp{"NOTIFY_EXIT_APP"};

} // namespace kerav::Notices
