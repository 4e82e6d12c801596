#pragma once

#include <QLatin1StringView>

namespace kerav::PublishNotices {

// A publish began or ended (whatever became of the composer that sent it);
// a WritesInFlight notice whose key is the composer's kind.
inline constexpr QLatin1StringView kPublishingChanged{"PublishingChanged"};

} // namespace kerav::PublishNotices
