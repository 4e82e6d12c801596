#pragma once

#include <QList>
#include <QString>

namespace kerav {

// A comment's text holds each mentioned user as a token "[@name id] " (the
// name with "\" and "]" escaped by a backslash). Shown, a token reads
// "@name": the id is the server's, no reader's.
namespace MentionText {

struct Span
{
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const Span &) const = default;
};

struct Shown
{
    QString text;
    // Where each "@name" stands in text.
    QList<Span> mentions;
};

// The text with every well-formed token as "@name"; anything else, a
// bracket left open or a token without a name or a number id, stays as
// written.
Shown shown(const QString &text);

// The bare token "[@name id]" of a user (without its trailing blank).
QString token(const QString &name, const QString &id);

} // namespace MentionText

} // namespace kerav
