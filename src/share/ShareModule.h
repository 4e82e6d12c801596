#pragma once

namespace kerav {

// The screens of the "ShareModule" layout, made by their identifiers.
class ShareModule
{
public:
    ShareModule() = delete;

    static void registerScreens();
};

} // namespace kerav
