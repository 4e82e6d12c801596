#pragma once

#include "core/skin/SkinConfigTable.h"

#include <QHash>
#include <QPixmap>
#include <QVariant>

class QWidget;

namespace kerav {

// What the executable has read and drawn for the start window, handed to the
// app so that it does not read or draw it again.
struct StartReadings
{
    // The settings' defaults (AppConfig).
    QHash<QString, QVariant> configDefaults;
    // The table of the stored skin, read from the skins' own folder (":/skin").
    bool nightSkin = false;
    SkinConfigTable skinTable;
    // The first-start screen's logo ("first_start_logo"), as the start window
    // drew it.
    QPixmap logo;
};

// The app module ("kerav_app", a shared object beside the other modules)
// holds everything but the start window. The executable loads it while the
// start window paints its first frame and, once that frame is painted, calls
// its one entry, which starts the app (startApp) with the settings of the
// command line and the start window's readings; the app's window fills the
// start window. Answers the app's window, the caller's to delete.
inline constexpr char kAppModule[] = "kerav_app";
inline constexpr char kAppEntry[] = "kerav_start_app";
using AppEntry = QWidget *(QWidget *startWindow, const StartReadings *readings);

} // namespace kerav
