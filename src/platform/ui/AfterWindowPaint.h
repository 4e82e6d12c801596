#pragma once

#include <QWidget>

#include <functional>

namespace kerav {

// How long work waits for a paint.
struct PaintWait
{
    // The work runs anyway once this long has gone without the paint (a
    // window hidden, or with nothing new to draw); 0 waits for the paint.
    int longestWaitMs = 0;
};

// Runs work once the window the view is in has next painted, behind the
// events waiting then (those that paint set going among them), so that what
// the window shows first does not wait for it; never once the view has gone.
// Main thread.
void afterWindowPaints(QWidget *view, std::function<void()> work, PaintWait wait = {});

// The same once the view's window, whose native window was just made anew,
// is on the screen again: exposed, and painted since. A paint before that
// goes nowhere the screen shows.
void afterWindowShowsAgain(QWidget *view, std::function<void()> work, PaintWait wait = {});

// The same after the next paint of any of the application's windows; never
// once owner has gone.
void afterAnyWindowPaints(QObject *owner, std::function<void()> work, PaintWait wait = {});

} // namespace kerav
