#include "platform/ui/Transition.h"

#include "platform/ResetRegistry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QWindow>

#include <algorithm>
#include <deque>
#include <iterator>
#include <list>
#include <memory>
#include <utility>
#include <vector>

namespace kerav {

namespace {

constexpr char kShieldName[] = "transitionClickShield";

// Covers the window and takes every click and wheel it is given; draws nothing.
class ClickShield : public QWidget
{
public:
    explicit ClickShield(QWidget *window) : QWidget(window)
    {
        setObjectName(QLatin1String(kShieldName));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(window->rect());
        show();
        raise();
    }

protected:
    bool event(QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            event->accept();
            return true;
        default:
            return QWidget::event(event);
        }
    }
};

// Keys, shortcuts and input-method text given to a window while a hold is
// up on it, kept in order; once no hold is up they go, one a turn of the
// event loop as a keyboard gives them, to what has the focus there then.
// Watches the application only while some window is held or has keys kept.
// The overlays raised while a window is held are raised again as the last
// hold on it goes, before the keys are handed on.
class HeldKeys : public QObject
{
public:
    explicit HeldKeys(QObject *parent) : QObject(parent) {}

    void hold(const TransitionHold *holder, QWidget *window)
    {
        Window *held = find(window);
        if (!held) {
            m_windows.push_back(Window{window, {}, {}, {}});
            held = &m_windows.back();
        }
        held->holders << holder;
        watch();
    }

    void release(const TransitionHold *holder)
    {
        std::vector<Overlay> standing;
        for (Window &window : m_windows) {
            if (window.holders.removeOne(holder) && window.holders.isEmpty()) {
                post();
                std::move(window.overlays.begin(), window.overlays.end(), std::back_inserter(standing));
                window.overlays.clear();
            }
        }
        tidy();
        // Oldest first, so the newest ends on top.
        for (Overlay &overlay : standing) {
            if (!overlay.widget)
                continue;
            overlay.widget->raise();
            if (overlay.raised)
                overlay.raised();
        }
    }

    bool holds(const QWidget *window)
    {
        const Window *held = find(window);
        return held && !held->holders.isEmpty();
    }

    // Raises overlay again as the last hold on its window goes.
    void raiseAfter(QWidget *overlay, std::function<void()> raised)
    {
        if (Window *held = find(overlay->window()))
            held->overlays.push_back(Overlay{overlay, std::move(raised)});
    }

    void reset()
    {
        m_windows.clear();
        tidy();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::InputMethod:
            if (event == m_delivering)
                return false;
            break;
        case QEvent::ShortcutOverride:
            // Asked for the press being handed on: it may meet its shortcut.
            if (overrides(event, m_delivering))
                return false;
            break;
        default:
            return false;
        }
        Window *window = windowOf(watched);
        if (!window)
            return false;
        // A shortcut override taken here keeps the press from the shortcuts:
        // it comes as a key, which is kept, and meets them when handed on.
        if (event->type() != QEvent::ShortcutOverride)
            window->kept.emplace_back(event->clone());
        event->accept();
        return true;
    }

private:
    struct Overlay
    {
        QPointer<QWidget> widget;
        std::function<void()> raised;
    };

    struct Window
    {
        QPointer<QWidget> widget;
        QList<const TransitionHold *> holders;
        std::deque<std::unique_ptr<QEvent>> kept;
        std::vector<Overlay> overlays;
    };

    static bool overrides(const QEvent *shortcutOverride, const QEvent *press)
    {
        if (!press || press->type() != QEvent::KeyPress)
            return false;
        const auto *asked = static_cast<const QKeyEvent *>(shortcutOverride);
        const auto *pressed = static_cast<const QKeyEvent *>(press);
        return asked->key() == pressed->key() && asked->modifiers() == pressed->modifiers();
    }

    Window *find(const QWidget *widget)
    {
        for (Window &window : m_windows)
            if (window.widget && window.widget == widget)
                return &window;
        return nullptr;
    }

    // The held window an event for receiver goes to: a widget's window, or
    // the platform window that carries it.
    Window *windowOf(QObject *receiver)
    {
        if (receiver->isWidgetType())
            return find(static_cast<QWidget *>(receiver)->window());
        if (!receiver->isWindowType())
            return nullptr;
        for (Window &window : m_windows)
            if (window.widget && window.widget->windowHandle() == receiver)
                return &window;
        return nullptr;
    }

    void watch()
    {
        if (m_watching)
            return;
        m_watching = true;
        QCoreApplication::instance()->installEventFilter(this);
    }

    // Forgets windows gone, and those neither held nor keeping anything.
    void tidy()
    {
        m_windows.remove_if([](const Window &window) {
            return window.holders.isEmpty() && (window.kept.empty() || !window.widget);
        });
        if (m_windows.empty() && m_watching) {
            m_watching = false;
            QCoreApplication::instance()->removeEventFilter(this);
        }
    }

    void post()
    {
        if (m_posted)
            return;
        m_posted = true;
        QMetaObject::invokeMethod(
            this, [this] { deliverNext(); }, Qt::QueuedConnection);
    }

    // Hands on the next key kept for a window no longer held; the rest
    // follow on later turns, after what this one sets going.
    void deliverNext()
    {
        m_posted = false;
        for (Window &window : m_windows)
            if (!window.widget)
                window.kept.clear();
        auto next = std::find_if(m_windows.begin(), m_windows.end(), [](const Window &window) {
            return window.holders.isEmpty() && !window.kept.empty();
        });
        if (next == m_windows.end()) {
            tidy();
            return;
        }
        const QPointer<QWidget> window = next->widget;
        const std::unique_ptr<QEvent> event = std::move(next->kept.front());
        next->kept.pop_front();
        post();
        QWidget *target = window->focusWidget();
        if (!target)
            target = window;
        QEvent *outer = std::exchange(m_delivering, event.get());
        QCoreApplication::sendEvent(target, event.get());
        m_delivering = outer;
    }

    std::list<Window> m_windows;
    QEvent *m_delivering = nullptr;
    bool m_watching = false;
    bool m_posted = false;
};

QPointer<HeldKeys> g_heldKeys;

HeldKeys &heldKeys()
{
    if (!g_heldKeys)
        g_heldKeys = new HeldKeys(QCoreApplication::instance());
    return *g_heldKeys;
}

void resetHeldKeys()
{
    if (g_heldKeys)
        g_heldKeys->reset();
}

const ResetRegistry::Entry g_resetHeldKeys("TransitionHold keys", &resetHeldKeys);

} // namespace

void TransitionHold::begin(QWidget *window, QWidget *leaving)
{
    release();
    if (!window)
        return;
    m_leaving = leaving;
    if (leaving && leaving->isEnabled()) {
        leaving->setEnabled(false);
        m_switchedOff = true;
    }
    m_shield = new ClickShield(window->window());
    heldKeys().hold(this, window->window());
}

TransitionHold::~TransitionHold()
{
    release();
}

void TransitionHold::release()
{
    if (g_heldKeys)
        g_heldKeys->release(this);
    delete m_shield.data();
    if (m_switchedOff && m_leaving)
        m_leaving->setEnabled(true);
    m_switchedOff = false;
    m_leaving = nullptr;
}

void TransitionHold::raiseOverlay(QWidget *overlay, std::function<void()> raised)
{
    overlay->raise();
    QWidget *window = overlay->window();
    if (!g_heldKeys || !g_heldKeys->holds(window)) {
        if (raised)
            raised();
        return;
    }
    const auto shields =
        window->findChildren<QWidget *>(QLatin1String(kShieldName), Qt::FindDirectChildrenOnly);
    for (QWidget *shield : shields)
        shield->raise();
    g_heldKeys->raiseAfter(overlay, std::move(raised));
}

void Transition::run(const QList<Move> &moves, int durationMs, std::function<void()> done, QObject *context)
{
    if (durationMs <= 0) {
        for (const Move &m : moves)
            if (m.widget)
                m.widget->move(m.to);
        if (done)
            done();
        return;
    }
    auto *group = new QParallelAnimationGroup(context);
    for (const Move &m : moves) {
        if (!m.widget)
            continue;
        m.widget->move(m.from);
        auto *anim = new QPropertyAnimation(m.widget, "pos", group);
        anim->setStartValue(m.from);
        anim->setEndValue(m.to);
        anim->setDuration(durationMs);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(anim);
    }
    QObject::connect(group, &QAbstractAnimation::finished, context, [done = std::move(done)] {
        if (done)
            done();
    });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kerav
