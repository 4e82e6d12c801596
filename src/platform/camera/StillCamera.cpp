#include "platform/camera/StillCamera.h"

#include "platform/ResetRegistry.h"
#include "platform/camera/QtStillCamera.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace kerav {

namespace {

StillCamera::Factory &factory()
{
    static StillCamera::Factory value;
    return value;
}

void resetFactory()
{
    factory() = {};
}

const ResetRegistry::Entry g_resetCamera("StillCamera factory", &resetFactory);

} // namespace

bool StillCamera::isAvailable()
{
    if (factory())
        return factory()() != nullptr;
    return !QMediaDevices::videoInputs().isEmpty();
}

std::unique_ptr<StillCamera> StillCamera::create()
{
    if (factory())
        return factory()();
    const auto inputs = QMediaDevices::videoInputs();
    if (inputs.isEmpty())
        return nullptr;
    return std::make_unique<QtStillCamera>(QMediaDevices::defaultVideoInput());
}

void StillCamera::setFactory(Factory value)
{
    factory() = std::move(value);
}

} // namespace kerav
