#pragma once

#include "platform/ui/NavigationController.h"
#include "ui/screens/CommonNavigationController.h"

namespace kerav::screens {

// The top screen of a sample's navigation container, or nullptr when the
// root is no container or its top is another screen.
template <class Screen> Screen *topOf(ViewController *root)
{
    auto *navigation = qobject_cast<NavigationController *>(root);
    return dynamic_cast<Screen *>(navigation ? navigation->topViewController() : nullptr);
}

// A new Screen as the root of a navigation container, after start().
template <class Screen, class Start> ViewController *inNavigation(Start start)
{
    start();
    return new CommonNavigationController(new Screen);
}

} // namespace kerav::screens
