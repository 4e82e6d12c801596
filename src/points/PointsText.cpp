#include "points/PointsText.h"

#include <cmath>

namespace kerav::PointsText {

QString number(double points)
{
    if (!std::isfinite(points))
        return QStringLiteral("0");
    if (std::fabs(points) < 1e6)
        return QString::asprintf("%g", points);
    // Whole digits at any size: a 64-bit rounding turns 1e19 negative.
    return QString::number(std::round(points), 'f', 0);
}

} // namespace kerav::PointsText
