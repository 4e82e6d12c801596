#pragma once

namespace kerav {

// The home screen under its identifier in the "HomeModule" layout, and the
// stand-ins for its tab roots (from the routes' placeholder table) until
// their features register them.
class HomeModule
{
public:
    HomeModule() = delete;

    static void registerScreens();
};

} // namespace kerav
