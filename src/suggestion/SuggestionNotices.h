#pragma once

#include <QLatin1StringView>

namespace kerav::SuggestionNotices {

inline constexpr QLatin1StringView kRefreshSuggestionList{"RefreshSuggestionList"};
inline constexpr QLatin1StringView kRefreshSuggestionDetail{"RefreshSuggestionDetail"};
// A writing form's suggestion went out or was answered (WritesInFlight's
// object: "new", or "edit/" and the edited suggestion's id).
inline constexpr QLatin1StringView kSuggestionSendInFlight{"SuggestionSendInFlight"};

} // namespace kerav::SuggestionNotices
