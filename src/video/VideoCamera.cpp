/*
 * Decides which camera the program gets and what permissions it sees. Both come from one shared
 * settings value: an installed factory makes the camera, otherwise the machine's own is used. The
 * reset entry puts that value back to its defaults.
 */
#include "video/VideoCamera.h"

#include "platform/ResetRegistry.h"
#include "video/QtVideoCamera.h"

namespace kerav {

namespace {

struct Settings
{
    VideoCamera::Factory factory;
    VideoCamera::Permission camera = VideoCamera::Authorized;
    VideoCamera::Permission microphone = VideoCamera::Authorized;
};

// Built on first use, so it is ready even if another static object asks for it during start-up.
Settings &settings()
{
    static Settings value;
    return value;
}

void reset()
{
    // A fresh value drops the factory and sets both permissions back to authorized.
    settings() = {};
}

const ResetRegistry::Entry g_reset("VideoCamera factory and permissions", &reset);

} // namespace

std::unique_ptr<VideoCamera> VideoCamera::create()
{
    if (settings().factory)
        return settings().factory();
    return QtVideoCamera::create();
}

void VideoCamera::setFactory(Factory factory)
{
    settings().factory = std::move(factory);
}

VideoCamera::Permission VideoCamera::cameraPermission()
{
    return settings().camera;
}

VideoCamera::Permission VideoCamera::microphonePermission()
{
    return settings().microphone;
}

void VideoCamera::setPermissions(Permission camera, Permission microphone)
{
    settings().camera = camera;
    settings().microphone = microphone;
}

} // namespace kerav
