#pragma once

#include <QLatin1StringView>

namespace kerav::ChatNotices {

// A chat push while the chat list, or a conversation, is on screen; the
// object is the push payload.
inline constexpr QLatin1StringView kPushRefreshChatList{"JPUSH_REFRESH_CHATLIST"};
inline constexpr QLatin1StringView kPushRefreshChatContent{"JPUSH_REFRESH_CHATCONTENT"};
// The chat list, or the conversation, loads again; the object is a map whose
// kRefreshPara says how.
inline constexpr QLatin1StringView kRefreshChatList{"DoRefreshChatList"};
inline constexpr QLatin1StringView kRefreshChatContent{"DoRefreshChatContentPage"};
// A group's settings load again (kRefreshPara kUpdateNameSuccess: its name).
inline constexpr QLatin1StringView kRefreshChatInfo{"RefreshChatInfoData"};
// The user left a group; the object is the group's node id. Its
// conversation, wherever it is on the stack, goes back to the sessions.
inline constexpr QLatin1StringView kGroupExited{"ChatGroupExited"};
// A discussion was made from a conversation's settings.
inline constexpr QLatin1StringView kCreateDiscussion{"CompleteCreateDiscussionChat"};
// The unread chat count changed (no object).
inline constexpr QLatin1StringView kUnreadChanged{"UpdateChatUnreadAllNum"};
// The proximity sensor turned (no object).
inline constexpr QLatin1StringView kProximityChanged{"UIDeviceProximityStateDidChangeNotification"};

// The refresh notices' map: its key and what it says.
inline constexpr QLatin1StringView kRefreshPara{"RefreshPara"};
inline constexpr QLatin1StringView kFromServer{"fromServer"};
inline constexpr QLatin1StringView kFromLocal{"fromLocal"};
inline constexpr QLatin1StringView kRefreshData{"refreshData"};
inline constexpr QLatin1StringView kRefreshTitle{"refreshTitle"};
inline constexpr QLatin1StringView kUpdateNameSuccess{"updateNameSuccess"};
// With kRefreshTitle: the conversation's new title.
inline constexpr QLatin1StringView kTitle{"Title"};

} // namespace kerav::ChatNotices
