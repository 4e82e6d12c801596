#pragma once

namespace kerav {

// The home screen under its identifier in the "HomeModule" layout, and
// placeholders for the screens it opens that other features own (the tab
// roots, the compose screens, the own-profile settings) until they register
// their own.
class HomeModule
{
public:
    HomeModule() = delete;

    static void registerScreens();
};

} // namespace kerav
