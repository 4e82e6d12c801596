#pragma once

namespace kerav {

// The activities' screens, made by their identifiers.
class ActivityModule
{
public:
    ActivityModule() = delete;

    static void registerScreens();
};

} // namespace kerav
