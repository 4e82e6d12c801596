#pragma once

#include <QLatin1StringView>

namespace kerav::PublishNotices {

// A publish began or ended (whatever became of the composer that sent it);
// the object is the composer's kind (ComposerModel::Kind as an int).
inline constexpr QLatin1StringView kPublishingChanged{"PublishingChanged"};

} // namespace kerav::PublishNotices
