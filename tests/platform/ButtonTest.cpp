/*
 * Checks how Button chooses its title and colour by state, answers clicks and draws a title too
 * long for it, and how Views keeps fractional frames and finds tagged widgets. Most values are set
 * and read straight back; the cut title is judged from the pixels of a grabbed picture.
 */
#include "platform/ui/Button.h"
#include "platform/ui/Views.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;

TEST(ButtonTest, StateValuesFallBackToNormal)
{
    Button b(Button::Custom);
    b.resize(80, 42);
    b.setTitle(QStringLiteral("全部"));
    b.setTitleColor(Qt::gray);
    b.setTitleColor(Qt::red, Button::Selected);
    EXPECT_EQ(b.currentTitleColor(), QColor(Qt::gray));
    b.setSelected(true);
    EXPECT_EQ(b.currentTitleColor(), QColor(Qt::red));
    EXPECT_EQ(b.currentTitle(), QStringLiteral("全部")) << "no selected title: the normal one";
    b.setEnabled(false);
    EXPECT_EQ(b.state(), Button::Selected | Button::Disabled);
    // Selected and Disabled are both on, but only Selected has a colour of its own so far, so red
    // is used before the normal gray.
    EXPECT_EQ(b.currentTitleColor(), QColor(Qt::red));
    b.setTitleColor(Qt::blue, Button::Disabled);
    // Leaves Disabled as the only state, so the test does not settle which of red and blue wins
    // when both apply.
    b.setSelected(false);
    EXPECT_EQ(b.currentTitleColor(), QColor(Qt::blue));
}

TEST(ButtonTest, TapsEmitClickedButLeaveSelectionAlone)
{
    Button b(Button::System);
    b.resize(53, 38);
    b.show();
    QSignalSpy clicked(&b, &QAbstractButton::clicked);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_FALSE(b.isSelected());
    b.setEnabled(false);
    QTest::mouseClick(&b, Qt::LeftButton);
    // The spy counts from its creation, so a count still at 1 means the disabled button emitted
    // nothing.
    EXPECT_EQ(clicked.count(), 1);
}

TEST(ButtonTest, ATitleTooWideIsCutAtItsEndWithinTheButton)
{
    Button b(Button::Custom);
    b.resize(60, 30);
    b.setBackgroundColor(Qt::white);
    b.setTitleColor(Qt::black);
    b.setTitle(QStringLiteral("青禾科技有限公司"));
    const QImage picture = b.grab().toImage();
    // Ink in a band of columns: the cut title runs from the left edge to the
    // "…" at the right one (pushed out at the left, it ended mid-button).
    const auto inked = [&](int from, int to) {
        for (int x = from; x < to; ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (QColor(picture.pixel(x, y)).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 10));
    EXPECT_TRUE(inked(48, 60));
}

TEST(ViewsTest, FractionalFramesAndTags)
{
    QWidget root;
    auto *line = new QWidget(&root);
    Views::setFrame(line, QRectF(0, 41.5, 320, 0.5));
    // The middle, 41.5 + 0.25 = 41.75, falls in the row from 41 to 42, while the exact frame is
    // remembered beside the whole-pixel geometry.
    EXPECT_EQ(Views::frame(line), QRectF(0, 41.5, 320, 0.5));
    EXPECT_EQ(line->geometry(), QRect(0, 41, 320, 1)) << "one point high, where its middle lies";
    line->move(0, 10);
    EXPECT_EQ(Views::frame(line), QRectF(0, 10, 320, 1)) << "a moved widget answers its geometry";

    auto *inner = new QWidget(line);
    Views::setTag(inner, 1002);
    // The tagged widget is a grandchild of root, so the search must go deeper than direct
    // children.
    EXPECT_EQ(Views::viewWithTag(&root, 1002), inner);
    EXPECT_EQ(Views::viewWithTag(&root, 1003), nullptr);
}
