#include "core/skin/SkinManage.h"

#include "core/Log.h"
#include "core/skin/SkinChoice.h"
#include "core/skin/SkinConfigTable.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ImageRegistry.h"
#include "platform/ui/TableView.h"

#include <QHash>

#include <optional>

namespace kerav {

namespace {

int g_currentSkin = SkinManage::kDaySkin;

// Alerts and the tables' own texts take their colours from the current skin.
[[maybe_unused]] const bool g_alertColors = [] {
    AlertView::setColorResolver([](const QString &key) { return SkinManage::colorNamed(key); });
    TableView::setColorResolver([](const QString &key) { return SkinManage::colorNamed(key); });
    return true;
}();
const QString kDefaultRoot = QStringLiteral(":/skin");
QString g_root = kDefaultRoot;
// Each skin's table is read on its first lookup and kept, and so is each
// colour read from it (views ask for theirs at every paint).
std::optional<SkinConfigTable> g_tables[2];
QHash<QString, QColor> g_colours[2];

const SkinConfigTable &table(int skin)
{
    std::optional<SkinConfigTable> &slot = g_tables[skin == SkinManage::kNightSkin ? 1 : 0];
    if (!slot) {
        const QString path = SkinChoice::tablePath(g_root, skin == SkinManage::kNightSkin);
        slot = SkinConfigTable::load(path);
        if (slot->isEmpty())
            qCWarning(lcCore) << "skin table missing or empty:" << path;
    }
    return *slot;
}

} // namespace

void SkinManage::initSkinSetting()
{
    setCurrentSkin(SkinChoice::stored());
}

int SkinManage::getCurrentSkin()
{
    return g_currentSkin;
}

void SkinManage::setCurrentSkin(int skin)
{
    const int before = g_currentSkin;
    g_currentSkin = (skin == kNightSkin) ? kNightSkin : kDaySkin;
    if (g_currentSkin != before)
        TableView::skinChanged();
    // A write syncs the settings file to disk; the launch stores what it has
    // just read (0 when nothing is stored) and needs none.
    if (SkinChoice::stored() != skin)
        SkinChoice::store(skin);
}

QColor SkinManage::colorNamed(const QString &key)
{
    QHash<QString, QColor> &kept = g_colours[g_currentSkin == kNightSkin ? 1 : 0];
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    const QColor colour = SkinConfigTable::colorFromText(table(g_currentSkin).localizedString(key));
    kept.insert(key, colour);
    return colour;
}

QPixmap SkinManage::imageNamed(const QString &name)
{
    return ImageRegistry::image(name, g_currentSkin == kNightSkin,
                                [](const QString &key) { return colorNamed(key); });
}

QColor SkinManage::skinColor()
{
    // The skins' own theme colours, answered without a table.
    const QColor kDayTheme(239, 111, 88);
    const QColor kNightTheme(27, 32, 43); // the night theme colour
    return g_currentSkin == kNightSkin ? kNightTheme : kDayTheme;
}

QColor SkinManage::accentColor()
{
    const QColor kAccent(239, 111, 88); // the day theme colour, in both skins
    return kAccent;
}

QColor SkinManage::dayColorOr(const QColor &day, const QString &nightKey)
{
    if (g_currentSkin != kNightSkin)
        return day;
    const QColor night = colorNamed(nightKey);
    return night.isValid() ? night : day;
}

void SkinManage::setBundleRoot(const QString &root)
{
    g_root = root;
    g_tables[0].reset();
    g_tables[1].reset();
    g_colours[0].clear();
    g_colours[1].clear();
    ImageRegistry::clearCache();
}

void SkinManage::keepTable(bool night, const SkinConfigTable &table)
{
    if (g_root != kDefaultRoot || table.isEmpty())
        return;
    g_tables[night ? 1 : 0] = table;
    g_colours[night ? 1 : 0].clear();
}

QString SkinManage::bundleRoot()
{
    return g_root;
}

} // namespace kerav
