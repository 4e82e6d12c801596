#pragma once

#include <QEasingCurve>
#include <QObject>

#include <functional>

namespace kerav::HomeAnimation {

// Runs step with the progress (0 to 1, eased) over ms milliseconds, then
// done; both only while the context lives. When screen transitions are
// switched off (tests, offscreen) it runs step(1) and done at once.
void run(QObject *context, int ms, QEasingCurve::Type easing, std::function<void(double)> step,
         std::function<void()> done = {});
// Runs done after ms milliseconds (at once when transitions are off).
void after(QObject *context, int ms, std::function<void()> done);

} // namespace kerav::HomeAnimation
