#pragma once

namespace kerav {

// The points, rankings and football screens that other features open.
class PointsModule
{
public:
    PointsModule() = delete;
    static void registerScreens();
};

} // namespace kerav
