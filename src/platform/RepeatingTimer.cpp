/*
 * Wraps a QTimer behind a replaceable factory. Code that gets its timers from create() or once()
 * receives whatever the installed factory builds, or a plain timer when none is set.
 */
#include "platform/RepeatingTimer.h"

#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

RepeatingTimer::Factory &repeatingTimerFactory()
{
    static RepeatingTimer::Factory f;
    return f;
}

void resetFactory()
{
    repeatingTimerFactory() = {};
}

const ResetRegistry::Entry g_resetTimerFactory("RepeatingTimer factory", &resetFactory);

} // namespace

RepeatingTimer::RepeatingTimer(QObject *parent) : QObject(parent)
{
    // Signal to signal: listeners connect to this class and do not see the inner QTimer.
    connect(&m_timer, &QTimer::timeout, this, &RepeatingTimer::timeout);
}

RepeatingTimer *RepeatingTimer::create(QObject *parent)
{
    if (repeatingTimerFactory())
        return repeatingTimerFactory()(parent);
    return new RepeatingTimer(parent);
}

void RepeatingTimer::setFactory(Factory f)
{
    repeatingTimerFactory() = std::move(f);
}

// The returned pointer must not be kept after the timer fires.
RepeatingTimer *RepeatingTimer::once(int intervalMs, QObject *context, std::function<void()> then)
{
    RepeatingTimer *timer = create(context);
    connect(timer, &RepeatingTimer::timeout, context, [timer, then = std::move(then)] {
        // Stopped before then() runs, since a nested event loop in there could otherwise fire it
        // again.
        timer->stop();
        timer->deleteLater();
        then();
    });
    timer->start(intervalMs);
    return timer;
}

void RepeatingTimer::start(int intervalMs)
{
    m_interval = intervalMs;
    m_timer.start(intervalMs);
}

void RepeatingTimer::stop()
{
    m_timer.stop();
}

bool RepeatingTimer::isActive() const
{
    return m_timer.isActive();
}

} // namespace kerav
