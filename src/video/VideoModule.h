#pragma once

namespace kerav {

// The short-video screens, registered under the "ShareModule" layout's
// names: the recorder and the preview player.
class VideoModule
{
public:
    VideoModule() = delete;

    static void registerScreens();
};

} // namespace kerav
