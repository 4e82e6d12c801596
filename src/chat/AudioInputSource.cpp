#include "chat/AudioInputSource.h"

#include "chat/MicrophoneSource.h"
#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

AudioInputSource::Factory g_factory;

const ResetRegistry::Entry reset("AudioInputSource", [] { g_factory = nullptr; });

} // namespace

std::unique_ptr<AudioInputSource> AudioInputSource::create()
{
    if (g_factory)
        return g_factory();
    return std::make_unique<MicrophoneSource>();
}

void AudioInputSource::setFactory(Factory factory)
{
    g_factory = std::move(factory);
}

} // namespace kerav
