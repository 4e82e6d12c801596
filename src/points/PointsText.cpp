#include "points/PointsText.h"

#include <cmath>

namespace kerav::PointsText {

QString number(double points)
{
    if (!std::isfinite(points))
        return QStringLiteral("0");
    if (std::fabs(points) < 1e6)
        return QString::asprintf("%g", points);
    return QString::number(std::llround(points));
}

} // namespace kerav::PointsText
