/*
 * Holds the screen measures and the system class that layout code reads, and derives them from a
 * version text and a phone size. The version and the size are picked first, with a fallback for
 * each, and then one rule fills the globals. The font scale is no part of that rule; here only the
 * reset sets it.
 */
#include "core/Globals.h"

#include "platform/AppConfig.h"
#include "platform/DeviceInfo.h"
#include "platform/ResetRegistry.h"

#include <QVersionNumber>

namespace kerav {

int iOSPlatform = 6;
double kScreenWidth = 0;
double kScreenHeight = 0;
double kStatusBarHeight = 0;
double NAV_BAR_HEIGHT = 44;
QString NAV_BG_IMAGE = QStringLiteral("nav_ios6");
double g_fFontScale = 1.0;

namespace {
constexpr double kDefaultPhoneWidth = 320;
constexpr double kDefaultPhoneHeight = 568;
constexpr double kOldStatusBarHeight = 20;
} // namespace

double TextH(double size)
{
    return size * g_fFontScale;
}

int platformClassForVersion(const QString &systemVersion)
{
    // Compared as numbers, so "10.3" ranks above 9 and gives class 9, and "8.4.1" gives 8; text
    // without a leading number is a null version and falls through to 6.
    const QVersionNumber version = QVersionNumber::fromString(systemVersion).normalized();
    for (int major : {9, 8, 7}) {
        if (QVersionNumber::compare(version, QVersionNumber(major)) >= 0)
            return major;
    }
    return 6;
}

QString currentSystemVersion()
{
    const QString version = DeviceInfo::systemVersion();
    // Without this, a system with no version number would land in class 6 and get the old
    // measures.
    if (QVersionNumber::fromString(version).isNull())
        return QStringLiteral("9.0");
    return version;
}

QSizeF phoneWindowSize()
{
    const QString text = AppConfig::string(QStringLiteral("ui/phone_size")).trimmed().toLower();
    if (text == QLatin1String("375x667"))
        return QSizeF(375, 667);
    return QSizeF(kDefaultPhoneWidth, kDefaultPhoneHeight);
}

void initGlobalValue(const QString &systemVersion, const QSizeF &phoneSize)
{
    iOSPlatform = platformClassForVersion(systemVersion);
    if (iOSPlatform >= 7) {
        kScreenWidth = phoneSize.width();
        kScreenHeight = phoneSize.height();
        kStatusBarHeight = 20;
        // The 20 points of the status bar plus 44 for the navigation bar.
        NAV_BAR_HEIGHT = 64;
        NAV_BG_IMAGE = QStringLiteral("nav");
    } else {
        // The old systems measured the screen without the status bar.
        kScreenWidth = phoneSize.width();
        kScreenHeight = phoneSize.height() - kOldStatusBarHeight;
        kStatusBarHeight = 0;
        NAV_BAR_HEIGHT = 44;
        NAV_BG_IMAGE = QStringLiteral("nav_ios6");
    }
}

void initGlobalValue()
{
    initGlobalValue(currentSystemVersion(), phoneWindowSize());
}

// Must repeat the start values given where the globals are defined.
void resetGlobalValue()
{
    iOSPlatform = 6;
    kScreenWidth = 0;
    kScreenHeight = 0;
    kStatusBarHeight = 0;
    NAV_BAR_HEIGHT = 44;
    NAV_BG_IMAGE = QStringLiteral("nav_ios6");
    g_fFontScale = 1.0;
}

namespace {
const ResetRegistry::Entry g_resetGlobals("screen globals", &resetGlobalValue);
} // namespace

} // namespace kerav
