/*
 * Hands ScreenRegistry a factory lambda under a module name and a screen name; each call makes a
 * new controller.
 */
#include "album/AlbumModule.h"

#include "album/PhotoAlbumViewController.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

void AlbumModule::registerScreens()
{
    const QString module = QStringLiteral("AlbumModule");
    ScreenRegistry::add(module, QStringLiteral("PhotoAlbumViewController"),
                        [] { return new PhotoAlbumViewController; });
}

} // namespace kerav
