#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>

namespace kerav {

class SkinConfigTable;

// The day (0) and night (1) skins: colours by key from the "SkinConfig"
// table of the current skin, pictures by name through the image registry.
// Switching posts nothing; the caller posts "NOTIFY_REFRESH_SKIN".
class SkinManage
{
public:
    static constexpr int kDaySkin = 0;
    static constexpr int kNightSkin = 1;

    // Applies the skin stored under "CurrentDayNightSkin" (day when absent).
    static void initSkinSetting();
    static int getCurrentSkin();
    // Any number but 1 shows the day skin; the number itself is stored.
    static void setCurrentSkin(int skin);

    // The colour of the key in the current skin's table; an invalid QColor
    // when the key is missing or its entry is not four numbers.
    static QColor colorNamed(const QString &key);
    // The picture of the name in the current skin; a null QPixmap for an
    // empty name. Unknown names draw the registry's placeholder.
    static QPixmap imageNamed(const QString &name);
    // The theme colour, fixed per skin.
    static QColor skinColor();
    // The accent, (239, 111, 88) in both skins: primary buttons and marks,
    // which the night theme colour would sink into the page.
    static QColor accentColor();
    // The day colour by day; the key's colour (the day one when the key is
    // missing) at night: for views whose day colour is fixed.
    static QColor dayColorOr(const QColor &day, const QString &nightKey);

    // Folder that holds the day table and, in "skin_night/", the night one
    // (":/skin" by default). Tests and tools point it elsewhere; the tables
    // are read again on the next lookup.
    static void setBundleRoot(const QString &root);
    static QString bundleRoot();
    // Keeps the day or night table that was read from the default folder
    // elsewhere (the start window's), as if read here; ignored when the
    // folder was moved or the table is empty.
    static void keepTable(bool night, const SkinConfigTable &table);
};

// The colour of the key in the current skin's table (SkinManage::colorNamed).
inline QColor skin(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key));
}

} // namespace kerav
