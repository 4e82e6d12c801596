/*
 * Draws a ring and a pie inside it, the pie's size coming from a fraction stored by
 * setLoadProgress(), where 1 is a full turn.
 */
#include "ui/views/CircleProgressView.h"

#include "platform/ui/Views.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

namespace kerav {

CircleProgressView::CircleProgressView(const QRectF &frame, QWidget *parent) : QWidget(parent)
{
    Views::setFrame(this, frame);
    setAttribute(Qt::WA_TranslucentBackground);
}

void CircleProgressView::setLoadProgress(double percent)
{
    fLoadPercent = percent;
    update();
}

void CircleProgressView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    painter.setPen(QPen(QColor(190, 190, 190), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(1, 1, w - 2, w - 2));

    // Angles as the phone counts them: clockwise on screen from 3 o'clock.
    const float start = float(-std::numbers::pi / 2);
    // The quarter taken off matches the start at twelve o'clock, so the sweep is that fraction of
    // a turn: 0.25 gives end 0, start -pi/2 and a sweep of 90 degrees. At 0 or less only the ring
    // is drawn; above 1 the sweep is cut to a full turn.
    const float end = float((fLoadPercent - 0.25) * 2 * std::numbers::pi);
    const double sweep = double(end) - double(start);
    if (sweep <= 0)
        return;
    // Smaller than the ring to leave a gap: at a width of 40 the ring's radius is 19 and the pie's
    // 17.
    const double radius = (w - 6) / 2;
    const QPointF centre(w / 2, h / 2);
    QPainterPath pie(centre);
    // Qt counts degrees counter-clockwise; negate for clockwise on screen.
    pie.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 90,
              -std::min(sweep, 2 * std::numbers::pi) * 180 / std::numbers::pi);
    pie.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(207, 207, 207));
    painter.drawPath(pie);
}

} // namespace kerav
