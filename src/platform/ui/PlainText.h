#pragma once

#include <QString>

namespace kerav {

// Text from outside on the surfaces that read markup on their own: Qt shows
// a tooltip (and a "what's this") as rich text whenever it looks like markup,
// whatever its widget's format, and a menu entry takes "&" as its shortcut
// mark. These make such text show as it is written.
namespace PlainText {

// The text as a tooltip shows it written: unchanged when Qt would show it
// plain, else as escaped markup of the same text.
QString forToolTip(const QString &text);
// A menu entry's text with each "&" shown as itself.
QString forMenu(const QString &text);

} // namespace PlainText

} // namespace kerav
