#pragma once

#include <QImage>

namespace kerav {

namespace ImageCategory {

// The app's visible windows on the primary screen (or on none), each at its
// place, on a transparent canvas of the screen's size at the screen's scale;
// null without a screen. Other applications are not captured.
QImage screenshot();

} // namespace ImageCategory

} // namespace kerav
