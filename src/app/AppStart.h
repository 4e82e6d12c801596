#pragma once

#include "platform/ui/PhoneWindow.h"

#include <memory>

namespace kerav {

// How the app starts, once the application object exists and the settings
// are read: the folders, the re-login hook, the database, the pictures'
// network, the keyboard, every feature's screens, the teller of writes whose
// screen has gone, then the launch, which shows the window with the
// first-start screen (in the place of the start window when one is given).
// The app module's entry and the tests that walk the app both start here.
// Answers the window, the caller's to delete, or null when the launch failed.
std::unique_ptr<PhoneWindow> startApp(QWidget *startWindow = nullptr);

} // namespace kerav
