#pragma once

#include <functional>

class QWidget;

namespace kerav {

// The panels a screen opens over itself and that close without a change: a
// picker, a calendar, a chooser. Each says when it opens and closes; while
// one is open and shown, the window's Escape is its cancel.
namespace Sheets {

// `sheet` is open; `cancel` closes it as its own cancel does (nothing
// changed, nothing sent). Opened again, it is on top.
void opened(QWidget *sheet, std::function<void()> cancel);
void closed(QWidget *sheet);
// opened(sheet, cancel) when `open`, else closed(sheet).
void setOpen(QWidget *sheet, bool open, std::function<void()> cancel);
// Whether `sheet` is open (said opened, not closed since, still there).
bool isOpen(const QWidget *sheet);
// Cancels the sheet opened last of those open and shown in `window`;
// false when there is none.
bool cancelTop(const QWidget *window);

} // namespace Sheets

} // namespace kerav
