#pragma once

#include <QLatin1StringView>

namespace kerav::SuggestionNotices {

inline constexpr QLatin1StringView kRefreshSuggestionList{"RefreshSuggestionList"};
inline constexpr QLatin1StringView kRefreshSuggestionDetail{"RefreshSuggestionDetail"};

} // namespace kerav::SuggestionNotices
