// The HTML sent in the fields the server keeps as HTML: typed text escaped,
// the app's own markup with its values escaped.
#include "core/Html.h"
#include "support/JsonFixture.h"

#include <gtest/gtest.h>

using namespace kerav;

// A carriage return with a line feed counts as one break, so "1\n2\r\n3" has two and not three.
// Ampersands are escaped even in what looks like an entity, so the reader sees exactly what was
// typed.
TEST(HtmlTest, TypedTextIsTextWithItsLineBreaks)
{
    const struct
    {
        const char *name;
        QString typed;
        QString html;
    } cases[] = {
        {"markup", "<img src=\"http://host/p.png\"> & <b>粗</b>",
         "&lt;img src=&quot;http://host/p.png&quot;&gt; &amp; &lt;b&gt;粗&lt;/b&gt;"},
        {"an entity stays as typed", "&amp;", "&amp;amp;"},
        {"every line break",
         "1\n2\r\n3\r4" + QString(QChar::LineSeparator) + "5" + QString(QChar::ParagraphSeparator) + "6",
         "1<br />2<br />3<br />4<br />5<br />6"},
        {"nothing", "", ""},
    };
    for (const auto &c : cases) {
        // The trace adds the row's name to a failure, since the HTML alone does not tell which
        // rule broke.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Html::typed(c.typed).text(), c.html);
    }
}

// Placeholders are looked up in the template only. With the values "%2" and "x", "%1|%2" gives
// "%2|x"; replacing one after the other would give "x|x". Joining adds no second escaping, and
// server HTML goes in unchanged.
TEST(HtmlTest, MarkupTakesItsValuesEscapedInOnePass)
{
    const struct
    {
        const char *name;
        Html html;
        QString text;
    } cases[] = {
        {"no values", Html::markup("<br>100%1"), "<br>100%1"},
        {"values escaped", Html::markup("<a title=\"%1\">%2</a>", {"\"><script>", "a&b"}),
         "<a title=\"&quot;&gt;&lt;script&gt;\">a&amp;b</a>"},
        {"a value's own %2 stays", Html::markup("%1|%2", {"%2", "x"}), "%2|x"},
        {"a % with no value after it stays", Html::markup("%1 %3 100% %", {"a"}), "a %3 100% %"},
        {"joined",
         Html::typed("<i>") + Html::markup("<hr>") + Html::fromServer(test::serverHtml("<p>原文</p>")),
         "&lt;i&gt;<hr><p>原文</p>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.html.text(), c.text);
    }
}
