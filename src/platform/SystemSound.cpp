/*
 * Plays a sound by resource path through the media module, unless the stored switch is off or a
 * recorder takes its place.
 */
#include "platform/SystemSound.h"

#include "platform/ResetRegistry.h"
#include "platform/UserDefaults.h"
#include "platform/media/MediaModule.h"

namespace kerav {

namespace {

SystemSound::Recorder &recorder()
{
    static SystemSound::Recorder instance;
    return instance;
}

const ResetRegistry::Entry systemSoundReset("SystemSound", [] { recorder() = {}; });

const QString kEnabledKey = QStringLiteral("BuiltInSoundEnabled");

} // namespace

bool SystemSound::isEnabled()
{
    // A missing key reads as false, so its presence is asked first: never set gives true, a stored
    // false gives false.
    return !UserDefaults::hasKey(kEnabledKey) || UserDefaults::boolForKey(kEnabledKey);
}

void SystemSound::setEnabled(bool enabled)
{
    UserDefaults::setBool(enabled, kEnabledKey);
}

void SystemSound::play(const QString &resource)
{
    if (!isEnabled())
        return;
    // Asked after the switch, so a recorder hears only what would have played.
    if (recorder()) {
        recorder()(resource);
        return;
    }
    MediaModule::playSound(resource);
}

void SystemSound::setRecorder(Recorder r)
{
    recorder() = std::move(r);
}

} // namespace kerav
