#pragma once

namespace kerav {

// The meeting-room booking screens, made by their identifiers in the
// "MeetingBooking" module.
class MeetingModule
{
public:
    MeetingModule() = delete;

    static void registerScreens();
};

} // namespace kerav
