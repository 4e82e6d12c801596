#pragma once

#include <QLatin1StringView>

namespace kerav::BrandNotices {

// A job changed: the job lists load again.
inline constexpr QLatin1StringView kRefreshJob{"VelMoraRefreshJobNotification"};
// A job was verified; the object is what the job list needs to
// open it.
inline constexpr QLatin1StringView kVerifyJob{"VelMoraVerifyJobNotification"};

} // namespace kerav::BrandNotices
