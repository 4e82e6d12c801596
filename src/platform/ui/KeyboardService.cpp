#include "platform/ui/KeyboardService.h"

#include "platform/ResetRegistry.h"
#include "platform/ui/PhoneWindow.h"

#include <QApplication>
#include <QWidget>

namespace kerav {

namespace {
QPointer<KeyboardService> g_shared;

void resetShared()
{
    if (g_shared)
        g_shared->reset();
}

const ResetRegistry::Entry g_resetKeyboard("KeyboardService", &resetShared);
} // namespace

KeyboardService::KeyboardService(QObject *parent) : QObject(parent)
{}

KeyboardService &KeyboardService::shared()
{
    if (!g_shared)
        g_shared = new KeyboardService(QCoreApplication::instance());
    return *g_shared;
}

QRect KeyboardService::frameFor(int height, bool onScreen) const
{
    const QSize screen = PhoneWindow::screenSize();
    const int top = onScreen ? screen.height() - height : screen.height();
    return QRect(0, top, screen.width(), height);
}

QRect KeyboardService::frame() const
{
    return frameFor(m_height, m_visible);
}

void KeyboardService::show(int height)
{
    const QRect begin = frame();
    m_visible = true;
    if (height < 0)
        height = m_followsFocus ? 0 : kDefaultHeight;
    m_height = height;
    emit keyboardWillShow(Event{begin, frame(), kAnimationDurationMs, QEasingCurve::OutCubic});
}

void KeyboardService::changeFrame(int height)
{
    if (!m_visible)
        return;
    const QRect begin = frame();
    m_height = qMax(0, height);
    emit keyboardWillChangeFrame(Event{begin, frame(), kAnimationDurationMs, QEasingCurve::OutCubic});
}

void KeyboardService::hide()
{
    m_input.clear();
    QObject::disconnect(m_inputGone);
    if (!m_visible)
        return;
    const QRect begin = frame();
    m_visible = false;
    emit keyboardWillHide(Event{begin, frame(), kAnimationDurationMs, QEasingCurve::OutCubic});
}

void KeyboardService::setFollowsFocus(bool follow)
{
    if (follow == m_followsFocus)
        return;
    m_followsFocus = follow;
    QObject::disconnect(m_focusConnection);
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!follow || !app)
        return;
    m_focusConnection = connect(app, &QApplication::focusChanged, this, &KeyboardService::focusChanged);
    // An input may have the focus already (the window's first one on showing).
    if (QWidget *focus = QApplication::focusWidget(); isTextInput(focus))
        focusChanged(nullptr, focus);
}

bool KeyboardService::isTextInput(const QWidget *widget)
{
    // Line and text edits turn this on exactly while they are editable.
    return widget && widget->testAttribute(Qt::WA_InputMethodEnabled) && widget->isEnabled();
}

void KeyboardService::reset()
{
    setFollowsFocus(false);
    m_input.clear();
    QObject::disconnect(m_inputGone);
    m_visible = false;
    m_height = kDefaultHeight;
}

void KeyboardService::watchInput(QWidget *input)
{
    QObject::disconnect(m_inputGone);
    m_input = input;
    // An input destroyed while its window is inactive sends no focus change.
    m_inputGone = connect(input, &QObject::destroyed, this, [this] { hide(); });
}

void KeyboardService::focusChanged(QWidget *old, QWidget *now)
{
    Q_UNUSED(old);
    if (isTextInput(now)) {
        const bool wasShown = m_visible;
        watchInput(now);
        if (!wasShown)
            show();
        return;
    }
    // Deactivating the window takes the focus away for a while; the input
    // keeps it within the window and gets it back on return.
    if (!now && !QApplication::activeWindow() && m_input)
        return;
    hide();
}

} // namespace kerav
