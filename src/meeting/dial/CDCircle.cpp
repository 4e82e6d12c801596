#include "meeting/dial/CDCircle.h"

#include "core/skin/SkinManage.h"
#include "meeting/dial/CDCircleGeometry.h"
#include "meeting/dial/MeetingDialWheelModel.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtMath>

#include <cmath>

namespace kerav {

namespace {

constexpr double kArcRadius = 121.5;
constexpr double kArcWidth = 11;
// The drawn ring keeps clear of the frame, which spans the whole window.
constexpr double kRimInset = 8;

double degrees(double radians)
{
    return radians * 180 / M_PI;
}

} // namespace

CDCircle::CDCircle(MeetingDialWheelModel *model, double ringWidth, QWidget *parent)
    : QWidget(parent), m_model(model), m_ringWidth(ringWidth), m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("MeetingWheel"));
    setFixedSize(320, 320);
    setAttribute(Qt::WA_TranslucentBackground);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setShown(value.toDouble()); });
    // The wheel follows its model at once, except while a finger holds it
    // or a release settles it.
    connect(model, &MeetingDialWheelModel::changed, this, [this] {
        if (m_animation->state() != QAbstractAnimation::Running && !m_tracking && !m_settling && m_model)
            m_shown = m_model->wheelAngle();
        update();
    });
    m_shown = model->wheelAngle();
}

void CDCircle::showModelAngle()
{
    m_animation->stop();
    setShown(m_model ? m_model->wheelAngle() : 0);
}

void CDCircle::animateToModel(int ms)
{
    if (!m_model)
        return;
    m_animation->stop();
    // The short way round.
    const double target = m_shown + CDCircleGeometry::normalised(m_model->wheelAngle() - m_shown);
    m_animation->setStartValue(m_shown);
    m_animation->setEndValue(target);
    m_animation->setDuration(qMax(1, ms));
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    m_animation->start();
}

void CDCircle::setShown(double angle)
{
    m_shown = angle;
    update();
}

bool CDCircle::insideHole(const QPointF &point) const
{
    const QPointF c = rect().center() + QPointF(0.5, 0.5);
    return QLineF(c, point).length() < width() / 2.0 - kRimInset - m_ringWidth;
}

void CDCircle::mousePressEvent(QMouseEvent *event)
{
    // One finger on the ring turns the wheel; the hole does not.
    m_tracking = event->button() == Qt::LeftButton && !insideHole(event->position());
    m_moves = 0;
    m_last = event->position();
    if (m_tracking)
        showModelAngle();
    event->accept();
}

void CDCircle::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_tracking || !m_model)
        return;
    const QPointF c(width() / 2.0, height() / 2.0);
    const QPointF now = event->position();
    const double step =
        std::atan2(now.y() - c.y(), now.x() - c.x()) - std::atan2(m_last.y() - c.y(), m_last.x() - c.x());
    m_last = now;
    ++m_moves;
    m_lastMove.start();
    m_angleBeforeMove = m_model->wheelAngle();
    if (insideHole(now))
        return;
    if (m_model->rotate(CDCircleGeometry::normalised(step)))
        setShown(m_model->wheelAngle());
}

void CDCircle::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    const bool moved = m_tracking && m_moves >= 2;
    m_tracking = false;
    if (!moved || !m_model)
        return;
    double swingSeconds = 0;
    m_settling = true;
    if (m_inertia) {
        const double elapsed = qMax<qint64>(1, m_lastMove.elapsed()) / 1000.0;
        const double speed = (m_model->wheelAngle() - m_angleBeforeMove) / elapsed;
        const CDCircleGeometry::Swing swing = m_model->releaseSwing(speed);
        m_model->swingBy(swing.angle);
        swingSeconds = swing.seconds;
    }
    m_model->snap();
    m_settling = false;
    animateToModel(int(swingSeconds * 1000) + 200);
}

void CDCircle::wheelEvent(QWheelEvent *event)
{
    // Over the dial the wheel is the dial's, never the page's.
    event->accept();
    if (!m_model || m_tracking)
        return;
    m_wheelRest += event->angleDelta().y();
    const int notches = m_wheelRest / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRest -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0)
        return;
    // A notch down turns to the next half hour, up to the one before; small
    // steps stop where the model refuses one.
    constexpr int kSteps = 6;
    const double step = (notches > 0 ? 1 : -1) * 2 * M_PI / CDCircleGeometry::kSegments / kSteps;
    for (int i = 0; i < qAbs(notches) * kSteps; ++i)
        if (!m_model->rotate(step))
            break;
    m_model->snap();
    animateToModel(150);
}

void CDCircle::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    if (!m_model)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    const double outer = width() / 2.0 - kRimInset;
    const double inner = outer - m_ringWidth;
    const bool night = SkinManage::getCurrentSkin() == SkinManage::kNightSkin;

    // The ring band.
    QPainterPath band;
    band.addEllipse(c, outer - 1, outer - 1);
    band.addEllipse(c, inner, inner);
    painter.fillPath(band, night ? QColor(34, 40, 52) : QColor(255, 255, 255));

    // The scale turns with the wheel: a tick per half hour, the hours named.
    const double shown = degrees(m_shown);
    const QColor tickColor = night ? QColor(110, 116, 128) : QColor(196, 184, 180);
    const QColor textColor = SkinManage::colorNamed(QStringLiteral("date_text"));
    QFont hourFont = font();
    hourFont.setPixelSize(11);
    painter.setFont(hourFont);
    for (int i = 0; i < CDCircleGeometry::kSegments; ++i) {
        const double angle = qDegreesToRadians(-90 + 15.0 * i + shown);
        const QPointF direction(std::cos(angle), std::sin(angle));
        const bool hour = i % 2 == 0;
        painter.setPen(QPen(tickColor, hour ? 1.5 : 1));
        painter.drawLine(c + direction * (outer - 4), c + direction * (outer - (hour ? 14 : 9)));
        if (hour) {
            painter.setPen(textColor);
            const QPointF at = c + direction * (inner + 14);
            painter.drawText(QRectF(at.x() - 14, at.y() - 8, 28, 16), Qt::AlignCenter,
                             QString::number(8 + i / 2));
        }
    }

    // Booked and past half hours: a short arc each, from their tick on.
    const QRectF arcRect(c.x() - kArcRadius, c.y() - kArcRadius, 2 * kArcRadius, 2 * kArcRadius);
    // The arcs' colours are the skin's: at night darker ones on the dark band.
    QPen taken(SkinManage::colorNamed(QStringLiteral("Dial_Booked_Color")), kArcWidth, Qt::SolidLine,
               Qt::RoundCap);
    painter.setPen(taken);
    for (const int i : m_model->reservedSegments()) {
        const double start = -90 + 15.0 * i + shown;
        painter.drawArc(arcRect, int(-start * 16), int(-15 * 16));
    }

    // The selection runs back from the marker over the chosen half hours.
    if (const auto arc = m_model->selectionArc(); arc && *arc > 0) {
        // The wheel shown lags the model's while it settles: by the short
        // way round, never by a whole turn.
        const double lag = degrees(CDCircleGeometry::normalised(m_shown - m_model->wheelAngle()));
        const double span = degrees(*arc) - lag;
        painter.setPen(QPen(SkinManage::colorNamed(QStringLiteral("Dial_Chosen_Color")), kArcWidth,
                            Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(arcRect, 90 * 16, int(span * 16));
    }

    // The marker stays at the top.
    QPolygonF marker;
    const double top = c.y() - outer + 1;
    marker << QPointF(c.x() - 6, top) << QPointF(c.x() + 6, top) << QPointF(c.x(), top + 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(SkinManage::accentColor());
    painter.drawPolygon(marker);
}

} // namespace kerav
