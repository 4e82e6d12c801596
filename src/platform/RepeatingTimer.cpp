#include "platform/RepeatingTimer.h"

#include "platform/ResetRegistry.h"

namespace kerav {

namespace {

RepeatingTimer::Factory &factory()
{
    static RepeatingTimer::Factory f;
    return f;
}

void resetFactory()
{
    factory() = {};
}

const ResetRegistry::Entry g_resetTimerFactory("RepeatingTimer factory", &resetFactory);

} // namespace

RepeatingTimer::RepeatingTimer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &RepeatingTimer::timeout);
}

RepeatingTimer *RepeatingTimer::create(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new RepeatingTimer(parent);
}

void RepeatingTimer::setFactory(Factory f)
{
    factory() = std::move(f);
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
