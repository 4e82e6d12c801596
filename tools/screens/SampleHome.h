#pragma once

namespace kerav {
class ViewController;
}

namespace kerav::screens {

// The home screen with its tabs, on the sample server, as the app shows it
// after a login (the share home is its first tab).
ViewController *sampleHome();

} // namespace kerav::screens
