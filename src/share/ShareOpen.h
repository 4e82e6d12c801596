#pragma once

#include <QString>

namespace kerav {

class ViewController;

// What a share's row or header leads to, opened over a screen: the screens
// call these when their views ask, the views never do.
namespace ShareOpen {

// Pushes the user's profile over the screen; false when nothing was pushed
// (no navigation container, no profile screen).
bool profile(ViewController *over, const QString &userId);

} // namespace ShareOpen

} // namespace kerav
