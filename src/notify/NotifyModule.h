#pragma once

namespace kerav {

// The message centre and the notification list, made by their identifiers;
// the routes' placeholders stand for the screens they open that later
// features own.
class NotifyModule
{
public:
    NotifyModule() = delete;

    static void registerScreens();
};

} // namespace kerav
