/*
 * Checks text measuring, trimming and image attachments against real Qt fonts and documents. The
 * size tests compare limitSize with QFontMetricsF for the same font, so the expected numbers come
 * from the machine's own metrics. The attachment test puts formats into a QTextDocument and reads
 * them back from its fragments.
 */
#include "core/text/StringHelper.h"
#include "core/text/SYTextAttachment.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kerav;

namespace {
// A size in pixels does not change with the screen's DPI as one in points would. The family is the
// default one, so widths differ between machines.
QFont testFont()
{
    QFont font;
    font.setPixelSize(14);
    return font;
}
} // namespace

TEST(StringHelperTest, OneLineTakesItsOwnWidthAndOneLineHeight)
{
    const QFont font = testFont();
    const QFontMetricsF metrics(font);
    const QSizeF size = StringHelper::limitSize(QStringLiteral("王五 abc"), QSizeF(1000, 1000), font);
    EXPECT_NEAR(size.width(), metrics.horizontalAdvance(QStringLiteral("王五 abc")), 1.0);
    EXPECT_DOUBLE_EQ(size.height(), metrics.lineSpacing());
    // Empty text takes no room at all, not the height of one empty line.
    EXPECT_EQ(StringHelper::limitSize(QString(), QSizeF(100, 100), font), QSizeF(0, 0));
}

TEST(StringHelperTest, WrappedTextStopsAtTheLastLineThatFits)
{
    const QFont font = testFont();
    const qreal line = QFontMetricsF(font).lineSpacing();
    // 200 characters without a space, so the wrapping has to break between ideographs.
    const QString text = QStringLiteral("一二三四五六七八九十").repeated(20);

    const QSizeF open = StringHelper::limitSize(text, QSizeF(100, 100000), font);
    EXPECT_LE(open.width(), 100);
    // The line count is worked back from the height; the exact comparison below then shows that
    // the height is a whole number of lines.
    const int lines = qRound(open.height() / line);
    EXPECT_GT(lines, 3);
    EXPECT_DOUBLE_EQ(open.height(), lines * line);

    // Two and a half lines of room show two lines.
    const QSizeF limited = StringHelper::limitSize(text, QSizeF(100, line * 2.5), font);
    EXPECT_DOUBLE_EQ(limited.height(), 2 * line);
    // Less room than one line still shows the first, truncated.
    EXPECT_DOUBLE_EQ(StringHelper::limitSize(text, QSizeF(100, 3), font).height(), line);
    // Line breaks start new lines.
    EXPECT_DOUBLE_EQ(StringHelper::limitSize(QStringLiteral("a\nb\nc"), QSizeF(100, 1000), font).height(),
                     3 * line);
    // Extra line spacing of the attributes goes between lines.
    const TextAttributes spaced{font, 4};
    // Two lines have one gap, so the 4 counts once and nothing is added after the last line.
    EXPECT_DOUBLE_EQ(StringHelper::limitSize(QStringLiteral("a\nb"), QSizeF(100, 1000), spaced).height(),
                     2 * line + 4);
}

TEST(StringHelperTest, TrimsWhiteSpaceAndLineBreaksAtEitherEnd)
{
    EXPECT_EQ(StringHelper::trimLeftAndRightSpace(QStringLiteral(" \n\t王 五\r\n ")),
              QStringLiteral("王 五"));
    // QString's == treats null and empty alike, so either result passes.
    EXPECT_EQ(StringHelper::trimLeftAndRightSpace(QStringLiteral(" \n")), QString());
}

TEST(SYTextAttachmentTest, FaceCodeAndPathTravelWithTheObjectCharacter)
{
    SYTextAttachment face;
    face.strFaceCHS = QStringLiteral("[微笑]");
    face.image = QImage(24, 24, QImage::Format_ARGB32_Premultiplied);
    face.bounds = QRectF(0, -5, 25, 25);
    SYTextAttachment picture;
    picture.strImagePath = QStringLiteral("/tmp/a.jpg");

    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("你好"));
    cursor.insertImage(face.toFormat(QStringLiteral("face0")));
    cursor.insertText(QStringLiteral("!"));
    cursor.insertImage(picture.toFormat(QStringLiteral("pic0")));

    QStringList found;
    QList<QRectF> bounds;
    // No line break was inserted, so the first block holds everything. Text and images differ in
    // format and form four fragments; fromFormat gives null for the two of text.
    for (QTextBlock::iterator it = document.begin().begin(); !it.atEnd(); ++it) {
        if (auto attachment = SYTextAttachment::fromFormat(it.fragment().charFormat())) {
            found << attachment->strFaceCHS + QLatin1Char('|') + attachment->strImagePath;
            bounds << attachment->bounds;
        }
    }
    EXPECT_EQ(found, QStringList({QStringLiteral("[微笑]|"), QStringLiteral("|/tmp/a.jpg")}));
    // The face keeps its place below the baseline; the picture has none.
    EXPECT_EQ(bounds, QList<QRectF>({QRectF(0, -5, 25, 25), QRectF()}));

    // Plain images of other origins are no attachments.
    QTextImageFormat other;
    other.setName(QStringLiteral("x"));
    EXPECT_EQ(SYTextAttachment::fromFormat(other), nullptr);
}
