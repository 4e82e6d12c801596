/*
 * Keeps a table of resend countdowns by phone number, each driven by a one-second timer and
 * announcing its state through changed. The table does not own by itself: entries belong to the
 * application and take themselves out when destroyed.
 */
#include "login/register/CodeCountdown.h"

#include "platform/RepeatingTimer.h"
#include "platform/ResetRegistry.h"

#include <QCoreApplication>
#include <QHash>

#include <utility>

namespace kerav {

namespace {

QHash<QString, CodeCountdown *> &countdowns()
{
    static QHash<QString, CodeCountdown *> all;
    return all;
}

void resetCountdowns()
{
    // The table is emptied before the deletions, so the destroyed handlers do not alter the
    // container being walked.
    qDeleteAll(std::exchange(countdowns(), {}));
}

const ResetRegistry::Entry g_resetCountdowns("CodeCountdown.countdowns", &resetCountdowns);

} // namespace

CodeCountdown::CodeCountdown(QObject *parent) : QObject(parent)
{}

CodeCountdown *CodeCountdown::of(const QString &number)
{
    CodeCountdown *&countdown = countdowns()[number];
    if (!countdown) {
        // The application's: it goes with the app, or at a reset.
        countdown = new CodeCountdown(QCoreApplication::instance());
        connect(countdown, &QObject::destroyed, [number] { countdowns().remove(number); });
    }
    return countdown;
}

void CodeCountdown::start()
{
    m_counting = true;
    m_shown = kSeconds;
    // Both values begin at 60, so the first tick shows 60 again, the second 59 and the sixtieth 1;
    // the next one finds 0 and ends the countdown.
    m_next = kSeconds;
    stopTimer();
    m_timer = RepeatingTimer::create(this);
    connect(m_timer.data(), &RepeatingTimer::timeout, this, &CodeCountdown::tick);
    m_timer->start(1000);
    emit changed();
}

void CodeCountdown::tick()
{
    if (m_next == 0) {
        stopTimer();
        m_counting = false;
    } else {
        m_shown = m_next--;
    }
    emit changed();
}

void CodeCountdown::stopTimer()
{
    // Also called from the timer's own tick: it goes once that is over.
    if (RepeatingTimer *timer = m_timer.data()) {
        timer->stop();
        disconnect(timer, nullptr, this, nullptr);
        timer->deleteLater();
        m_timer = nullptr;
    }
}

} // namespace kerav
