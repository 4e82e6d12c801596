#include "platform/scan/FrameSource.h"

#include "platform/ResetRegistry.h"
#include "platform/scan/CameraFrameSource.h"

#include <QMediaDevices>

namespace kerav {

namespace {

FrameSource::Factory &factory()
{
    static FrameSource::Factory instance;
    return instance;
}

const ResetRegistry::Entry reset("FrameSource", [] { factory() = {}; });

} // namespace

std::unique_ptr<FrameSource> FrameSource::create()
{
    if (factory())
        return factory()();
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<CameraFrameSource>(device);
}

bool FrameSource::hasCamera()
{
    if (factory())
        return factory()() != nullptr;
    return !QMediaDevices::defaultVideoInput().isNull();
}

void FrameSource::setFactory(Factory f)
{
    factory() = std::move(f);
}

} // namespace kerav
