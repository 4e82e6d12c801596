#include "platform/camera/StillCamera.h"

#include "platform/ResetRegistry.h"
#include "platform/camera/QtStillCamera.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace kerav {

namespace {

StillCamera::Factory &stillCameraFactory()
{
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
    if (stillCameraFactory())
        return stillCameraFactory()() != nullptr;
    return !QMediaDevices::videoInputs().isEmpty();
}

std::unique_ptr<StillCamera> StillCamera::create()
{
    if (stillCameraFactory())
        return stillCameraFactory()();
    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return nullptr;
    return std::make_unique<QtStillCamera>(QMediaDevices::defaultVideoInput());
}

void StillCamera::setFactory(Factory value)
{
    stillCameraFactory() = std::move(value);
}

} // namespace kerav
