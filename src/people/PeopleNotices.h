#pragma once

#include <QLatin1StringView>

namespace kerav::PeopleNotices {

// The user picker chose people to chat with; the object is their list.
inline constexpr QLatin1StringView kCompleteChooseAndStartChat{"CompleteChooseAndStartChat"};
// The contacts store changed after a follow or an unfollow.
inline constexpr QLatin1StringView kUpdateLocalUserList{"UpdateLocalUserListFromDB"};

} // namespace kerav::PeopleNotices
