/*
 * Paints a flat translucent shade over a parent widget and keeps to the parent's size through an
 * event filter on it.
 */
#include "ui/views/DimmingLayer.h"

#include "platform/ui/FixedColors.h"

#include <QEvent>
#include <QPainter>

namespace kerav {

DimmingLayer::DimmingLayer(QWidget *parent, bool holdsTouches, int alpha)
    : QWidget(parent), m_dim(FixedColors::shade(alpha))
{
    setObjectName(QStringLiteral("DimmingLayer"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents, !holdsTouches);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
}

QRect DimmingLayer::centredOnWindow(const QSize &size) const
{
    const QWidget *top = window();
    const QPoint centre = mapFrom(top, top->rect().center());
    // QRect::center() rounds down, hence the size less one: a 100-wide window has its centre at
    // 49, and a width of 20 gives 49 - 19 / 2 = 40, with 40 points left on each side.
    return QRect(centre.x() - (size.width() - 1) / 2, centre.y() - (size.height() - 1) / 2, size.width(),
                 size.height());
}

bool DimmingLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void DimmingLayer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_dim);
}

} // namespace kerav
