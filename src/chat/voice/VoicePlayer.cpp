/*
 * Decides what create() hands out: the product of the installed factory, or a MediaVoicePlayer
 * when there is none. The reset entry's function empties the factory, so the default returns.
 */
#include "chat/voice/VoicePlayer.h"

#include "chat/voice/MediaVoicePlayer.h"
#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

VoicePlayer::Factory g_voicePlayerFactory;

const ResetRegistry::Entry voicePlayerReset("VoicePlayer", [] { g_voicePlayerFactory = nullptr; });

} // namespace

std::unique_ptr<VoicePlayer> VoicePlayer::create()
{
    if (g_voicePlayerFactory)
        return g_voicePlayerFactory();
    return std::make_unique<MediaVoicePlayer>();
}

void VoicePlayer::setFactory(Factory factory)
{
    g_voicePlayerFactory = std::move(factory);
}

} // namespace kerav
