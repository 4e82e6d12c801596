#include "platform/scan/FrameSource.h"

#include "platform/ResetRegistry.h"
#include "platform/scan/CameraFrameSource.h"

#include <QMediaDevices>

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
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<CameraFrameSource>(device);
}

bool FrameSource::hasCamera()
{
    if (frameSourceFactory())
        return frameSourceFactory()() != nullptr;
    return !QMediaDevices::defaultVideoInput().isNull();
}

void FrameSource::setFactory(Factory f)
{
    frameSourceFactory() = std::move(f);
}

} // namespace kerav
