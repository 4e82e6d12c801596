/*
 * Turns left-button mouse events into the signals of one hold, which starts with touchDown. Moves
 * report only crossings of the button's edge, and a release or cancelPress ends it.
 */
#include "chat/conversation/HoldButton.h"

#include <QMouseEvent>

namespace kerav {

void HoldButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_held = true;
    m_inside = true;
    m_pressPoint = event->position();
    setDown(true);
    emit touchDown();
}

void HoldButton::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_held)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    if (inside == m_inside)
        return;
    m_inside = inside;
    setDown(inside);
    emit inside ? dragEnter() : dragExit();
}

void HoldButton::cancelPress()
{
    if (!m_held)
        return;
    m_held = false;
    setDown(false);
    emit touchCancel();
}

void HoldButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_held || event->button() != Qt::LeftButton)
        return;
    // Cleared before the signal, so a slot that calls cancelPress finds no held press and emits no
    // touchCancel.
    m_held = false;
    setDown(false);
    const bool inside = rect().contains(event->position().toPoint());
    emit inside ? touchUpInside() : touchUpOutside();
}

} // namespace kerav
