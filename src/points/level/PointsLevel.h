#pragma once

#include "core/model/IntegralInfoVo.h"
#include "core/model/MenuVo.h"

#include <QList>

#include <memory>

namespace kerav {

// Where a points value stands on the ladder, as the level screen shows it.
class PointsLevel
{
public:
    explicit PointsLevel(double points);

    double points() const { return m_points; }
    const IntegralInfoVo &current() const { return *m_current; }
    // The level above; none on the top level.
    const IntegralInfoVo *next() const { return m_next.get(); }
    bool isTop() const { return !m_next; }
    // The way through the current level, 0 to below 1; 0 on the top level
    // and for points below 0.
    double progress() const { return m_progress; }

    // "<points> 积分".
    QString pointsText() const;

    // The ten rows of the ladder from the ladder's own table: name, icon
    // and the lower bound with thousands separators ("2,000").
    static QList<std::shared_ptr<MenuVo>> ladderRows();
    // The two rows of the points menu; the first carries the points.
    static QList<std::shared_ptr<MenuVo>> menuRows(double points);

private:
    double m_points;
    std::shared_ptr<IntegralInfoVo> m_current;
    std::shared_ptr<IntegralInfoVo> m_next;
    double m_progress = 0;
};

} // namespace kerav
