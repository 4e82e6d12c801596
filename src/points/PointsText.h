#pragma once

#include "core/skin/SkinManage.h"

#include <QColor>
#include <QString>

namespace kerav {

// How points read on screen.
namespace PointsText {

// Where shown points stop: what reaches it shows as "1000000000000000+".
inline constexpr double kShownBound = 1e15;
// At most six significant digits without trailing zeros (12.5, 1500.5, 32);
// from a million on, the whole number (1234567), never an exponent; from
// kShownBound on, the bound and "+"; what is no number, "0".
QString number(double points);
// The theme red of amounts, rewards and the progress bar.
inline QColor themeRed()
{
    return SkinManage::accentColor();
}

} // namespace PointsText

} // namespace kerav
