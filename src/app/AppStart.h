#pragma once

#include "app/AppEntry.h"
#include "platform/ui/PhoneWindow.h"

#include <memory>

namespace kerav {

// Starts the app once the settings are read: the application object's launch
// (AppDelegate::didFinishLaunchingWithOptions, the one list of start-up
// steps), which shows the window with the first-start screen filling the
// start window when one is given, taking what the start window has read
// and drawn (its readings) instead of reading and drawing it again. The app
// module's entry and the tests that walk the app both start here. Answers the
// window, the caller's to delete.
std::unique_ptr<PhoneWindow> startApp(QWidget *startWindow = nullptr,
                                      const StartReadings *readings = nullptr);

} // namespace kerav
