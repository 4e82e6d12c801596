#pragma once

#include <QColor>

namespace kerav {

// The albums' own colours: fixed in the day skin, the skin's in the night
// skin so that the pages stay dark and readable.
namespace AlbumColors {

QColor page();
QColor tabBar();
QColor title();
QColor tabTitle();
QColor line();
QColor pressed();
// Behind a grid cell while it is pressed.
QColor pressedCell();

} // namespace AlbumColors

} // namespace kerav
