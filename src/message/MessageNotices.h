#pragma once

#include <QLatin1StringView>

namespace kerav::MessageNotices {

// A message composer goes back.
inline constexpr QLatin1StringView kPublishEnterType{"PublishEnterType"};
// The message lists were shown: the unread count is read again.
inline constexpr QLatin1StringView kUpdateMsgUnread{"UpdateMsgUnreadAllNum"};
// A survey was answered.
inline constexpr QLatin1StringView kCompletedSurvey{"CompletedSurvey"};
// A survey's submit went out or was answered (WritesInFlight's object: the
// survey's id).
inline constexpr QLatin1StringView kSurveySubmitInFlight{"SurveySubmitInFlight"};
// A web page opened with its parent to refresh was left.
inline constexpr QLatin1StringView kRefreshWebViewParent{"RefreshCustomWebViewParent"};
// A prize draw was answered with a prize; the object holds "lottery" (its
// id) and "prize" (the prize's id, "-1" for none).
inline constexpr QLatin1StringView kLotteryDrawn{"LotteryDrawn"};
// A prize draw went out or was answered (WritesInFlight's object: the
// lottery's id).
inline constexpr QLatin1StringView kLotteryDrawing{"LotteryDrawing"};
// A message composer's send went out or was answered (WritesInFlight's
// object: the composer's send key).
inline constexpr QLatin1StringView kMessageSendInFlight{"MessageSendInFlight"};
// A message was deleted; the object is its id.
inline constexpr QLatin1StringView kMessageDeleted{"MessageDeleted"};
// An invitation was saved to the calendar; the object is its file's path.
inline constexpr QLatin1StringView kSaveCalendarEvent{"SaveCalendarEventSuccess"};

} // namespace kerav::MessageNotices
