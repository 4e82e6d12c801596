/*
 * Chooses where scan frames come from: an installed factory answers both create() and hasCamera(),
 * and without one the media module's camera does. The factory is one process-wide value, emptied
 * by its reset entry.
 */
#include "platform/scan/FrameSource.h"

#include "platform/ResetRegistry.h"
#include "platform/media/MediaModule.h"
#include "platform/scan/CameraFrameSource.h"

namespace kerav {

namespace {

FrameSource::Factory &frameSourceFactory()
{
    static FrameSource::Factory instance;
    return instance;
}

const ResetRegistry::Entry frameSourceReset("FrameSource", [] { frameSourceFactory() = {}; });

} // namespace

std::unique_ptr<FrameSource> FrameSource::create()
{
    if (frameSourceFactory())
        return frameSourceFactory()();
    return CameraFrameSource::create();
}

bool FrameSource::hasCamera()
{
    // Asking builds a source and drops it again, so the factory runs here too.
    if (frameSourceFactory())
        return frameSourceFactory()() != nullptr;
    MediaBackend *media = MediaModule::backend();
    return media && media->hasCamera();
}

void FrameSource::setFactory(Factory f)
{
    frameSourceFactory() = std::move(f);
}

} // namespace kerav
