#pragma once

#include <QSizeF>
#include <QString>

namespace kerav {

// Screen and bar measures read by layout code everywhere. They hold their
// start values until initGlobalValue() runs once at start-up.

// Class of the system: 9, 8, 7 or 6. Code asks "above 6", "at least 7", ...
extern int iOSPlatform;
// Points.
extern double kScreenWidth;
extern double kScreenHeight;
extern double kStatusBarHeight;
// Status bar and navigation bar together.
extern double NAV_BAR_HEIGHT;
extern QString NAV_BG_IMAGE;
// Scale of every scalable font size; start-up sets it from the stored size.
extern double g_fFontScale;

// A font size scaled by g_fFontScale.
double TextH(double size);

// Fills the globals from the system version and the phone window size.
void initGlobalValue();
// Fills the globals for the given system version text and phone size; the
// rule initGlobalValue() applies.
void initGlobalValue(const QString &systemVersion, const QSizeF &phoneSize);
// Back to the start values (tests).
void resetGlobalValue();

// 9, 8, 7 or 6: the first of "9.0", "8.0", "7.0" that the version is not
// below, compared as version numbers; 6 below "7.0".
int platformClassForVersion(const QString &systemVersion);
// The system version the class is read from: the operating system's own
// version ("12" on Debian 12). A system without a version number (a rolling
// release) is a current one and counts as "9.0".
QString currentSystemVersion();
// The phone window in points: "ui/phone_size" ("320x568" or "375x667");
// anything else gives 320 x 568.
QSizeF phoneWindowSize();

} // namespace kerav
