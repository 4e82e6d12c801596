#pragma once

namespace kerav {

// The job screens, made by their identifiers in the "JobModule" module.
class BrandModule
{
public:
    BrandModule() = delete;

    static void registerScreens();
};

} // namespace kerav
