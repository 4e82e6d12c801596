#pragma once

#include <QLatin1StringView>

namespace kerav::MeetingNotices {

// A booking's request has its answer (whatever became of the screen that
// sent it); MeetingBookDetailModel::endedReservationOf reads its object.
inline constexpr QLatin1StringView kReservationEnded{"MeetingReservationEnded"};

} // namespace kerav::MeetingNotices
