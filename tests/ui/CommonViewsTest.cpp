/*
 * Exercises the Common helpers that place a button's image and title, measure text, find a cell's
 * table, picture a view and style buttons, and the PasswordDots helper for password fields. The
 * fixture sets the platform version and screen size before a test and clears them after it; one
 * test clears them early to see the other branch. Expected numbers are built from the metrics of
 * the button's own font, so they do not depend on the fonts installed. The skin is process-wide
 * state, so the test that switches it puts the day skin back.
 */
#include "ui/views/CommonViews.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "support/Contrast.h"
#include "ui/views/PasswordDots.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kerav;

namespace {

class CommonViewsTest : public ::testing::Test
{
protected:
    void SetUp() override { initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568)); }
    void TearDown() override { resetGlobalValue(); }

    // A button with a 20 x 24 image and a title.
    static std::unique_ptr<Button> button()
    {
        // The image's 20 and 24 come back in the expected insets: 20 as a sideways shift, 24 as
        // part of a downward one.
        auto b = std::make_unique<Button>();
        QPixmap image(20, 24);
        image.fill(Qt::red);
        b->setImage(image);
        b->setTitle(QStringLiteral("分享"));
        return b;
    }
};

// Insets as the layouts give them: top, left, bottom, right.
QMargins insets(int top, int left, int bottom, int right)
{
    // QMargins takes left, top, right, bottom, so the values are reordered here; passing them
    // straight through would swap the sides.
    return QMargins(left, top, right, bottom);
}

} // namespace

TEST_F(CommonViewsTest, ButtonInsets)
{
    auto b = button();
    // Measured in fractions and rounded afterwards, since the insets are whole numbers.
    const QSizeF title = QFontMetricsF(b->font()).size(Qt::TextSingleLine, b->currentTitle());
    const int tw = qRound(title.width());
    const int th = qRound(title.height());

    // Image above title with a gap of 5: the title goes left by the image's width, 20, and down by
    // 24 + 5 = 29, while the image goes up by the title's height plus 5.
    Common::setButtonImageTitlePosition(b.get(), 5);
    EXPECT_EQ(b->titleEdgeInsets(), insets(0, -20, -29, 0));
    EXPECT_EQ(b->imageEdgeInsets(), insets(-(th + 5), 0, 0, -tw));

    Common::setButtonImageLeftTitleRight(b.get(), 6);
    EXPECT_EQ(b->titleEdgeInsets(), insets(0, 0, 0, -6));
    EXPECT_EQ(b->imageEdgeInsets(), insets(0, -6, 0, 0));

    // Image on the right with a gap of 4: the title gives up the image's width on the left and
    // gets 20 + 4 = 24 on the right, and the image moves past the title's width plus 4.
    Common::setButtonImageRightTitleLeft(b.get(), 4);
    EXPECT_EQ(b->titleEdgeInsets(), insets(0, -20, 0, 24));
    EXPECT_EQ(b->imageEdgeInsets(), insets(0, tw + 4, 0, -tw));

    // Kept to show that placing the title leaves the image's insets as the call before set them.
    const QMargins image = b->imageEdgeInsets();
    Common::setButtonTitleHPosition(b.get(), 100, 10);
    // The unrounded width goes in and the result is rounded once. A title 30 wide would give -2 *
    // (50 - 10 - 15) = -50.
    EXPECT_EQ(b->titleEdgeInsets(), insets(0, qRound(-2 * (50 - 10 - title.width() / 2)), 0, 0));
    EXPECT_EQ(b->imageEdgeInsets(), image);

    // A null button has to be accepted; getting past this call is the whole check.
    Common::setButtonImageTitlePosition(nullptr, 5);
}

TEST_F(CommonViewsTest, OldPlatformClassCountsNoTitle)
{
    // Without the global values the title's width counts as 0, so the image's insets shrink from
    // tw + 4 and -tw to 4 and 0. TearDown resets a second time, which must do no harm.
    resetGlobalValue();
    auto b = button();
    Common::setButtonImageRightTitleLeft(b.get(), 4);
    EXPECT_EQ(b->imageEdgeInsets(), insets(0, 4, 0, 0));
}

TEST_F(CommonViewsTest, TextHeights)
{
    EXPECT_EQ(Common::getTextViewHeight(200, QString(), nullptr), 0);
    const double one = Common::getTextViewHeight(200, QStringLiteral("一行"), nullptr);
    // Sixty ideographs cannot fit in a width of 200, so this text has to wrap and come out taller
    // than the single line.
    const double wrapped = Common::getTextViewHeight(200, QString(60, QChar(0x5B57)), nullptr);
    EXPECT_GT(one, 16);
    EXPECT_GT(wrapped, one);

    QTextEdit view;
    view.resize(200, 40);
    view.setPlainText(QStringLiteral("一行\n"));
    const double trailing = Common::measureHeight(&view);
    view.setPlainText(QStringLiteral("一行"));
    // A trailing empty line counts.
    EXPECT_GT(trailing, Common::measureHeight(&view));
}

namespace {
class OneRow : public TableViewDataSource
{
public:
    int numberOfRows(TableView *, int) override { return 1; }
    TableViewCell *cellForRow(TableView *table, const IndexPath &) override
    {
        // A new cell is made only when the table has none with this identifier to give back.
        if (TableViewCell *cell = table->dequeueReusableCell(QStringLiteral("c")))
            return cell;
        return new TableViewCell(QStringLiteral("c"));
    }
};
} // namespace

TEST_F(CommonViewsTest, TableOfACell)
{
    TableView table;
    OneRow source;
    table.resize(320, 400);
    table.setDataSource(&source);
    table.reloadData();
    table.show();
    // Fatal on failure, because first() below must not be called on an empty list.
    ASSERT_FALSE(table.visibleCells().isEmpty());
    EXPECT_EQ(Common::getTableViewByCell(table.visibleCells().first()), &table);
    TableViewCell loose(QStringLiteral("x"));
    EXPECT_EQ(Common::getTableViewByCell(&loose), nullptr);
    EXPECT_EQ(Common::getTableViewByCell(nullptr), nullptr);
}

TEST_F(CommonViewsTest, PictureOfAView)
{
    QWidget view;
    view.resize(30, 20);
    view.setStyleSheet(QStringLiteral("background: blue"));
    const QImage image = Common::getImageFromView(&view);
    // On a dense screen the image holds more pixels than the view has points; dividing by the
    // ratio makes the sizes comparable.
    EXPECT_EQ(image.size() / image.devicePixelRatio(), QSize(30, 20));
    EXPECT_TRUE(Common::getImageFromView(nullptr).isNull());
}

using test::contrast;

// The primary button keeps its meaning in both skins: white on the accent
// by day and on a deeper accent at night, where white on the accent itself
// would not read; disabled it looks disabled (not the accent, not white on
// a pale slab) and its title still reads at 3:1.
TEST_F(CommonViewsTest, PrimaryButtonReadsInBothSkins)
{
    for (const int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin == SkinManage::kDaySkin ? "day" : "night");
        SkinManage::setCurrentSkin(skin);
        Button b;
        // The picture is there to be removed: the style has to clear it.
        b.setBackgroundImage(QPixmap(2, 2));
        Common::stylePrimaryButton(&b);
        const QColor fill = b.backgroundColor();
        if (skin == SkinManage::kDaySkin) {
            EXPECT_EQ(fill, QColor(239, 111, 88));
        } else {
            EXPECT_GE(contrast(fill, Qt::white), 4.5) << fill.name().toStdString();
            // hueF runs from 0 to 1, so 0.01 allows about 3.6 degrees: the night fill may be
            // darker but not another colour.
            EXPECT_NEAR(fill.hueF(), QColor(239, 111, 88).hueF(), 0.01) << "the brand's hue";
        }
        EXPECT_EQ(b.currentTitleColor(), QColor(Qt::white));
        EXPECT_TRUE(b.backgroundImage().isNull()) << "a picture would cover the colours";
        // currentTitleColor follows the state the button is in, while the disabled background is
        // asked for by its state.
        b.setEnabled(false);
        EXPECT_EQ(b.backgroundColor(Button::Disabled),
                  SkinManage::colorNamed(QStringLiteral("Table_Selected_Color")));
        EXPECT_EQ(b.currentTitleColor(), SkinManage::colorNamed(QStringLiteral("Tab_Item_Color")));
        EXPECT_GE(contrast(b.currentTitleColor(), b.backgroundColor(Button::Disabled)), 3.0);
    }
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
}

TEST_F(CommonViewsTest, ChipTitleShrinksToFitDownToItsFloor)
{
    struct Case
    {
        const char *name;
        QString title;
        int width;
        // False means the title is still too wide when the smallest size is reached.
        bool fits; // at the floor or above
    };
    // Where a glyph is as wide as the pixel size, seven characters at 13 need 91 but have 92 - 12
    // = 80, so 11 fits with 77. Sixteen characters need 160 even at 10, far more than 85 - 12 =
    // 73.
    const Case cases[] = {
        {"short stays at 13", QStringLiteral("实施"), 85, true},
        {"long shrinks", QStringLiteral("子公司评奖退回"), 92, true},
        {"too long stops at the floor", QStringLiteral("青禾科技有限公司青禾科技有限公司"), 85, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Button b;
        QFont font = b.font();
        font.setPixelSize(13);
        b.setFont(font);
        b.setTitle(c.title);
        b.resize(c.width, 44);
        Common::fitButtonTitle(&b, 10);
        const int size = b.font().pixelSize();
        const double width = QFontMetricsF(b.font()).horizontalAdvance(c.title);
        EXPECT_GE(size, 10);
        EXPECT_LE(size, 13);
        // The title may use the button's width less 12. The comparison works both ways: a title
        // expected not to fit must really overflow at the size chosen.
        EXPECT_EQ(width <= c.width - 12, c.fits) << size;
        if (QFontMetricsF(font).horizontalAdvance(c.title) <= c.width - 12)
            EXPECT_EQ(size, 13) << "a title that fits keeps its size";
    }
}

// Password dots are one size whatever the form's font; the hint, and the
// text shown in the clear, keep the form's.
TEST_F(CommonViewsTest, PasswordDotsAreOneSizeOnEveryForm)
{
    QLineEdit small;
    QFont font = small.font();
    font.setPixelSize(13);
    small.setFont(font);
    QLineEdit large;
    font.setPixelSize(16);
    large.setFont(font);
    // The helper is applied while the fields are empty, so the change of font has to happen when
    // the text arrives.
    for (QLineEdit *field : {&small, &large}) {
        field->setPlaceholderText(QStringLiteral("密码"));
        PasswordDots::apply(field);
        field->setText(QStringLiteral("abc123"));
    }
    EXPECT_EQ(small.font().pixelSize(), large.font().pixelSize());
    // displayText is what the field paints, the mask characters while it hides its text, so this
    // compares the widths of the dots themselves.
    EXPECT_EQ(QFontMetrics(small.font()).horizontalAdvance(small.displayText()),
              QFontMetrics(large.font()).horizontalAdvance(large.displayText()));

    // Emptying the field must bring back the size it had before the helper was applied.
    small.clear();
    EXPECT_EQ(small.font().pixelSize(), 13) << "the hint in the form's font";
    small.setEchoMode(QLineEdit::Normal);
    small.setText(QStringLiteral("abc123"));
    EXPECT_EQ(small.font().pixelSize(), 13) << "shown in the clear";
}
