#pragma once

#include <QString>

class QTextDocument;

namespace kerav {

// What was typed in a conversation and not sent, kept for the run by account
// and conversation: a conversation left (by its back or Escape) loses no
// text, and opened again finds it in its box, faces and all. Kept in memory
// only: nobody's unsent words are written to the device.
namespace ChatDrafts {

// Keeps the box's text for the conversation; an empty text forgets it.
void keep(const QString &conversation, const QTextDocument &text);
void forget(const QString &conversation);
// Puts the kept text at the end of `into`, with the faces' pictures; false
// when there is none.
bool restore(const QString &conversation, QTextDocument *into);

} // namespace ChatDrafts

} // namespace kerav
