// How the table moves: offsets, animated scrolls and selection, and the
// user's input (drag, wheel, keys, the swipe's delete button).
#include "platform/ui/TableView.h"

#include "platform/ui/DragArbiter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDelegate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>

namespace kerav {

// Takes the offset as given, without bounding it, so a drag may carry the rows past an end;
// callers that must stay in range bound the value first. An unchanged offset returns early, with
// no layout and no didScroll().
void TableView::applyOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    // The button was placed for the old offset and does not follow the rows, so it would end up
    // over the wrong one.
    hideDeleteButton();
    layoutContent();
    emit didScroll();
}

void TableView::stopAnimation()
{
    if (m_animation) {
        QVariantAnimation *anim = m_animation;
        // Cleared before stop(), so whatever runs from that call sees no animation under way, and
        // the finished handler's comparison fails and leaves the deletion to this function.
        m_animation = nullptr;
        anim->stop();
        anim->deleteLater();
    }
}

// Slides from the present offset to the given one. A running slide is stopped even when the table
// already stands at the target; otherwise it would carry the rows on past it. Each step goes
// through applyOffset(), so didScroll() is emitted all along the way.
void TableView::animateTo(double offset)
{
    stopAnimation();
    if (offset == m_offset)
        return;
    auto *anim = new QVariantAnimation(this);
    anim->setStartValue(m_offset);
    anim->setEndValue(offset);
    anim->setDuration(ScrollView::kSettleMs);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(anim, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { applyOffset(v.toDouble()); });
    connect(anim, &QAbstractAnimation::finished, this, [this, anim] {
        // Only the animation still in m_animation may clear it; a newer one may have taken its
        // place.
        if (m_animation == anim) {
            m_animation = nullptr;
            anim->deleteLater();
        }
    });
    // Stored before start(), so that handlers run from within that call can already stop it.
    m_animation = anim;
    anim->start();
}

void TableView::setContentOffset(double y, bool animated)
{
    if (animated)
        animateTo(y);
    else {
        // A slide left running would overwrite this offset at its next step.
        stopAnimation();
        applyOffset(y);
    }
}

// Works out the offset that puts the row at the wanted place, then bounds it. With a height of 600
// and a row from 400 to 444, PositionMiddle gives 422 - 300 = 122, while PositionBottom gives 444
// - 600 = -156, which is bounded to 0.
void TableView::scrollToRow(const IndexPath &indexPath, ScrollPosition position, bool animated)
{
    const QRectF r = rectForRow(indexPath);
    if (r.isNull())
        return;
    double y = m_offset;
    switch (position) {
    case PositionTop:
        y = r.top();
        break;
    case PositionMiddle:
        y = r.center().y() - height() / 2.0;
        break;
    case PositionBottom:
        y = r.bottom() - height();
        break;
    // Moves no further than needed, and not at all for a row in full view. At offset 0 and height
    // 600, a row from 580 to 624 gives 24.
    case PositionNone:
        if (r.top() < m_offset)
            y = r.top();
        else if (r.bottom() > m_offset + height())
            y = r.bottom() - height();
        break;
    }
    setContentOffset(qBound(0.0, y, maximumOffset()), animated);
}

// Keeps one selected row by clearing the old one first. Either row may have no cell at the moment;
// m_selected still records the new one. The delegate is not told: endDrag() does that after a tap.
// PositionNone means no scrolling here, unlike in scrollToRow(), where it scrolls just enough.
void TableView::selectRow(const IndexPath &indexPath, bool animated, ScrollPosition position)
{
    if (m_selected)
        if (TableViewCell *old = cellForRow(*m_selected))
            old->setSelected(false, animated);
    m_selected = indexPath;
    if (TableViewCell *cell = cellForRow(indexPath))
        cell->setSelected(true, animated);
    if (position != PositionNone)
        scrollToRow(indexPath, position, animated);
}

void TableView::deselectRow(const IndexPath &indexPath, bool animated)
{
    if (TableViewCell *cell = cellForRow(indexPath))
        cell->setSelected(false, animated);
    // Deselecting some other row leaves the recorded selection alone.
    if (m_selected && *m_selected == indexPath)
        m_selected.reset();
}

void TableView::showDeleteButton(const IndexPath &indexPath)
{
    const QRectF row = rectForRow(indexPath);
    if (row.isNull())
        return;
    if (!m_deleteButton) {
        m_deleteButton = new QPushButton(QStringLiteral("删除"), this);
        m_deleteButton->setFlat(true);
        m_deleteButton->setStyleSheet(QStringLiteral(
            "QPushButton { background: rgb(255,59,48); color: white; border: none; font-size: 16px; }"));
        connect(m_deleteButton, &QPushButton::clicked, this, [this] {
            // Copied first, because hideDeleteButton() resets m_deleteRow. The button is gone
            // before the delegate changes the rows under it.
            const auto row = m_deleteRow;
            hideDeleteButton();
            if (row && m_delegate)
                m_delegate->commitDeleteRow(this, *row);
        });
    }
    m_deleteRow = indexPath;
    const double buttonWidth = 80;
    // Turns the row's content position into a widget position: a row at 400 with offset 350 puts
    // the button at y 50.
    m_deleteButton->setGeometry(int(width() - buttonWidth), int(row.top() - m_offset), int(buttonWidth),
                                int(row.height()));
    m_deleteButton->show();
    m_deleteButton->raise();
}

// The two go together: beginDrag() reads a set m_deleteRow as a button on show.
void TableView::hideDeleteButton()
{
    m_deleteRow.reset();
    if (m_deleteButton)
        m_deleteButton->hide();
}

void TableView::beginDrag(const QPointF &pos)
{
    stopAnimation();
    // A touch while a delete button shows only puts the button away: it
    // neither selects nor scrolls.
    if (m_deleteRow) {
        hideDeleteButton();
        // With m_pressed false, the moves and the release of this same touch do nothing.
        m_pressed = false;
        m_pressedRow.reset();
        return;
    }
    m_pressed = true;
    m_dragging = false;
    m_pressPos = pos;
    // Read after stopAnimation(), so a touch during a slide drags on from where the rows halted.
    m_pressOffset = m_offset;
    m_pressedRow = indexPathForRowAt(pos);
    if (m_pressedRow && m_allowsSelection)
        if (TableViewCell *cell = cellForRow(*m_pressedRow))
            cell->setHighlighted(true);
}

// Nothing moves until DragArbiter counts the travel as a drag. That move then decides between a
// swipe for the delete button and a scroll.
void TableView::dragTo(const QPointF &pos)
{
    if (!m_pressed)
        return;
    const double dy = pos.y() - m_pressPos.y();
    if (!m_dragging) {
        if (!DragArbiter::isDrag(pos - m_pressPos))
            return;
        const double dx = pos.x() - m_pressPos.x();
        // A swipe goes left and more sideways than up or down: dx -20 with dy 5 qualifies, dx -20
        // with dy -25 scrolls. The delegate is asked last, only once the rest holds.
        if (dx < 0 && qAbs(dx) > qAbs(dy) && m_pressedRow && m_delegate &&
            m_delegate->canDeleteRow(this, *m_pressedRow)) {
            const IndexPath row = *m_pressedRow;
            if (TableViewCell *cell = cellForRow(row))
                cell->setHighlighted(false);
            m_pressedRow.reset();
            // Ends the gesture here, so the release does not count as a tap on the row.
            m_pressed = false;
            showDeleteButton(row);
            return;
        }
        if (!m_scrollEnabled)
            return;
        m_dragging = true;
        if (m_pressedRow)
            if (TableViewCell *cell = cellForRow(*m_pressedRow))
                cell->setHighlighted(false);
        m_pressedRow.reset();
        emit willBeginDragging();
    }
    // Measured from the press, not from the last step, so the halving below does not compound.
    // Pressed at offset 10 and pulled down 50 with a lower end of 0, the target is -40 and the
    // rows go to -20.
    double target = m_pressOffset - dy;
    const double lo = minimumOffset();
    const double hi = maximumOffset();
    // Past either end the rows follow at half speed.
    if (target < lo)
        target = lo + (target - lo) / 2;
    else if (target > hi)
        target = hi + (target - hi) / 2;
    applyOffset(target);
    userScrolled();
}

void TableView::endDrag()
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragging) {
        m_dragging = false;
        // Pulled down far enough: beginRefreshing() takes over and the usual settling slide is
        // skipped.
        if (m_refreshEnabled && !m_refreshing && m_offset <= -kRefreshHeight) {
            emit didEndDragging(true);
            beginRefreshing();
            return;
        }
        // The signal's flag tells whether a slide back follows. Let go at 1030 with a maximum of
        // 1000, it is true and the rows settle at 1000; within range it is false and animateTo()
        // starts nothing.
        const double target = qBound(minimumOffset(), m_offset, maximumOffset());
        emit didEndDragging(target != m_offset);
        animateTo(target);
        return;
    }
    emit tapped();
    if (!m_pressedRow)
        return;
    const IndexPath row = *m_pressedRow;
    m_pressedRow.reset();
    if (TableViewCell *cell = cellForRow(row))
        cell->setHighlighted(false);
    if (!m_allowsSelection)
        return;
    // Selected before the delegate hears of it, so didSelectRow() may deselect the row again.
    selectRow(row, false);
    if (m_delegate)
        m_delegate->didSelectRow(this, row);
}

void TableView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    beginDrag(event->position());
}

void TableView::mouseMoveEvent(QMouseEvent *event)
{
    dragTo(event->position());
}

void TableView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A finger lifted away from the table taps no row.
    if (m_pressed && !m_dragging && !rect().contains(event->position().toPoint())) {
        dropPress();
        return;
    }
    endDrag();
}

// Ends a press without a tap: no signal and no selection, and later moves and the release are
// ignored.
void TableView::dropPress()
{
    m_pressed = false;
    if (m_pressedRow)
        if (TableViewCell *cell = cellForRow(*m_pressedRow))
            cell->setHighlighted(false);
    m_pressedRow.reset();
}

bool TableView::event(QEvent *event)
{
    // The page holding this table took the press for its drag.
    if (event->type() == DragArbiter::pressCancelled() && m_pressed && !m_dragging) {
        dropPress();
        return true;
    }
    return QWidget::event(event);
}

void TableView::wheelEvent(QWheelEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    // Without pixel steps, a wheel notch of 120 makes 40 pixels. A positive dy moves towards the
    // top, hence the subtraction below.
    const double dy = event->pixelDelta().isNull() ? event->angleDelta().y() / 120.0 * 40.0
                                                   : double(event->pixelDelta().y());
    if (!stepScroll(m_offset - dy)) {
        if (dy < 0)
            userScrolled();
        // A wheel past either end stays here: handed on, it would move what
        // holds the table, bars and all. A sideways one, or one under rows
        // that do not scroll, goes on.
        if (dy == 0 || maximumOffset() <= minimumOffset())
            event->ignore();
    }
}

// One wheel or key step. The target is bounded, so steps do not overshoot as a drag does. Returns
// false when nothing moves, either at an end or because a drag has the rows.
bool TableView::stepScroll(double target)
{
    target = qBound(minimumOffset(), target, maximumOffset());
    if (target == m_offset || m_dragging)
        return false;
    // A run of steps is one drag to whoever follows the scrolling.
    if (!m_stepScrolling) {
        m_stepScrolling = true;
        emit willBeginDragging();
    }
    m_stepScrollEnd->start();
    stopAnimation();
    applyOffset(target);
    userScrolled();
    return true;
}

void TableView::keyPressEvent(QKeyEvent *event)
{
    if (!m_scrollEnabled) {
        event->ignore();
        return;
    }
    const double line = 40;
    // A page keeps 40 pixels of the last one in view: 560 for a height of 600. A very low table
    // still moves by one line.
    const double page = qMax(line, height() - line);
    double target = m_offset;
    switch (event->key()) {
    case Qt::Key_Up:
        target -= line;
        break;
    case Qt::Key_Down:
        target += line;
        break;
    case Qt::Key_PageUp:
        target -= page;
        break;
    case Qt::Key_PageDown:
        target += page;
        break;
    case Qt::Key_Space:
        target += event->modifiers().testFlag(Qt::ShiftModifier) ? -page : page;
        break;
    case Qt::Key_Home:
        target = minimumOffset();
        break;
    case Qt::Key_End:
        target = maximumOffset();
        break;
    default:
        event->ignore();
        return;
    }
    if (!stepScroll(target)) {
        // The target is not yet bounded here, so a downward key at the bottom still counts as a
        // scroll; End there does not, as its target equals the offset.
        if (target > m_offset)
            userScrolled();
        event->ignore();
    }
}

} // namespace kerav
