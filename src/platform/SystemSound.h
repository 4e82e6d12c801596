#pragma once

#include <QString>

#include <functional>

namespace kerav {

// Short sounds from the app's resources, played as system sounds (fire and
// forget). Tests put a recorder in place of the speaker.
class SystemSound
{
public:
    using Recorder = std::function<void(const QString &resource)>;

    SystemSound() = delete;

    // A Qt resource path such as ":/sounds/qrcode_found.wav". Nothing plays
    // while the app's own sounds are switched off.
    static void play(const QString &resource);
    // The "内置音效" setting, kept in the user defaults; on until turned off.
    static bool isEnabled();
    static void setEnabled(bool enabled);
    // An empty recorder restores the speaker.
    static void setRecorder(Recorder recorder);
};

} // namespace kerav
