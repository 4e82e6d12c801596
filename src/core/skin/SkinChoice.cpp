/*
 * Keeps the skin number as a plain integer in the user defaults, unchecked both ways, and builds a
 * table's path from text alone, without looking for the file.
 */
#include "core/skin/SkinChoice.h"

#include "platform/UserDefaults.h"

namespace kerav {

namespace {
const QString kSkinKey = QStringLiteral("CurrentDayNightSkin");
} // namespace

int SkinChoice::stored()
{
    return int(UserDefaults::integerForKey(kSkinKey));
}

void SkinChoice::store(int skin)
{
    UserDefaults::setInteger(skin, kSkinKey);
}

QString SkinChoice::tablePath(const QString &root, bool night)
{
    return night ? root + QStringLiteral("/skin_night/SkinConfig.strings")
                 : root + QStringLiteral("/SkinConfig.strings");
}

} // namespace kerav
