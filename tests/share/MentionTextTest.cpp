// Mention tokens in comment texts, shown as "@name".
#include "share/detail/MentionText.h"
#include "core/model/CommentVo.h"
#include "share/detail/CommentListCell.h"

#include <gtest/gtest.h>

using namespace kerav;
using Span = MentionText::Span;

// Turns comment texts holding tokens of the form [@name id] into the text a reader sees, and
// checks where each name stands in it. A span is a start and a length in the shown text, not in
// the source, and it counts the @ sign. Whatever is no whole token, for want of a name, a numeric
// id or a closing bracket, has to come out as it went in. The later tests make a token and read it
// back, then look at the text a comment row composes.
TEST(MentionText, TokensReadAsNames)
{
    struct Case
    {
        const char *name;
        QString text;
        QString shown;
        QList<Span> mentions;
    };
    // In "two mentions" the first character takes index 0, the first name 1 to 3 and the blank 4,
    // so the second span starts at 5. An escaping backslash is not shown and not counted: the name
    // A\]B reads as @A]B, 4 long.
    const Case cases[] = {
        {"plain text", QStringLiteral("路线很棒"), QStringLiteral("路线很棒"), {}},
        {"one mention",
         QStringLiteral("[@李娜 1002] 路线可以分享一下吗？"),
         QStringLiteral("@李娜 路线可以分享一下吗？"),
         {{0, 3}}},
        {"two mentions",
         QStringLiteral("好[@张三 1] [@李四 22]"),
         QStringLiteral("好@张三 @李四"),
         {{1, 3}, {5, 3}}},
        {"a face beside", QStringLiteral("[微笑][@张三 1]"), QStringLiteral("[微笑]@张三"), {{4, 3}}},
        {"a name with a blank", QStringLiteral("[@Li Na 7]"), QStringLiteral("@Li Na"), {{0, 6}}},
        {"a name with an escaped bracket",
         QStringLiteral("[@A\\]B 9] x"),
         QStringLiteral("@A]B x"),
         {{0, 4}}},
        {"a name with an escaped backslash", QStringLiteral("[@A\\\\ 9]"), QStringLiteral("@A\\"), {{0, 3}}},
        {"a name in brackets", QStringLiteral("[@[王\\] 5]"), QStringLiteral("@[王]"), {{0, 4}}},
        {"a name in brackets unescaped", QStringLiteral("[@[王] 5]"), QStringLiteral("[@[王] 5]"), {}},
        {"left open", QStringLiteral("[@张三 1 好"), QStringLiteral("[@张三 1 好"), {}},
        {"left open before a token",
         QStringLiteral("[@张三 [@李四 2]"),
         QStringLiteral("[@张三 @李四"),
         {{5, 3}}},
        {"no id", QStringLiteral("[@张三]"), QStringLiteral("[@张三]"), {}},
        {"no name", QStringLiteral("[@ 12]"), QStringLiteral("[@ 12]"), {}},
        {"an id that is no number", QStringLiteral("[@see you]"), QStringLiteral("[@see you]"), {}},
        {"a line break inside", QStringLiteral("[@张\n三 1]"), QStringLiteral("[@张\n三 1]"), {}},
        {"a bracket alone", QStringLiteral("a]b[@"), QStringLiteral("a]b[@"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MentionText::Shown shown = MentionText::shown(c.text);
        EXPECT_EQ(shown.text, c.shown);
        EXPECT_EQ(shown.mentions, c.mentions);
    }
}

TEST(MentionText, ATokenMadeReadsBackAsItsName)
{
    // The second name holds both characters that need escaping. Left as it is, its bracket would
    // end the token early and the source would be shown instead of the name.
    for (const QString &name : {QStringLiteral("张三"), QStringLiteral("A]B\\"), QStringLiteral("Li Na")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(MentionText::shown(MentionText::token(name, QStringLiteral("42"))).text,
                  QLatin1Char('@') + name);
    }
}

TEST(MentionText, CommentRowsShowNamesAfterTheReplyPrefix)
{
    CommentVo reply;
    reply.strparentId = QStringLiteral("5");
    reply.strParentUserName = QStringLiteral("张三");
    reply.strContent = QStringLiteral("[@李娜 1002] 同意");
    EXPECT_EQ(CommentListCell::composedText(reply), QStringLiteral("回复 张三：@李娜 同意"));
    // The parent's ID is still set, so a missing name alone is enough to drop the prefix.
    reply.strParentUserName.clear();
    EXPECT_EQ(CommentListCell::composedText(reply), QStringLiteral("@李娜 同意"));
}
