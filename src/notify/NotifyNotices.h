#pragma once

#include <QLatin1StringView>

namespace kerav::NotifyNotices {

// The notification list was left after a read or a delete: the counts load
// again.
inline constexpr QLatin1StringView kRefreshNotifyTypeList{"RefreshNotifyTypeList"};

} // namespace kerav::NotifyNotices
