#pragma once

namespace kerav::screens {

// The sample server, the notification and settings screens by name and the
// signed-in sample user of the menus and settings samples, once for the run.
void startMenuSamples();

} // namespace kerav::screens
