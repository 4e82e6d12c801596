/*
 * Covers a view with a dimmed layer and a box showing the points gained and the new total. The
 * layer is a child of the view; it starts transparent, fades in, and deletes itself when a timer
 * runs out, so callers need not keep the pointer.
 */
#include "share/PointsAnimationView.h"

#include "core/skin/SkinManage.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>

namespace kerav {

PointsAnimationView *PointsAnimationView::addAnimation(double points, double sum, QWidget *view)
{
    // Written as a negation so that NaN is turned away along with zero and negative values.
    if (!view || !(points > 0))
        return nullptr;
    return new PointsAnimationView(points, sum, view);
}

PointsAnimationView::PointsAnimationView(double points, double sum, QWidget *view)
    : QWidget(view), m_points(points), m_sum(sum)
{
    // Taken once; a later resize of the view is not followed.
    setGeometry(view->rect());
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0);
    setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", this);
    fade->setDuration(kFadeInMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setEasingCurve(QEasingCurve::InQuad);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // Counted from creation, so the 2000 ms include the 200 ms fade. If the view is destroyed
    // earlier, the timer call is dropped with this object.
    QTimer::singleShot(kShownMs, this, &QObject::deleteLater);
    show();
    raise();
}

void PointsAnimationView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 110));
    const QRectF box(rect().center().x() - 100, rect().center().y() - 60, 200, 120);
    p.setPen(Qt::NoPen);
    p.setBrush(SkinManage::colorNamed(QStringLiteral("Function_BK_Color")));
    p.drawRoundedRect(box, 10, 10);
    QFont big = font();
    big.setPixelSize(30);
    big.setBold(true);
    p.setFont(big);
    p.setPen(SkinManage::colorNamed(QStringLiteral("Theme_Color")));
    // The gain is centred between 14 and 70 of the box's 120 height, the total between 70 and 106,
    // so the two never share a band.
    p.drawText(box.adjusted(0, 14, 0, -50), Qt::AlignCenter, QStringLiteral("+%1").arg(m_points));
    QFont small = font();
    small.setPixelSize(14);
    p.setFont(small);
    p.setPen(SkinManage::colorNamed(QStringLiteral("Menu_Title_Color")));
    p.drawText(box.adjusted(0, 70, 0, -14), Qt::AlignCenter, QStringLiteral("当前积分 %1").arg(m_sum));
}

} // namespace kerav
