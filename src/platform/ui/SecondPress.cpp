/*
 * Filters the whole application's mouse events and swallows a double click's second press, with
 * its release, when it no longer meets what the first press met. A press records its receiver and
 * what that showed; the double click event is compared with this record and sets the flag that the
 * next release consumes. Each step also keeps its timestamp, because Qt offers an event a widget
 * ignored to its parent with the same timestamp, and that repeat must get the same answer.
 */
#include "platform/ui/SecondPress.h"

#include "platform/ResetRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/DragArbiter.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace kerav {

namespace {
QPointer<SecondPress> g_shared;
} // namespace

void resetSecondPress()
{
    if (g_shared) {
        g_shared->m_press = {};
        g_shared->m_showing.clear();
        g_shared->m_second = {};
        g_shared->m_secondDropped = false;
        g_shared->m_dropRelease = false;
        g_shared->m_droppedRelease = {};
    }
}

namespace {
const ResetRegistry::Entry g_resetSecondPress("SecondPress", &resetSecondPress);
}

SecondPress::SecondPress(QObject *parent) : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void SecondPress::install()
{
    DragArbiter::install();
}

void SecondPress::installAlone()
{
    if (!g_shared && QCoreApplication::instance())
        g_shared = new SecondPress(QCoreApplication::instance());
}

// Button is tested before the broader QAbstractButton so that its image counts too; other widgets
// give the same string and are told apart by receiver alone.
QString SecondPress::showing(const QWidget *widget)
{
    if (const auto *button = qobject_cast<const Button *>(widget))
        return button->currentTitle() + u'\n' + QString::number(button->currentImage().cacheKey());
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return QString();
}

bool SecondPress::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    const quint64 stamp = static_cast<const QMouseEvent *>(event)->timestamp();
    switch (type) {
    case QEvent::MouseButtonPress:
        if (!m_press.climbing(widget, stamp)) {
            m_press = {widget, stamp};
            m_showing = showing(widget);
        }
        m_dropRelease = false;
        return false;
    case QEvent::MouseButtonDblClick:
        if (!m_second.climbing(widget, stamp)) {
            m_second = {widget, stamp};
            // A receiver deleted since the first press reads as null here, so it differs from the
            // widget too.
            m_secondDropped = m_press.receiver != widget || showing(widget) != m_showing;
            m_dropRelease = m_secondDropped;
        }
        // Accepting as well as filtering keeps Qt from offering the press to the parent.
        if (m_secondDropped)
            event->accept();
        return m_secondDropped;
    default:
        if (m_dropRelease) {
            m_dropRelease = false;
            m_droppedRelease = {widget, stamp};
        } else if (!m_droppedRelease.climbing(widget, stamp)) {
            return false;
        }
        event->accept();
        return true;
    }
}

} // namespace kerav
