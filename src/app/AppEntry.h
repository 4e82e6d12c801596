#pragma once

class QWidget;

namespace kerav {

// The app module ("kerav_app", a shared object beside the other modules)
// holds everything but the start window. The executable loads it once the
// start window has painted its first frame and calls its one entry, which
// starts the app (startApp) with the settings of the command line; the app's
// window takes the start window's place. Answers the app's window, the
// caller's to delete.
inline constexpr char kAppModule[] = "kerav_app";
inline constexpr char kAppEntry[] = "kerav_start_app";
using AppEntry = QWidget *(QWidget *startWindow);
// The start window carries the logo it drew under this property (a QPixmap):
// the first-start screen shows the same picture, which the app keeps rather
// than draw it again.
inline constexpr char kStartLogoProperty[] = "keravStartLogo";

} // namespace kerav
