/*
 * Decides where still cameras come from: an installed factory if there is one, else QtStillCamera.
 */
#include "platform/camera/StillCamera.h"

#include "platform/ResetRegistry.h"
#include "platform/camera/QtStillCamera.h"
#include "platform/media/MediaBackend.h"
#include "platform/media/MediaModule.h"

namespace kerav {

namespace {

StillCamera::Factory &stillCameraFactory()
{
    // Built on first use, so it exists whichever file's statics are initialised first.
    static StillCamera::Factory value;
    return value;
}

void resetFactory()
{
    stillCameraFactory() = {};
}

const ResetRegistry::Entry g_resetCamera("StillCamera factory", &resetFactory);

} // namespace

bool StillCamera::isAvailable()
{
    // With a factory the check makes a real camera and drops it, so the factory runs on each call.
    if (stillCameraFactory())
        return stillCameraFactory()() != nullptr;
    MediaBackend *media = MediaModule::backend();
    return media && media->hasCamera();
}

std::unique_ptr<StillCamera> StillCamera::create()
{
    if (stillCameraFactory())
        return stillCameraFactory()();
    return QtStillCamera::create();
}

void StillCamera::setFactory(Factory value)
{
    stillCameraFactory() = std::move(value);
}

} // namespace kerav
