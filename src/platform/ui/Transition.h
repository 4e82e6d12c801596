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

// A screen that slides (pushed or popped, presented or dismissed) takes no
// input until it stands, and nor does any other: the window swallows every
// click and wheel until the hold is released, so a second click meant for
// the screen the user saw lands nowhere, neither on the arriving screen
// (whose bar may already show a button at the same place) nor on the leaving
// one or the one beneath. Keys, shortcuts and input-method text given to the
// window meanwhile are kept, in order, and handed to whatever has the focus
// once no hold is up on it (the arriving screen's field, normally): typed
// text is not lost, and an Enter or Escape acts on the screen that stands
// after the slide. A leaving screen is also switched off, its buttons with
// it; an arriving one keeps what it focuses. Released as the slide ends (or
// when destroyed); a screen kept for another push is switched on again then.
class TransitionHold
{
public:
    TransitionHold() = default;
    ~TransitionHold();
    TransitionHold(const TransitionHold &) = delete;
    TransitionHold &operator=(const TransitionHold &) = delete;

    // Starts holding window once its widgets are in their places (the shield
    // goes on top of them); leaving, if any, is switched off.
    void begin(QWidget *window, QWidget *leaving = nullptr);
    void release();

    // Raises overlay, a view laid over its whole window (an alert), over
    // everything in the window. While a slide holds the window the slide's
    // shield stays over it and takes the clicks; once the last hold on the
    // window is released the overlay is raised again. Then raised runs (at
    // once when no slide holds the window), unless the overlay has gone.
    static void raiseOverlay(QWidget *overlay, std::function<void()> raised = {});

private:
    QPointer<QWidget> m_leaving;
    QPointer<QWidget> m_shield;
    bool m_switchedOff = false;
};

} // namespace kerav
