#include "points/PointsText.h"

#include <cmath>

namespace kerav::PointsText {

QString number(double points)
{
    if (!std::isfinite(points))
        return QStringLiteral("0");
    if (std::fabs(points) < 1e6)
        return QString::asprintf("%g", points);
    // Beyond what points can be, the bound and a "+": a line of 300 digits
    // says nothing more.
    if (std::fabs(points) >= kShownBound)
        return QStringLiteral("%1%2+")
            .arg(points < 0 ? QStringLiteral("-") : QString())
            .arg(kShownBound, 0, 'f', 0);
    // Whole digits: a 64-bit rounding turns 1e19 negative.
    return QString::number(std::round(points), 'f', 0);
}

} // namespace kerav::PointsText
