#pragma once

#include "platform/RepeatingTimer.h"

#include <QPointer>

namespace kerav::test {

// A repeating timer that ticks only when the test says so.
class ManualTimer : public RepeatingTimer
{
public:
    using RepeatingTimer::RepeatingTimer;

    void start(int intervalMs) override
    {
        m_interval = intervalMs;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void tick()
    {
        if (m_active)
            emit timeout();
    }

    // Installs the factory; the last timer made is kept in last.
    static void install(QPointer<ManualTimer> *last)
    {
        RepeatingTimer::setFactory([last](QObject *parent) {
            auto *timer = new ManualTimer(parent);
            *last = timer;
            return timer;
        });
    }

    // As install, for the timers an Owner makes only; the others stay real.
    template <typename Owner> static void installFor(QPointer<ManualTimer> *last)
    {
        RepeatingTimer::setFactory([last](QObject *parent) -> RepeatingTimer * {
            if (!qobject_cast<Owner *>(parent))
                return new RepeatingTimer(parent);
            auto *timer = new ManualTimer(parent);
            *last = timer;
            return timer;
        });
    }

private:
    bool m_active = false;
};

} // namespace kerav::test
