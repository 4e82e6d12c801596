#pragma once

#include <QLatin1StringView>

namespace kerav::PeopleNotices {

// The user picker chose people to chat with; the object is their list.
inline constexpr QLatin1StringView kCompleteChooseAndStartChat{"CompleteChooseAndStartChat"};
// A discussion was made or grew after its picker had gone; the object is a
// map: "chat", the chat it was picked for (may be null), and "group", the
// discussion the server answered.
inline constexpr QLatin1StringView kDiscussionReadyLeft{"DiscussionReadyLeft"};
// The contacts store changed after a follow or an unfollow.
inline constexpr QLatin1StringView kUpdateLocalUserList{"UpdateLocalUserListFromDB"};
// A follow or an unfollow was taken; the object is a map: "user", the id
// followed, "follow", true for a follow, and "changed", whether it turned the
// record it was sent from (its counts moved with it).
inline constexpr QLatin1StringView kFollowChanged{"FollowChanged"};

} // namespace kerav::PeopleNotices
