/*
 * Places a points value on the ladder and builds the rows listed by the points screens. The
 * constructor does the lookups and works out the progress, so the accessors just return stored
 * results. The two row builders are static and use no instance state.
 */
#include "points/level/PointsLevel.h"

#include "core/IntegralLadder.h"
#include "points/PointsText.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kerav {

namespace {
// What is no number stands on the ladder as no points.
double finiteOrZero(double points)
{
    return std::isfinite(points) ? points : 0.0;
}
} // namespace

// m_current is looked up with m_points, so m_points must stay declared before it.
PointsLevel::PointsLevel(double points)
    : m_points(finiteOrZero(points)), m_current(IntegralLadder::getIntegralInfo(m_points))
{
    if (m_current->bTopLevel)
        return;
    // Finds the level above by its lower edge, which relies on a level not including its own
    // maximum.
    m_next = IntegralLadder::getIntegralInfo(m_current->fMaxIntegral);
    const double span = m_current->fMaxIntegral - m_current->fMinIntegral;
    // Single precision as the bar takes it; points below 0 show an empty bar.
    const float fraction = float((m_points - m_current->fMinIntegral) / span);
    // With bounds of 1000 and 3000, 1500 points give 500 / 2000 = 0.25. A span of 0 gives no
    // finite fraction and so 0.
    m_progress = std::isfinite(fraction) ? std::clamp(double(fraction), 0.0, 1.0) : 0.0;
}

QString PointsLevel::pointsText() const
{
    return PointsText::number(m_points) + QStringLiteral(" 积分");
}

QList<std::shared_ptr<MenuVo>> PointsLevel::ladderRows()
{
    const QLocale english(QLocale::English);
    QList<std::shared_ptr<MenuVo>> rows;
    for (int level = 1; level <= IntegralLadder::kLevelCount; ++level) {
        const auto info = IntegralLadder::levelAt(level);
        auto row = std::make_shared<MenuVo>();
        row->strName = info->strLevelName;
        row->strImageName = info->strLevelImage;
        row->strRemark = english.toString(qint64(info->fMinIntegral));
        rows.append(row);
    }
    return rows;
}

QList<std::shared_ptr<MenuVo>> PointsLevel::menuRows(double points)
{
    auto current = std::make_shared<MenuVo>();
    // IntegrationViewController and IntegrationViewCell compare against this id, so change them
    // together.
    current->strID = QStringLiteral("currentIntegration");
    current->strName = QStringLiteral("当前积分");
    current->strRemark = PointsText::number(points);
    auto detail = std::make_shared<MenuVo>();
    detail->strID = QStringLiteral("integrationDetail");
    detail->strName = QStringLiteral("积分明细");
    return {current, detail};
}

} // namespace kerav
