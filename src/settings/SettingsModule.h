#pragma once

namespace kerav {

// The discovery and personal menus and the settings screens, made by their
// identifiers; the routes' placeholders stand for the screens they open that
// later features own.
class SettingsModule
{
public:
    SettingsModule() = delete;

    static void registerScreens();
};

} // namespace kerav
