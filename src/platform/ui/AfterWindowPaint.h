#pragma once

#include <QWidget>

#include <functional>

namespace kerav {

// Runs work once the window the view is in has next painted, behind the
// events waiting then (those that paint set going among them), so that what
// the window shows first does not wait for it; never once the view has gone.
// Main thread.
void afterWindowPaints(QWidget *view, std::function<void()> work);

} // namespace kerav
