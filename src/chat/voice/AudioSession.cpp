/*
 * Keeps the category and the active flag as two independent values shared by the whole process;
 * setting one leaves the other alone, and the reset entry's function returns them to playback and
 * inactive.
 */
#include "chat/voice/AudioSession.h"

#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

AudioSession::Category g_category = AudioSession::Playback;
bool g_active = false;

const ResetRegistry::Entry audioSessionReset("AudioSession", [] {
    g_category = AudioSession::Playback;
    g_active = false;
});

} // namespace

AudioSession::Category AudioSession::category()
{
    return g_category;
}

void AudioSession::setCategory(Category category)
{
    g_category = category;
}

bool AudioSession::isActive()
{
    return g_active;
}

void AudioSession::setActive(bool active)
{
    g_active = active;
}

} // namespace kerav
