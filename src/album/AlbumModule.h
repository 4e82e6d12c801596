#pragma once

namespace kerav {

// The album screens, made by their identifiers in the "AlbumModule" module.
// No menu of the app opens the album home; a caller pushes it.
class AlbumModule
{
public:
    AlbumModule() = delete;

    static void registerScreens();
};

} // namespace kerav
