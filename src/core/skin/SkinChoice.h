#pragma once

#include <QString>

namespace kerav {

// The skin the user chose, as the user defaults keep it
// ("CurrentDayNightSkin"), and where each skin's colour table lies. The skin
// manager reads and stores the choice here; the start window, drawn before
// the app is loaded, reads it here alone.
class SkinChoice
{
public:
    SkinChoice() = delete;

    // The number stored, 0 (day) when none is.
    static int stored();
    static void store(int skin);
    // The day table of the folder, or the night one in its "skin_night/".
    static QString tablePath(const QString &root, bool night);
};

} // namespace kerav
