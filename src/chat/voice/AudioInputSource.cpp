/*
 * Decides what create() hands out: the product of the installed factory, or a MicrophoneSource
 * when there is none. The reset entry's function empties the factory, which brings the microphone
 * back.
 */
#include "chat/voice/AudioInputSource.h"

#include "chat/voice/MicrophoneSource.h"
#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

AudioInputSource::Factory g_audioInputFactory;

const ResetRegistry::Entry audioInputSourceReset("AudioInputSource", [] { g_audioInputFactory = nullptr; });

} // namespace

std::unique_ptr<AudioInputSource> AudioInputSource::create()
{
    if (g_audioInputFactory)
        return g_audioInputFactory();
    return std::make_unique<MicrophoneSource>();
}

void AudioInputSource::setFactory(Factory factory)
{
    g_audioInputFactory = std::move(factory);
}

} // namespace kerav
