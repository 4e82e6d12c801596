/*
 * Checks how FaceLabel splits text into face codes such as "[微笑]" and plain pieces, measures it,
 * lays it out and draws it. The usual path is calculateTextHeight, then setText, then a render;
 * afterwards faces are found in aryGifImage and the other characters in drawnCharacters(). Text
 * without faces is checked by the pixels it leaves. Codes are looked up in the shared FaceTable,
 * which the fixture fills with three faces and resets at the end. Positions are expressed in the
 * line height L, so they hold for whatever font is installed.
 */
#include "ui/faces/FaceLabel.h"
#include "ui/faces/FaceTable.h"

#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPixmap>

#include <cmath>
#include <ctime>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

QVariantMap face(const QString &chs, const QString &image)
{
    return {{QStringLiteral("chs"), chs}, {QStringLiteral("image"), image}};
}

// Whether the label, drawn on white, shows a red pixel anywhere.
bool drawsRed(FaceLabel &label)
{
    QImage image(label.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    label.render(&image);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c(image.pixel(x, y));
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                return true;
        }
    return false;
}

// CPU time of the calling thread: other work on a busy machine does not count.
qint64 threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds and nanoseconds are brought to milliseconds together; the fraction is cut off.
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

struct FaceLabelFixture : ::testing::Test
{
    FaceLabelFixture()
    {
        // The order counts: the position in this list is what the lookup returns, so "[色]" is 2
        // and has the image "face_03".
        FaceTable::setAryFace(
            {face("[微笑]", "face_01"), face("[撇嘴]", "face_02"), face("[色]", "face_03")});
        font.setPixelSize(16);
        // The height of one line, the unit of the expected positions below.
        L = QFontMetricsF(font).height();
    }
    ~FaceLabelFixture() override { FaceTable::reset(); }

    // Measures, sets and draws the text on a label of the given width.
    FaceLabel &show(const QString &text, double width, int lines = 0)
    {
        // Replaces the label of the call before, so a reference that call returned is dead from
        // here on. Tests finish with one label before they ask for the next.
        label.reset(new FaceLabel(QRectF(0, 0, width, 300), font));
        // The limit is set ahead of measuring, so that measuring and drawing work under the same
        // one.
        label->setNumberOfLines(lines);
        label->calculateTextHeight(text, QSizeF(width, 1000));
        label->setText(text);
        label->resize(int(width), 300);
        // The picture itself is thrown away; rendering makes the label paint before the tests read
        // its lists.
        QPixmap canvas(label->size());
        label->render(&canvas);
        return *label;
    }

    QFont font;
    double L = 0;
    std::unique_ptr<FaceLabel> label;
};

} // namespace

TEST(FaceTable, LoadsTheShippedTable)
{
    // Drops any table set earlier, so the next call has to load the one that ships with the
    // program.
    FaceTable::reset();
    const QVariantList &faces = FaceTable::aryFace();
    // Fatal on failure, since first() needs an entry.
    ASSERT_GE(faces.size(), 21);
    const QVariantMap first = faces.first().toMap();
    EXPECT_EQ(first.value("chs").toString(), QStringLiteral("[微笑]"));
    EXPECT_FALSE(FaceTable::faceImage(first.value("image").toString()).isNull());
    for (const QVariant &entry : faces) {
        const QString chs = entry.toMap().value("chs").toString();
        EXPECT_TRUE(chs.startsWith('[') && chs.endsWith(']')) << chs.toStdString();
        EXPECT_FALSE(FaceTable::faceImage(entry.toMap().value("image").toString()).isNull());
    }
    // A missing file gives an empty list, not an error.
    EXPECT_TRUE(FaceTable::loadFaceTable("/nonexistent/KeravFace.plist").isEmpty());
}

TEST(FaceLabelPieces, SplitsCodesAndText)
{
    struct Case
    {
        QString text;
        QStringList pieces;
    };
    // A piece is a code when a "]" closes the nearest "[" before it. In "ab[cd[微笑]ef" the first
    // bracket is followed by another before it is closed, so it stays in the text "ab[cd". The
    // table is not asked: the unknown code is cut out as well.
    const Case cases[] = {
        {"", {}},
        {"abc", {"abc"}},
        {"ab[c", {"ab[c"}},
        {"ab]c", {"ab]c"}},
        {"ab[cd[微笑]ef", {"ab[cd", "[微笑]", "ef"}},
        {"x]y[微笑]", {"x]y", "[微笑]"}},
        {"[[微笑]", {"[", "[微笑]"}},
        {"[微笑][色]", {"[微笑]", "[色]"}},
        {"[未知]z", {"[未知]", "z"}},
    };
    for (const Case &c : cases) {
        FaceLabel label;
        label.getImageRange(c.text);
        EXPECT_EQ(label.aryTextFace, c.pieces) << c.text.toStdString();
    }
}

TEST_F(FaceLabelFixture, FaceLookup)
{
    // The result is the index in the table, and the brackets belong to the code.
    EXPECT_EQ(FaceLabel::checkFaceExist("[色]"), 2);
    EXPECT_EQ(FaceLabel::checkFaceExist("色"), -1);
    EXPECT_EQ(FaceLabel::checkFaceExist("[未知]"), -1);
    // The lookup follows a change of table at once; with an empty one nothing is found.
    FaceTable::setAryFace({});
    EXPECT_EQ(FaceLabel::checkFaceExist("[色]"), -1);
}

TEST_F(FaceLabelFixture, MeasuresEmptyAndPlainText)
{
    FaceLabel label(QRectF(0, 0, 200, 40), font);
    // Empty text has no width but still the height of one line.
    EXPECT_EQ(label.calculateTextHeight("", QSizeF(200, 1000)), QSizeF(0, L));
    const QString plain = QStringLiteral("没有表情的一段文字");
    EXPECT_EQ(label.calculateTextHeight(plain, QSizeF(200, 1000)),
              Common::getStringSize(plain, font, QSizeF(200, 1000), LineBreakMode::ByCharWrapping));
}

TEST_F(FaceLabelFixture, PlainTextIsDrawnAsItWasMeasured)
{
    initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
    // Words that wrap sooner at word breaks than anywhere.
    const QString text = QStringLiteral("abcdefg abcdefg abcdefg abcdefg abcdefg abcdefg");
    // Room for about 1.6 words. Breaking at words puts one on a line and needs six lines; breaking
    // anywhere fills the lines and needs about four. The two ways of wrapping thus differ in
    // height.
    const double width = std::ceil(QFontMetricsF(font).horizontalAdvance(QStringLiteral("abcdefg ")) * 1.6);
    // Gives the last row with a dark pixel, or -1 for an empty picture. The scan runs from the top
    // without stopping, so later rows overwrite earlier ones.
    auto lowestInk = [](FaceLabel &label) {
        QImage image(label.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        label.render(&image);
        int lowest = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (QColor(image.pixel(x, y)).lightness() < 128)
                    lowest = y;
        return lowest;
    };
    FaceLabel label(QRectF(0, 0, width, 300), font);
    const QSizeF size = label.calculateTextHeight(text, QSizeF(width, 1000));
    // A condition for the rest: if both ways of wrapping were equally high, the checks below could
    // not tell them apart.
    ASSERT_GT(Common::getStringSize(text, font, QSizeF(width, 1000), LineBreakMode::ByWordWrapping).height(),
              size.height());
    label.setText(text);
    label.resize(int(width), 300);
    const int lowest = lowestInk(label);
    // The lowest ink must lie in the last measured line: below its top, or too few lines were
    // drawn, and above its bottom, or too many were.
    EXPECT_GT(lowest, size.height() - L);
    EXPECT_LT(lowest, size.height());

    // A line limit holds without faces too.
    label.setNumberOfLines(1);
    // The limit was set after the text, without measuring again, and has to hold at the next
    // paint.
    EXPECT_LT(lowestInk(label), L);

    // The reply name keeps its colour without faces.
    FaceLabel reply(QRectF(0, 0, 300, 40), font);
    // Start 3 and length 2 pick the name: "回复" and the space take 0 to 2, the name 3 and 4.
    reply.setReplyNameColor(QColor(255, 0, 0), 3, 2);
    const QString replyText = QStringLiteral("回复 张三：好的");
    reply.calculateTextHeight(replyText, QSizeF(300, 1000));
    reply.setText(replyText);
    EXPECT_TRUE(drawsRed(reply));
    resetGlobalValue();
}

TEST_F(FaceLabelFixture, LaysOutFacesBesideText)
{
    // A face is a square 4 larger than the line; placed at y = -2 it stands out by 2 above and
    // below.
    const double side = L + 4;
    // Two faces side by side on one line.
    FaceLabel &two = show("[微笑][色]", 300);
    ASSERT_EQ(two.aryGifImage.size(), 2);
    EXPECT_EQ(two.aryGifImage[0].frame, QRectF(0, -2, side, side));
    EXPECT_EQ(two.aryGifImage[1].frame, QRectF(side, -2, side, side));
    EXPECT_EQ(two.aryGifImage[1].image, QStringLiteral("face_03"));
    EXPECT_TRUE(two.drawnCharacters().isEmpty());
    // The overhang does not add to the height: two faces are 2 * side wide and one line high.
    EXPECT_EQ(two.calculateTextHeight("[微笑][色]", QSizeF(300, 1000)), QSizeF(2 * side, L));

    // A face that does not fit at the end of a line opens the next one.
    FaceLabel &wrap = show("[微笑][色]", side * 1.5);
    ASSERT_EQ(wrap.aryGifImage.size(), 2);
    EXPECT_EQ(wrap.aryGifImage[1].frame.topLeft(), QPointF(0, L - 2));
    EXPECT_EQ(wrap.calculateTextHeight("[微笑][色]", QSizeF(side * 1.5, 1000)), QSizeF(side, 2 * L));

    // "\n" starts a new line of height L.
    FaceLabel &broken = show("a\n[微笑]", 300);
    ASSERT_EQ(broken.aryGifImage.size(), 1);
    EXPECT_EQ(broken.aryGifImage[0].frame.topLeft(), QPointF(0, L - 2));

    // An unknown code is drawn as its characters, brackets included.
    FaceLabel &unknown = show("[未知]", 300);
    EXPECT_TRUE(unknown.aryGifImage.isEmpty());
    // The characters are drawn one by one, so they are joined again for the comparison.
    QString drawn;
    for (const auto &c : unknown.drawnCharacters())
        drawn += c.text;
    EXPECT_EQ(drawn, QStringLiteral("[未知]"));
}

TEST_F(FaceLabelFixture, LineLimitStopsWithoutEllipsis)
{
    const double side = L + 4;
    // Two faces fit in 2.5 sides and the third would need a second line, which the limit of 1 does
    // not grant. With 0 there is no limit and all three are placed.
    FaceLabel &one = show("[微笑][色][撇嘴]", side * 2.5, 1);
    EXPECT_EQ(one.aryGifImage.size(), 2);
    FaceLabel &all = show("[微笑][色][撇嘴]", side * 2.5, 0);
    EXPECT_EQ(all.aryGifImage.size(), 3);
}

TEST_F(FaceLabelFixture, SurrogatePairsStayWhole)
{
    FaceLabel &label = show(QStringLiteral("[微笑]😀x"), 300);
    const auto chars = label.drawnCharacters();
    // Two entries, the emoji and the "x": the pair counts as one drawn character although it is
    // two UTF-16 units. The face is not among them.
    ASSERT_EQ(chars.size(), 2);
    EXPECT_EQ(chars[0].text, QStringLiteral("😀"));
}

TEST_F(FaceLabelFixture, ReplyColouringWithFaces)
{
    const QColor name(10, 20, 30);
    // Built by hand because the colours have to be set before the text is measured and drawn,
    // which show() leaves no room for.
    label.reset(new FaceLabel(QRectF(0, 0, 300, 100), font));
    const QString text = QStringLiteral("回复 张三：好[微笑]");
    label->setReplyNameColor(name, 3, 2);
    label->calculateTextHeight(text, QSizeF(300, 1000));
    label->setText(text);
    QPixmap canvas(label->size());
    label->render(&canvas);

    const auto chars = label->drawnCharacters();
    // Seven characters are left once the face is taken out: two for the prefix, a space, two for
    // the name, the colon and one more.
    ASSERT_EQ(chars.size(), 7);
    const QColor prefix = SkinManage::colorNamed("Comment_Reply_Color");
    const QColor plain = label->palette().color(QPalette::WindowText);
    // A skin may lack this colour; the prefix then takes the plain text colour.
    EXPECT_EQ(chars[0].color, prefix.isValid() ? prefix : plain);
    EXPECT_EQ(chars[1].color, prefix.isValid() ? prefix : plain);
    EXPECT_EQ(chars[3].color, name);
    EXPECT_EQ(chars[4].color, name);
    EXPECT_EQ(chars[6].color, plain);
    EXPECT_EQ(label->aryGifImage.size(), 1);
}

TEST_F(FaceLabelFixture, HighlightedRunsTakeTheirColour)
{
    const QColor mention(10, 20, 30);
    label.reset(new FaceLabel(QRectF(0, 0, 300, 100), font));
    // Offsets count in the whole text, across the face's piece.
    const QString text = QStringLiteral("好[微笑]@张三 x");
    // In the whole text the code fills 1 to 4, so "@" is at 5 and the run ends at 7. Among the
    // drawn characters, where the face is missing, the same run is 1 to 3.
    label->setHighlights(mention, {{5, 3}});
    label->calculateTextHeight(text, QSizeF(300, 1000));
    label->setText(text);
    QPixmap canvas(label->size());
    label->render(&canvas);
    const auto chars = label->drawnCharacters();
    ASSERT_EQ(chars.size(), 6);
    const QColor plain = label->palette().color(QPalette::WindowText);
    const QList<QColor> expected{plain, mention, mention, mention, plain, plain};
    for (int i = 0; i < chars.size(); ++i)
        EXPECT_EQ(chars[i].color, expected[i]) << i;

    // Without faces the run keeps its colour too.
    FaceLabel bare(QRectF(0, 0, 300, 40), font);
    bare.setHighlights(QColor(255, 0, 0), {{1, 3}});
    bare.calculateTextHeight(QStringLiteral("好@张三"), QSizeF(300, 1000));
    bare.setText(QStringLiteral("好@张三"));
    // Checked by its pixels, as the colour must reach the text that is drawn without faces.
    EXPECT_TRUE(drawsRed(bare));
}

TEST_F(FaceLabelFixture, SecondTextReplacesTheFirst)
{
    FaceLabel label(QRectF(0, 0, 300, 100), font);
    label.calculateTextHeight("[微笑]a", QSizeF(300, 1000));
    label.setText("[微笑]a");
    // Measuring again on the same label has to start a new list of pieces; appended ones would
    // make four.
    label.calculateTextHeight("b[色]", QSizeF(300, 1000));
    label.setText("b[色]");
    EXPECT_EQ(label.aryTextFace, QStringList({"b", "[色]"}));
}

TEST_F(FaceLabelFixture, SharedMeasuringLabelTakesTheFont)
{
    FaceLabel *shared = FaceLabel::getFaceLabelInstanceWithFont(font);
    EXPECT_TRUE(shared->bShowGIF);
    // The instance is shared: asking with another font returns the same label and changes its
    // font, so a caller must not count on an earlier font after someone else has asked.
    EXPECT_EQ(shared, FaceLabel::getFaceLabelInstanceWithFont(QFont()));
    EXPECT_EQ(shared->font(), QFont());
}

TEST_F(FaceLabelFixture, LongTextSplitsInOnePassAndRowsShowABoundedPart)
{
    // 1 MB of codes: copying the rest after each code took hours.
    QString codes;
    // The unit has four characters, so the text ends at exactly 1 << 20, and each unit gives two
    // pieces: half as many pieces as characters.
    while (codes.size() < (1 << 20))
        codes += QStringLiteral("[色]a");
    const qint64 start = threadCpuMs();
    FaceLabel pieces;
    pieces.getImageRange(codes);
    // A wide limit in processor time, meant to catch quadratic work and not small differences in
    // speed.
    EXPECT_LT(threadCpuMs() - start, 5000);
    ASSERT_EQ(pieces.aryTextFace.size(), codes.size() / 2);
    // Joined again, the pieces give the text back, so splitting loses and doubles nothing.
    EXPECT_EQ(pieces.aryTextFace.join(QString()), codes);

    // A row measures and shows the first characters and "…", with or without
    // faces; the surrogate pair at the bound is left whole out of it.
    const qsizetype bound = FaceLabel::kMaxShownLength;
    // One short of the bound, so the pair's first half is the last unit inside it and its second
    // half the first outside. A plain cut would leave a lone surrogate; the whole pair is dropped
    // instead.
    QString plain(bound - 1, QLatin1Char('x'));
    plain += QStringLiteral("😀");
    // Fills the text up to the same length as the codes.
    plain += QString((1 << 20) - plain.size(), QLatin1Char('y'));
    EXPECT_EQ(FaceLabel::shownText(plain), QString(bound - 1, QLatin1Char('x')) + QChar(0x2026));
    // A text within the bound comes back unchanged, without "…".
    EXPECT_EQ(FaceLabel::shownText(QStringLiteral("[色]")), QStringLiteral("[色]"));
    for (const QString &text : {codes, plain}) {
        const QString shown = FaceLabel::shownText(text);
        // The extra one is for the "…".
        ASSERT_LE(shown.size(), bound + 1);
        // Measures the shortened text on its own; the full text must give the same size, which
        // shows that the measure stops at the bound too.
        FaceLabel reference(QRectF(0, 0, 200, 40), font);
        const QSizeF expected = reference.calculateTextHeight(shown, QSizeF(200, 1e6));
        FaceLabel &row = show(text, 200);
        EXPECT_EQ(row.calculateTextHeight(text, QSizeF(200, 1e6)), expected);
        EXPECT_EQ(row.aryTextFace.join(QString()), shown);
        EXPECT_LE(row.text().size(), bound + 1);
    }
}
