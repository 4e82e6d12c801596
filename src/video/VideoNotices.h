#pragma once

#include <QLatin1StringView>

namespace kerav::VideoNotices {

// The recorder closed; the object is the video made or picked, if any.
inline constexpr QLatin1StringView kCompletedVideoCapture{"CompletedVideoCaptureAction"};

} // namespace kerav::VideoNotices
