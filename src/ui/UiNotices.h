#pragma once

#include <QLatin1StringView>

// Notices of the shared widgets, and those one feature posts to another
// that does not link it: they live here, below both.
namespace kerav::UiNotices {

// A GrowingTextView was pasted into; the object is the view.
inline constexpr QLatin1StringView kPaste{"CustomPasteNotify"};
// A message composer went back: the home screen closes its publish panel.
inline constexpr QLatin1StringView kRemovePublicView{"RemovePublicView"};
// A share or question was published: the share lists load again.
inline constexpr QLatin1StringView kRefreshShareList{"RefreshShareList"};
// A share changed elsewhere (a vote, a sign-up): its detail loads again.
inline constexpr QLatin1StringView kRefreshShareDetail{"RefreshShareDetailNotification"};
// An answer was published, whatever became of its editor; the object is a
// map: "question", the question's id, and "answer", the answer's record.
inline constexpr QLatin1StringView kAnswerPublished{"AnswerPublished"};
// The account's points moved (a bet, the day's sign-in, a tip): the points
// screens read the total again.
inline constexpr QLatin1StringView kPointsMoved{"PointsMovedNotification"};

} // namespace kerav::UiNotices
