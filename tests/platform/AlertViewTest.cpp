/*
 * Drives AlertView through its public calls and real mouse clicks, over a window that the fixture
 * shows before each test. A recording delegate keeps what the alert reports, so a press or a
 * dismissal from code can be compared as a button index. Shown alerts are made with new and closed
 * by the test, since they delete themselves once events run afterwards; the one that is not shown
 * lives on the stack.
 */
#include "platform/ui/AlertView.h"
#include "platform/ui/Views.h"
#include "support/Markup.h"
#include "support/Wait.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

struct RecordingDelegate : AlertViewDelegate
{
    void clickedButtonAtIndex(AlertView *, int index) override { pressed.push_back(index); }
    void didPresentAlertView(AlertView *alert) override { presentedSize = alert->contentView()->size(); }
    std::vector<int> pressed;
    // A default QSize is -1 by -1 and so invalid, which lets a test wait on isValid() to learn
    // that the alert was presented.
    QSize presentedSize;
};

class AlertViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_window.resize(320, 568);
        m_window.show();
    }
    // Lets a dismissed alert finish deleting itself while m_window, its parent, still exists:
    // members are destroyed only after TearDown.
    void TearDown() override { test::drainEvents(); }
    QWidget m_window;
};

TEST_F(AlertViewTest, ButtonIndexesWithAndWithoutCancel)
{
    struct Case
    {
        QString cancel;
        QStringList others;
        QStringList titlesByIndex;
        // A cancel button takes index 0 and moves the others up by one: with "C", "A" goes from 0
        // to 1. Without one the index is -1.
        int cancelIndex;
    };
    const std::vector<Case> cases = {
        {QString(), {"A", "B"}, {"A", "B"}, -1},
        {"C", {"A", "B"}, {"C", "A", "B"}, 0},
        {"Okay", {}, {"Okay"}, 0},
    };
    for (const Case &c : cases) {
        // A press closes the alert, so each button gets a fresh one: 2 + 3 + 1 alerts over the
        // three cases.
        for (int pressedIndex = 0; pressedIndex < c.titlesByIndex.size(); ++pressedIndex) {
            RecordingDelegate delegate;
            auto *alert = new AlertView("question", QString(), &delegate, c.cancel, c.others);
            QPointer<AlertView> guard(alert);
            EXPECT_EQ(alert->cancelButtonIndex(), c.cancelIndex);
            ASSERT_EQ(alert->numberOfButtons(), c.titlesByIndex.size());
            for (int i = 0; i < alert->numberOfButtons(); ++i)
                EXPECT_EQ(alert->buttonTitleAtIndex(i), c.titlesByIndex[i]);
            alert->show(&m_window);
            WAIT_FOR(delegate.presentedSize.isValid());
            QPushButton *button = alert->buttonAtIndex(pressedIndex);
            ASSERT_TRUE(button && button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_EQ(delegate.pressed, std::vector<int>{pressedIndex});
            // Nothing is drained before this, so the alert must have left the list by the time the
            // click returns; its deletion is looked for only after the drain.
            EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
            test::drainEvents();
            EXPECT_TRUE(guard.isNull()) << "the alert deletes itself";
        }
    }
}

TEST_F(AlertViewTest, AddedButtonsFollowInOrder)
{
    AlertView alert("t", "m", nullptr, "Cancel");
    EXPECT_EQ(alert.addButtonWithTitle("X"), 1);
    EXPECT_EQ(alert.addButtonWithTitle("Y"), 2);
    EXPECT_EQ(alert.buttonTitleAtIndex(2), "Y");
    // "Y" holds the last index, 2; past it a title is a null string and a button a null pointer.
    EXPECT_TRUE(alert.buttonTitleAtIndex(3).isNull());
    EXPECT_EQ(alert.buttonAtIndex(7), nullptr);
}

TEST_F(AlertViewTest, ShownOverTheWindowAndFindsTaggedViews)
{
    RecordingDelegate delegate;
    auto *alert = new AlertView("标题", "\n", &delegate, "取消", {"确定"});
    auto *field = new QLineEdit;
    field->setGeometry(5, 5, 260, 30);
    Views::setTag(field, 9999);
    alert->addSubview(field);
    alert->show(&m_window);
    EXPECT_EQ(alert->parentWidget(), &m_window);
    EXPECT_EQ(alert->geometry(), m_window.rect());
    EXPECT_EQ(alert->viewWithTag(9999), field);
    EXPECT_EQ(alert->viewWithTag(1234), nullptr);
    EXPECT_EQ(AlertView::visibleAlerts(), QList<AlertView *>{alert});
    const QRect box = alert->contentView()->geometry();
    // QRect::center() rounds down, so even a box filling the 320 wide window would have its centre
    // at (0 + 319) / 2 = 159, not 160; hence the tolerance of 1.
    EXPECT_NEAR(box.center().x(), m_window.width() / 2, 1);

    // Closing on the caller's behalf reports the index like a press.
    alert->dismissWithClickedButtonIndex(1, false);
    EXPECT_EQ(delegate.pressed, std::vector<int>{1});
    // The pointer is still good here only because no events have run since the first dismissal; a
    // drain in between would let the alert delete itself.
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(delegate.pressed.size(), 1u) << "a closed alert reports nothing more";
}

TEST_F(AlertViewTest, ASheetWithoutTextStartsWithItsButtons)
{
    struct Case
    {
        QString title;
        QString message;
        bool text;
    };
    const std::vector<Case> cases = {
        {QString(), QString(), false},
        {"title", QString(), true},
        {QString(), "message", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString() + "/" + c.message.toStdString());
        auto *sheet = new AlertView(c.title, c.message, nullptr, "取消", {"保存图片"});
        sheet->show(&m_window);
        QPushButton *first = sheet->buttonAtIndex(1);
        ASSERT_NE(first, nullptr);
        const int buttonsTop = first->mapTo(sheet->contentView(), QPoint(0, 0)).y();
        if (c.text)
            EXPECT_GT(buttonsTop, 20);
        else
            EXPECT_EQ(buttonsTop, 0) << "no empty strip above the buttons";
        // Both buttons share one row 44 high with nothing below it, so a sheet without text is
        // exactly 44 high.
        EXPECT_EQ(sheet->contentView()->height(), buttonsTop + 44);
        sheet->dismissWithClickedButtonIndex(0, false);
        test::drainEvents();
    }
}

} // namespace

// A tip shows a server's message and title as written, never as markup.
TEST_F(AlertViewTest, OutsideTextShowsAsWritten)
{
    const QString message = test::hostileName() + QStringLiteral(" 已退出群聊");
    auto *alert = new AlertView(test::hostileName(), message, nullptr, "确定", {});
    alert->show(&m_window);
    ASSERT_TRUE(test::someLabelShows(alert, message));
    ASSERT_EQ(test::labelsDrawingAsMarkup(alert, test::hostileName()), QStringList());
    // grab() renders the alert to a picture, so the text goes through painting as well.
    alert->grab();
    alert->dismissWithClickedButtonIndex(0, false);
}
