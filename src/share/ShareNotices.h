#pragma once

#include <QLatin1StringView>

namespace kerav::ShareNotices {

// A share's detail was left after a change; the object is the share when
// it was deleted.
inline constexpr QLatin1StringView kRefreshShareListFromDetail{"RefreshShareListFromDetail"};

} // namespace kerav::ShareNotices
