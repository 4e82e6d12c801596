#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kerav {

// Slides widgets between positions, then runs done. With a zero duration
// everything happens at once, before the call returns.
class Transition
{
public:
    struct Move
    {
        QPointer<QWidget> widget;
        QPoint from;
        QPoint to;
    };

    static void run(const QList<Move> &moves, int durationMs, std::function<void()> done, QObject *context);
};

// A screen on its way out (popped or dismissed, while it slides) takes no
// input: it is switched off, its buttons and keys with it, and its window
// swallows every click until the hold is released, so a second click meant
// for the leaving screen lands nowhere, neither on it nor on the screen
// beneath. Released as the slide ends (or when destroyed); a screen kept for
// another push is switched on again then.
class LeavingHold
{
public:
    LeavingHold() = default;
    ~LeavingHold();
    LeavingHold(const LeavingHold &) = delete;
    LeavingHold &operator=(const LeavingHold &) = delete;

    // Starts holding once the window's widgets are in their places (the
    // shield goes on top of them).
    void begin(QWidget *leaving);
    void release();

private:
    QPointer<QWidget> m_leaving;
    QPointer<QWidget> m_shield;
    bool m_switchedOff = false;
};

} // namespace kerav
