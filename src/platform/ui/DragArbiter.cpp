#include "platform/ui/DragArbiter.h"

#include "platform/ResetRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SecondPress.h"
#include "platform/ui/TableView.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMouseEvent>

namespace kerav {

namespace {
QPointer<DragArbiter> g_shared;

bool isMouse(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
           type == QEvent::MouseButtonRelease;
}

bool scrolls(const QWidget *widget)
{
    if (const auto *scroll = qobject_cast<const ScrollView *>(widget))
        return scroll->isScrollEnabled();
    if (const auto *table = qobject_cast<const TableView *>(widget))
        return table->isScrollEnabled();
    return false;
}

// The scrolling view a press on target is handed to once it moves, or
// nullptr when it has none or a widget on the way takes drags itself.
QWidget *scrollerOf(QWidget *target)
{
    for (QWidget *w = target; w; w = w->parentWidget()) {
        if (const auto *own = dynamic_cast<const TakesDrags *>(w); own && own->takesDrags())
            return nullptr;
        if (scrolls(w))
            return w;
        if (w->isWindow())
            return nullptr;
    }
    return nullptr;
}
} // namespace

void resetDragArbiter()
{
    if (g_shared) {
        g_shared->m_press.reset();
        g_shared->m_sendingTo = nullptr;
    }
}

namespace {
const ResetRegistry::Entry g_resetDragArbiter("DragArbiter", &resetDragArbiter);
}

DragArbiter::DragArbiter(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void DragArbiter::install()
{
    if (g_shared || !QCoreApplication::instance())
        return;
    // The application's press filters go up together, in one order whichever
    // widget comes first: the last installed sees an event first, so this
    // one turns a moved press into a drag before the second press's filter
    // looks at it.
    SecondPress::installAlone();
    g_shared = new DragArbiter(QCoreApplication::instance());
}

QEvent::Type DragArbiter::pressCancelled()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

bool DragArbiter::isDrag(const QPointF &moved)
{
    return qAbs(moved.x()) >= ScrollView::kDragThreshold || qAbs(moved.y()) >= ScrollView::kDragThreshold;
}

void DragArbiter::begin(QWidget *target, const QMouseEvent *press)
{
    QWidget *scroller = scrollerOf(target);
    if (!scroller || scroller == target) {
        // A press on the scrolling view itself is its own to judge.
        m_press.reset();
        return;
    }
    m_press =
        Press{target, target, scroller, press->globalPosition(), press->timestamp(), press->modifiers()};
}

void DragArbiter::sendToScroller(QEvent::Type type, const QMouseEvent *from, Qt::MouseButtons buttons)
{
    QWidget *scroller = m_press->scroller;
    const QPointF global = type == QEvent::MouseButtonPress ? m_press->global : from->globalPosition();
    QMouseEvent copy(type, scroller->mapFromGlobal(global), global,
                     type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, from->modifiers());
    copy.setTimestamp(type == QEvent::MouseButtonPress ? m_press->timestamp : from->timestamp());
    send(scroller, &copy);
}

void DragArbiter::send(QWidget *receiver, QEvent *event)
{
    m_sendingTo = receiver;
    QCoreApplication::sendEvent(receiver, event);
    m_sendingTo = nullptr;
}

void DragArbiter::takeOver(const QMouseEvent *move)
{
    m_press->dragging = true;
    if (m_press->scrollerHasIt)
        return;
    // The widget that took the press (a button, a table whose own scrolling
    // is off, under the row it began on) hears that it has lost it; the
    // scrolling view then gets the press it never saw.
    if (QWidget *taker = m_press->taker ? m_press->taker : m_press->target) {
        if (auto *button = qobject_cast<QAbstractButton *>(taker))
            button->setDown(false);
        QEvent cancel(pressCancelled());
        send(taker, &cancel);
    }
    if (m_press && m_press->scroller)
        sendToScroller(QEvent::MouseButtonPress, move, Qt::LeftButton);
}

bool DragArbiter::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (!isMouse(type) || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    if (m_sendingTo) {
        // What the arbiter sends goes to its one receiver and climbs no
        // further: a parent watching releases would count the cancelling
        // one as a tap.
        return widget != m_sendingTo;
    }
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return false;
        if (m_press && m_press->global == mouse->globalPosition() &&
            m_press->timestamp == mouse->timestamp()) {
            // The same press climbing from the widget under it: the last
            // to see it takes it.
            if (widget == m_press->scroller)
                m_press->scrollerHasIt = true;
            else
                m_press->taker = widget;
            return false;
        }
        begin(widget, mouse);
        return false;
    case QEvent::MouseMove: {
        if (!m_press || widget != m_press->target || !(mouse->buttons() & Qt::LeftButton))
            return false;
        if (!m_press->scroller) {
            m_press.reset();
            return false;
        }
        if (!m_press->dragging) {
            const QPointF moved = mouse->globalPosition() - m_press->global;
            if (!isDrag(moved))
                return false;
            takeOver(mouse);
            if (!m_press || !m_press->scroller)
                return true;
        }
        sendToScroller(QEvent::MouseMove, mouse, mouse->buttons());
        return true;
    }
    default: {
        if (!m_press || widget != m_press->target || mouse->button() != Qt::LeftButton)
            return false;
        const Press press = *m_press;
        m_press.reset();
        if (!press.dragging || !press.scroller)
            return false;
        m_press = press;
        sendToScroller(QEvent::MouseButtonRelease, mouse, mouse->buttons());
        m_press.reset();
        return true;
    }
    }
}

} // namespace kerav
