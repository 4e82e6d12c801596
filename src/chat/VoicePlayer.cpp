/*
 * Makes voice players through a replaceable factory shared by the whole program; while none is
 * set, or after a reset, create falls back to a MediaVoicePlayer.
 */
#include "chat/VoicePlayer.h"

#include "chat/MediaVoicePlayer.h"
#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

VoicePlayer::Factory g_factory;

const ResetRegistry::Entry reset("VoicePlayer", [] { g_factory = nullptr; });

} // namespace

std::unique_ptr<VoicePlayer> VoicePlayer::create()
{
    if (g_factory)
        return g_factory();
    return std::make_unique<MediaVoicePlayer>();
}

void VoicePlayer::setFactory(Factory factory)
{
    g_factory = std::move(factory);
}

} // namespace kerav
