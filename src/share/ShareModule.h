#pragma once

namespace kerav {

// The screens of the "ShareModule" layout, made by their identifiers.
class ShareModule
{
public:
    ShareModule() = delete;

    // Also installs the share rows that other features' lists show.
    static void registerScreens();
    // The share rows alone, for programs that open no share screen.
    static void installShareRows();
};

} // namespace kerav
