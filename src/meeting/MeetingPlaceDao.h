#pragma once

#include <memory>

namespace kerav {

class MeetingPlaceVo;

// The place last chosen in the place list, remembered in the user defaults
// ("MeetingDefaultPlace") for the user who chose it: another user of the
// device starts without it.
class MeetingPlaceDao
{
public:
    MeetingPlaceDao() = delete;

    // None when nothing is remembered for the current user.
    static std::shared_ptr<MeetingPlaceVo> getMeetingPlaceVo();
    // None forgets the place.
    static void setMeetingPlaceVo(const std::shared_ptr<MeetingPlaceVo> &place);
};

} // namespace kerav
