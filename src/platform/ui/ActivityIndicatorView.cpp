/*
 * Draws a wheel of twelve spokes that a timer turns by one spoke every 80 ms, a full turn in 960
 * ms. Starting and stopping work on the timer, whose active state is also what isAnimating()
 * answers; the paint reads only the current step.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include "platform/ui/FixedColors.h"
#include "platform/ui/PlatformColors.h"

#include <QPainter>
#include <QtMath>

namespace kerav {

ActivityIndicatorView::ActivityIndicatorView(Style style, QWidget *parent)
    : QWidget(parent), m_color(style == Gray ? PlatformColors::kGrayWheel : FixedColors::kOnFill),
      m_side(style == WhiteLarge ? 37 : 20)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    resize(m_side, m_side);
    m_timer.setInterval(80);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ActivityIndicatorView::startAnimating()
{
    // Each wait starts the wheel at its first step.
    if (!m_timer.isActive()) {
        m_step = 0;
        m_timer.start();
        update();
    }
    if (m_hidesWhenStopped)
        show();
}

void ActivityIndicatorView::stopAnimating()
{
    m_timer.stop();
    if (m_hidesWhenStopped)
        hide();
}

QSize ActivityIndicatorView::sizeHint() const
{
    return QSize(m_side, m_side);
}

void ActivityIndicatorView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = qMin(width(), height());
    p.translate(width() / 2.0, height() / 2.0);
    const double outer = side / 2;
    const double inner = outer * 0.45;
    // The width follows the size but not below 2: a side of 20 gives 1.8 and so 2, a side of 37
    // about 3.4.
    QPen pen(m_color, qMax(2.0, side / 11), Qt::SolidLine, Qt::RoundCap);
    for (int i = 0; i < 12; ++i) {
        QColor c = m_color;
        // At step 3, spoke 2 gives (2 - 3 + 12) % 12 = 11 and is opaque, spoke 3 gives 0 and has
        // alpha 0.25. The bright spoke so moves clockwise.
        c.setAlphaF(0.25 + 0.75 * ((i - m_step + 12) % 12) / 11.0);
        pen.setColor(c);
        p.setPen(pen);
        const double a = qDegreesToRadians(i * 30.0);
        // The outer end is drawn in by half the pen, which the round cap fills again.
        p.drawLine(QPointF(inner * qSin(a), -inner * qCos(a)),
                   QPointF((outer - pen.widthF() / 2) * qSin(a), -(outer - pen.widthF() / 2) * qCos(a)));
    }
}

} // namespace kerav
