#pragma once

#include <QColor>
#include <QString>

namespace kerav {

// How points read on screen.
namespace PointsText {

// At most six significant digits without trailing zeros (12.5, 1500.5, 32);
// from a million on, the whole number (1234567), never an exponent.
QString number(double points);
// The theme red of amounts, rewards and the progress bar.
inline QColor themeRed()
{
    return QColor(239, 111, 88);
}

} // namespace PointsText

} // namespace kerav
