#pragma once

#include <QString>

class QTextDocument;

namespace kerav {

// What was typed in a conversation and not sent, kept by account and
// conversation in the user defaults (private to the user): a conversation
// left (by its back or Escape), or the app quit with it open, loses no text,
// and opened again finds it in its box, faces and all. The logout drops the
// account's drafts.
namespace ChatDrafts {

// Keeps the box's text from position `from` on for the conversation; an
// empty text forgets it. Kept only while somebody is logged in.
void keep(const QString &conversation, const QTextDocument &text, int from = 0);
void forget(const QString &conversation);
// Puts the kept text at the end of `into`, with the faces' pictures; false
// when there is none.
bool restore(const QString &conversation, QTextDocument *into);
// Puts a text that was to go (faces as their codes) back before the
// conversation's draft: its send failed with its screen gone.
void putBack(const QString &conversation, const QString &text);
// Drops every draft of the logged-in account (its logout).
void forgetAccount();

} // namespace ChatDrafts

} // namespace kerav
