#pragma once

#include <QString>
#include <QStringView>

namespace kerav {

// What a post is. The server names it by a type word, read into this once
// where a reply is read (BlogVo::setType); every branch on a post's kind
// compares this. A word it does not know, or none, is Other: a share
// without a type badge, asked for and praised at the share calls.
enum class PostKind { Other, Blog, Vote, Question, Answer, Activity };

// The kind the server's word names: "blog", "vote", "qa", "answer",
// "activity"; Other for any other word.
inline PostKind postKindOf(QStringView word)
{
    if (word == u"blog")
        return PostKind::Blog;
    if (word == u"vote")
        return PostKind::Vote;
    if (word == u"qa")
        return PostKind::Question;
    if (word == u"answer")
        return PostKind::Answer;
    if (word == u"activity")
        return PostKind::Activity;
    return PostKind::Other;
}

// The server's word for a kind, as routes and requests carry it; empty for
// Other.
inline QString postKindWord(PostKind kind)
{
    switch (kind) {
    case PostKind::Blog:
        return QStringLiteral("blog");
    case PostKind::Vote:
        return QStringLiteral("vote");
    case PostKind::Question:
        return QStringLiteral("qa");
    case PostKind::Answer:
        return QStringLiteral("answer");
    case PostKind::Activity:
        return QStringLiteral("activity");
    case PostKind::Other:
        break;
    }
    return QString();
}

} // namespace kerav
