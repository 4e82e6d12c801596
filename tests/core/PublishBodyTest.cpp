// The picture tag and the assembly of a post's HTML body.
#include "core/PublishBody.h"
#include "core/BusinessCommon.h"
#include "core/model/PublishVo.h"
#include "core/model/UploadFileVo.h"
#include "core/text/SYTextAttachment.h"

#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Builds an upload record whose two addresses follow from the id: "7" gives img/7.jpg for the full
// picture and img/7-mid.jpg for the middle size, both relative to the domain.
std::shared_ptr<UploadFileVo> file(const QString &id, const QString &domain = "http://f.example.com/")
{
    auto vo = std::make_shared<UploadFileVo>();
    vo->strID = id;
    vo->strDomain = domain;
    vo->strURL = "img/" + id + ".jpg";
    vo->strMidURL = "img/" + id + "-mid.jpg";
    return vo;
}

} // namespace

TEST(PublishBodyTest, PictureTag)
{
    // The shown picture is the middle size, the full one goes into img-max, and both get the
    // domain in front.
    EXPECT_EQ(BusinessCommon::getHtmlImgByImageURL(*file("7")).text(),
              " <img data-img-id=\"7\"  src=\"http://f.example.com/img/7-mid.jpg\"  "
              "img-max=\"http://f.example.com/img/7.jpg\"  style=\"max-width:100%;padding:0px;\" /> ");
    // Values from the server cannot leave their attribute.
    const QString tag =
        BusinessCommon::getHtmlImgByImageURL(*file("1\" onerror=\"x", "http://h/\"><script>")).text();
    // The quote in the id and the one in the domain must come out as &quot;, otherwise the text
    // after them would become attributes or elements of its own.
    EXPECT_FALSE(tag.contains("<script>"));
    EXPECT_FALSE(tag.contains("\" onerror"));
    EXPECT_TRUE(tag.contains("data-img-id=\"1&quot; onerror=&quot;x\""));
}

TEST(PublishBodyTest, HtmlBody)
{
    const QString obj(QChar::ObjectReplacementCharacter);
    const Html A = Html::markup("[A]");
    const Html B = Html::markup("[B]");
    struct Case
    {
        const char *name;
        QString text;
        // Ranges count characters of the unescaped text. In "x" + obj + "\n<i>" + obj the objects
        // stand at 1 and 6, although escaping makes the output before the second one longer.
        QList<TextRange> ranges;
        QList<Html> tags;
        QString html; // null: refused
    } cases[] = {
        {"text only", "a<b>&\"c\"", {}, {}, "a&lt;b&gt;&amp;&quot;c&quot;"},
        {"empty", "", {}, {}, ""},
        {"line breaks",
         "1\n2\r\n3\r4" + QString(QChar::ParagraphSeparator) + "5",
         {},
         {},
         "1<br />2<br />3<br />4<br />5"},
        {"tags in place", "x" + obj + "\n<i>" + obj, {{1, 1}, {6, 1}}, {A, B}, "x[A]<br />&lt;i&gt;[B]"},
        {"tag at the start", obj + "t", {{0, 1}}, {A}, "[A]t"},
        {"a longer run", "ab" + obj + obj + "c", {{2, 2}}, {A}, "ab[A]c"},
        {"more tags than ranges", "x" + obj, {{1, 1}}, {A, B}, QString()},
        {"range past the end", "x" + obj, {{1, 2}}, {A}, QString()},
        {"ranges out of order", obj + obj, {{1, 1}, {0, 1}}, {A, B}, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<Html> html = PublishBody::htmlBody(c.text, c.ranges, c.tags);
        // Null and empty strings compare equal in Qt, so the comparison of the texts cannot tell a
        // refusal from an empty body. This line does.
        EXPECT_EQ(!html, c.html.isNull());
        EXPECT_EQ(html ? html->text() : QString(), c.html);
    }
}

TEST(PublishBodyTest, PictureRunsOfABody)
{
    QTextDocument body;
    QTextCursor cursor(&body);
    SYTextAttachment first;
    first.strImagePath = "/tmp/1.jpg";
    SYTextAttachment second;
    second.strImagePath = "/tmp/2.jpg";
    SYTextAttachment face;
    face.strFaceCHS = "[微笑]";
    const QString obj(QChar::ObjectReplacementCharacter);
    cursor.insertText("开头");
    cursor.insertText(obj, first.toFormat("a"));
    cursor.insertText("\n中间");
    // The same picture twice side by side: two runs.
    cursor.insertText(obj, second.toFormat("b"));
    cursor.insertText(obj, second.toFormat("b"));
    cursor.insertText("\n");
    cursor.insertText(obj, face.toFormat("f"));

    // Both lists start with leftovers, so the call has to replace their contents and not append.
    QList<TextRange> ranges{{99, 1}};
    QStringList paths{"stale"};
    PublishBody::collectPictureRuns(body, ranges, paths);
    // A line break counts as one character: 开头 fills 0 and 1, the first picture is at 2, "\n中间"
    // fills 3 to 5, the twins are at 6 and 7, and the face follows the break at 9.
    EXPECT_EQ(ranges, (QList<TextRange>{{2, 1}, {6, 1}, {7, 1}, {9, 1}}));
    // The face has no image path and yields an empty entry, which keeps the two lists parallel.
    EXPECT_EQ(paths, (QStringList{"/tmp/1.jpg", "/tmp/2.jpg", "/tmp/2.jpg", ""}));

    QTextDocument plain;
    plain.setPlainText("只有文字");
    PublishBody::collectPictureRuns(plain, ranges, paths);
    EXPECT_TRUE(ranges.isEmpty());
    EXPECT_TRUE(paths.isEmpty());
}

TEST(PublishBodyTest, UploadedPicturesRewriteThePost)
{
    const QString obj(QChar::ObjectReplacementCharacter);
    PublishVo rich;
    rich.attriContent = std::make_shared<QTextDocument>();
    // The object character stands at index 3, after "<x>", which is the range set below.
    rich.attriContent->setPlainText("<x>" + obj + "\n");
    rich.aryAttriRange = {{3, 1}};

    // Files that do not match the runs change nothing.
    EXPECT_FALSE(PublishBody::applyUploadedPictures(rich, {}));
    EXPECT_FALSE(PublishBody::applyUploadedPictures(rich, {file("1"), file("2")}));
    EXPECT_TRUE(rich.streamContent.isEmpty());
    EXPECT_EQ(rich.attriContent->toPlainText(), "<x>" + obj + "\n");

    ASSERT_TRUE(PublishBody::applyUploadedPictures(rich, {file("2")}));
    const QString tag2 = BusinessCommon::getHtmlImgByImageURL(*file("2")).text();
    // The stream gets a further " <br /> " after the body. The document gets the body without it,
    // and holds the markup as literal text, tags included.
    EXPECT_EQ(rich.streamContent.text(), "&lt;x&gt;" + tag2 + "<br /> <br /> ");
    EXPECT_EQ(rich.attriContent->toPlainText(), "&lt;x&gt;" + tag2 + "<br />");

    // Without a rich body there are no runs to put the pictures in.
    PublishVo plain;
    plain.aryAttriRange = {{1, 1}};
    EXPECT_FALSE(PublishBody::applyUploadedPictures(plain, {file("1")}));
    EXPECT_TRUE(plain.streamContent.isEmpty());
}
