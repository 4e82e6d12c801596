/*
 * Scrolls a content widget by moving it to the negative of m_offset inside the view. Drags run
 * through beginDrag, dragTo and endDrag and then settle with an animation; the wheel and
 * setContentOffset move the offset at once or animate it. These paths all end in applyOffset,
 * which emits didScroll, and a new movement first stops the running one through stopAnimation.
 * Limits are the caller's matter: applyOffset takes any offset, even one past the end.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/DragArbiter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPauseAnimation>
#include <QSequentialAnimationGroup>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace kerav {

ScrollView::ScrollView(QWidget *parent) : QWidget(parent), m_content(new QWidget(this))
{
    m_content->setGeometry(0, 0, 0, 0);
    DragArbiter::install();
    // A form moves its page past the end to show the field being edited;
    // once the focus leaves the page's fields, the page falls back.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        // Moving from one field of the page to another keeps the offset; the page falls back when
        // the focus goes elsewhere or to no widget at all.
        if (old && m_content->isAncestorOf(old) && !(now && m_content->isAncestorOf(now)))
            fallBack();
    });
}

ScrollView::~ScrollView()
{
    // The fields go after this part of the view: their focus is no news.
    disconnect(m_focusWatch);
}

void ScrollView::fallBack()
{
    // An animation begun by animateContentOffset is judged by where it will end, so one that leads
    // back inside is left to run. While the view is pressed, the drag decides instead.
    const QPointF heading = isAnimating() ? m_lastAnimation.to : m_offset;
    const QPointF inside = clamped(heading);
    if (inside != heading && !m_pressed)
        setContentOffset(inside, true);
}

void ScrollView::setContentSize(const QSizeF &size)
{
    m_contentSize = size;
    // Rounded up so a fraction of a point is not cut off, and never smaller than the view, so
    // short content still fills it.
    m_content->resize(qMax(qCeil(size.width()), width()), qMax(qCeil(size.height()), height()));
    // A content that shrank under the offset (a form gone after it was sent)
    // would leave the view blank: the offset comes back to the new end.
    const QPointF max = maximumOffset();
    if (!isAnimating() && (m_offset.x() > max.x() || m_offset.y() > max.y()))
        applyOffset(QPointF(qMin(m_offset.x(), max.x()), qMin(m_offset.y(), max.y())));
}

QPointF ScrollView::maximumOffset() const
{
    return QPointF(qMax(0.0, m_contentSize.width() - width()), qMax(0.0, m_contentSize.height() - height()));
}

QPointF ScrollView::clamped(const QPointF &offset) const
{
    const QPointF max = maximumOffset();
    // The lower bound is held at or below the upper one, as qBound needs: with a minimum of 50 and
    // a maximum of 0, both bounds are 0.
    return QPointF(qBound(qMin(m_minOffset.x(), max.x()), offset.x(), max.x()),
                   qBound(qMin(m_minOffset.y(), max.y()), offset.y(), max.y()));
}

void ScrollView::applyOffset(const QPointF &offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    // The widget sits on whole pixels while m_offset keeps its fraction, so small steps are not
    // lost to rounding.
    m_content->move(-qRound(offset.x()), -qRound(offset.y()));
    emit didScroll();
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    if (animated) {
        animateContentOffset(offset, kSettleMs, 0, QEasingCurve::OutCubic);
        return;
    }
    // Otherwise the next step of a running animation would overwrite this offset.
    stopAnimation();
    applyOffset(offset);
}

void ScrollView::animateContentOffset(const QPointF &target, int durationMs, int delayMs, QEasingCurve curve)
{
    stopAnimation();
    m_lastAnimation = Animation{m_offset, target, durationMs, delayMs, curve.type()};
    // With nothing to animate the end signal is still emitted, so a listener can wait for it in
    // either case.
    if (durationMs <= 0 && delayMs <= 0) {
        applyOffset(target);
        emit didEndScrollingAnimation();
        return;
    }
    auto *move = new QVariantAnimation;
    move->setStartValue(m_offset);
    move->setEndValue(target);
    move->setDuration(qMax(0, durationMs));
    move->setEasingCurve(curve);
    connect(move, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { applyOffset(v.toPointF()); });

    QAbstractAnimation *anim = move;
    if (delayMs > 0) {
        auto *group = new QSequentialAnimationGroup(this);
        group->addPause(delayMs);
        group->addAnimation(move);
        // The start value is the offset when the movement begins.
        connect(group, &QSequentialAnimationGroup::currentAnimationChanged, this,
                [this, move](QAbstractAnimation *current) {
                    if (current == move)
                        move->setStartValue(m_offset);
                });
        anim = group;
    } else {
        move->setParent(this);
    }
    connect(anim, &QAbstractAnimation::finished, this, [this] {
        m_decelerating = false;
        emit didEndScrollingAnimation();
    });
    m_animation = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ScrollView::isAnimating() const
{
    return m_animation && m_animation->state() == QAbstractAnimation::Running;
}

void ScrollView::stopAnimation()
{
    if (m_animation) {
        // The member is cleared before stop(), so a slot run by the stop already sees
        // isAnimating() false. An animation stopped midway emits no finished, so its end signal
        // does not follow.
        QAbstractAnimation *anim = m_animation;
        m_animation.clear();
        anim->stop();
    }
}

void ScrollView::resizeEvent(QResizeEvent *)
{
    setContentSize(m_contentSize);
}

void ScrollView::beginDrag(const QPointF &pos, qint64 timestampMs)
{
    stopAnimation();
    m_pressed = true;
    m_dragging = false;
    m_pressPos = m_lastPos = pos;
    m_pressOffset = m_offset;
    m_velocity = {};
    m_lastMoveMs = timestampMs;
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    QPointF offset = contentOffset();
    const QSizeF view(size());
    // The far edge comes first and the near edge last, so a rectangle larger than the view shows
    // its start. In a view 568 high at offset 0, one from 100 to 800 first gives 232, then 100.
    if (rect.right() > offset.x() + view.width())
        offset.setX(rect.right() - view.width());
    if (rect.left() < offset.x())
        offset.setX(rect.left());
    if (rect.bottom() > offset.y() + view.height())
        offset.setY(rect.bottom() - view.height());
    if (rect.top() < offset.y())
        offset.setY(rect.top());
    const QPointF max = maximumOffset();
    const QPointF min = minimumOffset();
    offset = QPointF(qBound(qMin(min.x(), max.x()), offset.x(), max.x()),
                     qBound(qMin(min.y(), max.y()), offset.y(), max.y()));
    if (offset != contentOffset())
        setContentOffset(offset, animated);
}

void ScrollView::dragTo(const QPointF &pos, qint64 timestampMs)
{
    if (!m_pressed || !m_scrollEnabled)
        return;
    const QPointF delta = pos - m_pressPos;
    if (!m_dragging) {
        if (!DragArbiter::isDrag(delta))
            return;
        m_dragging = true;
        // A settling that the press stopped never ran its finished slot, so the flag is reset
        // here.
        m_decelerating = false;
        emit willBeginDragging();
    }
    // Speed over the last stretch of at least 8 ms (points per ms), for flicks.
    if (timestampMs < 0 || m_lastMoveMs < 0) {
        // Without usable times no speed is known, and zero keeps the release from counting as a
        // flick.
        m_velocity = {};
        m_lastPos = pos;
        m_lastMoveMs = timestampMs;
    } else if (timestampMs - m_lastMoveMs >= 8) {
        // Moves closer together than 8 ms leave m_lastPos alone and so add up until the stretch is
        // long enough; 12 points in 8 ms give 1.5.
        m_velocity = (pos - m_lastPos) / double(timestampMs - m_lastMoveMs);
        m_lastPos = pos;
        m_lastMoveMs = timestampMs;
    }

    QPointF target = m_pressOffset - delta;
    if (m_contentSize.width() <= width())
        target.setX(m_offset.x());
    if (m_contentSize.height() <= height() && !m_alwaysBounceVertical)
        target.setY(m_offset.y());
    // With a maximum of 432, a target of 472 is shown at 452 when bouncing and at 432 otherwise.
    const QPointF inside = clamped(target);
    // Past the edges the content follows at half speed when bouncing.
    target = m_bounces ? inside + (target - inside) / 2 : inside;
    applyOffset(target);
}

void ScrollView::endDrag()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (!m_dragging)
        return;
    m_dragging = false;
    settleAfterDrag();
}

void ScrollView::settleAfterDrag()
{
    QPointF target = clamped(targetContentOffset(clamped(m_offset), m_velocity));
    if (m_paging && width() > 0) {
        const double w = width();
        // Pages count from the offset at the press, so one drag turns one page at most. With width
        // 320, a drag from 320 to 450 moved 130, over a third, and goes to page 2 at 640; a slow
        // one to 370 returns to 320. The 1e-6 keeps an offset a rounding error short of a page
        // from counting as the page before.
        double page = m_pressOffset.x() / w;
        const double moved = m_offset.x() - m_pressOffset.x();
        // A third of the width, or a quick flick, turns the page.
        if (moved > w / 3 || (moved > 10 && m_velocity.x() < -0.5))
            page = std::floor(m_pressOffset.x() / w + 1e-6) + 1;
        else if (moved < -w / 3 || (moved < -10 && m_velocity.x() > 0.5))
            page = std::ceil(m_pressOffset.x() / w - 1e-6) - 1;
        else
            page = std::round(m_pressOffset.x() / w);
        target.setX(qBound(qMin(m_minOffset.x(), maximumOffset().x()), page * w, maximumOffset().x()));
    }
    const bool moves = target != m_offset;
    emit didEndDragging(moves);
    if (!moves) {
        // Sent at once when nothing is left to move, so a listener need not treat that case apart.
        emit didEndDecelerating();
        return;
    }
    m_decelerating = true;
    // A slot of didEndDragging may have started an animation of its own; two at once would fight
    // over the offset.
    stopAnimation();
    auto *anim = new QVariantAnimation(this);
    anim->setStartValue(m_offset);
    anim->setEndValue(target);
    anim->setDuration(kSettleMs);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(anim, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { applyOffset(v.toPointF()); });
    connect(anim, &QAbstractAnimation::finished, this, [this] {
        m_decelerating = false;
        emit didEndDecelerating();
    });
    m_animation = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScrollView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_scrollEnabled) {
        // The base class ignores the press, so it goes on to the parent.
        QWidget::mousePressEvent(event);
        return;
    }
    beginDrag(event->position(), qint64(event->timestamp()));
    event->accept();
}

void ScrollView::mouseMoveEvent(QMouseEvent *event)
{
    dragTo(event->position(), qint64(event->timestamp()));
}

void ScrollView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        endDrag();
}

void ScrollView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // Pixel deltas are taken as they are; without them a notch of 120 moves 40 points.
    QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * 40.0
                                                 : QPointF(event->pixelDelta());
    if (m_paging && width() > 0 && qAbs(delta.x()) > qAbs(delta.y())) {
        // A sideways wheel turns one page at a time.
        if (isAnimating() || qAbs(delta.x()) < 8)
            return;
        m_pressOffset = m_offset;
        emit willBeginDragging();
        const double page = std::round(m_offset.x() / width()) + (delta.x() < 0 ? 1 : -1);
        emit didEndDragging(true);
        m_decelerating = true;
        animateContentOffset(QPointF(qBound(0.0, page * width(), maximumOffset().x()), m_offset.y()),
                             kSettleMs);
        // Connected after the slot in animateContentOffset, so didEndScrollingAnimation comes
        // first. It needs a duration above zero, as no animation is made otherwise.
        connect(m_animation, &QAbstractAnimation::finished, this, [this] { emit didEndDecelerating(); });
        return;
    }
    const QPointF target = clamped(m_offset - delta);
    if (target == m_offset) {
        // At its end the view keeps a wheel along a way it scrolls: handed
        // on, it would move what holds the view, bars and all. Only a wheel
        // it cannot scroll by at all goes to the parent.
        const QPointF room = maximumOffset() - QPointF(qMin(m_minOffset.x(), maximumOffset().x()),
                                                       qMin(m_minOffset.y(), maximumOffset().y()));
        // The longer part of the wheel's movement picks the axis, and room is how far that axis
        // can scroll at all.
        if ((qAbs(delta.y()) >= qAbs(delta.x()) ? room.y() : room.x()) <= 0)
            event->ignore();
        return;
    }
    stopAnimation();
    applyOffset(target);
}

} // namespace kerav
