#pragma once

#include "Animations.h"
#include "WaitCap.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace kerav::test {

// Spins the event loop until the condition holds or the timeout passes;
// answers whether it held.
[[nodiscard]] inline bool waitUntil(const std::function<bool()> &condition, int timeoutMs = kWaitCapMs)
{
    QDeadlineTimer deadline(timeoutMs);
    // Sleeps in the event loop until something happens, woken now and then
    // for conditions that other threads change without posting an event.
    // (processEvents with a time limit never sleeps: it would spin a core
    // per waiting test and starve the others.)
    QTimer tick;
    tick.start(10);
    while (!condition()) {
        if (deadline.hasExpired())
            return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// waitUntil for a test: a failure says what was awaited and for how long.
[[nodiscard]] inline ::testing::AssertionResult waitFor(const std::function<bool()> &condition,
                                                        const char *what, int timeoutMs = kWaitCapMs)
{
    if (waitUntil(condition, timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "still waiting after " << timeoutMs / 1000 << " s for: " << what;
}

// Spins the event loop until the signal is emitted or the timeout passes.
template <typename Sender, typename Signal>
[[nodiscard]] bool waitForSignal(Sender *sender, Signal signal, int timeoutMs = kWaitCapMs)
{
    bool fired = false;
    QMetaObject::Connection c = QObject::connect(sender, signal, [&fired] { fired = true; });
    const bool ok = waitUntil([&fired] { return fired; }, timeoutMs);
    QObject::disconnect(c);
    return ok;
}

// Spins the event loop until no animation runs in any window for a few
// turns in a row: what a press or a key set going has come to rest. A test
// whose fault would leave the state it awaits unchanged checks the state
// then, and fails at once with the value seen, instead of waiting the cap
// for a change that never comes.
[[nodiscard]] inline ::testing::AssertionResult waitUntilStill(int timeoutMs = kWaitCapMs)
{
    constexpr int kStillTurns = 3;
    int still = 0;
    if (waitUntil([&still] { return (runningAnimations() == 0 ? ++still : (still = 0)) >= kStillTurns; },
                  timeoutMs))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << runningAnimations() << " animations still running after " << timeoutMs / 1000 << " s";
}

// Lets queued work (main-queue callbacks, deferred deletes) run.
inline void drainEvents(int rounds = 3)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

} // namespace kerav::test

// Waits for the state the test then checks (rows held, the last page come,
// a label shown, a signal counted by a spy), never for a time or only for
// the server's count; the test stops loudly when it does not come.
#define WAIT_FOR(condition) ASSERT_TRUE(::kerav::test::waitFor([&] { return bool(condition); }, #condition))
