/*
 * Builds picker panels for text rows and for dates in a 320 by 568 window, then clicks, drags and
 * reads them back. Small delegates supply the rows and count button calls, so a test sees both
 * what the wheel asks and what the buttons report. The fixture sets the global values before a
 * panel is built and resets them and the skin afterwards. Panels shown through it become children
 * of its window and outlive a delegate local to the test, unless the test deletes them first. The
 * last two tests use a bare date wheel.
 */
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "support/Contrast.h"
#include "support/Wait.h"
#include "ui/pickers/CustomDatePicker.h"
#include "ui/pickers/CustomPicker.h"
#include "ui/pickers/PickerBar.h"

#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

namespace {

// A screen that supplies rows and implements none of the button operations.
class RowsOnly : public QObject, public CustomPickerDelegate
{
public:
    int numberOfComponentsInPickerView(PickerView *) override { return components; }
    // The columns differ in length, so a mix-up between them shows in the row counts and in
    // clamping.
    int numberOfRowsInComponent(PickerView *, int component) override { return component == 0 ? 5 : 3; }
    QString titleForRow(PickerView *, int row, int component) override
    {
        return QStringLiteral("部门%1-%2").arg(component).arg(row);
    }
    // Set this before the picker is built when a test wants a second column.
    int components = 1;
};

// Adds the button operations to the rows, with separate counters so that a swapped pair of buttons
// would show.
class Listening : public RowsOnly
{
public:
    void donePickerButtonClick(CustomPicker *) override { ++done; }
    void cancelPickerButtonClick(CustomPicker *) override { ++cancelled; }
    int done = 0;
    int cancelled = 0;
};

// Implements the done operation alone. Cancel is left to the base class, so a test can press it
// without an answer from the screen.
class DateListening : public CustomDatePickerDelegate
{
public:
    void doneDatePickerButtonClick(CustomDatePicker *) override { ++done; }
    int done = 0;
};

class PickerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before any picker exists, so panels are built with these values and the same
        // screen size as the window.
        initGlobalValue("9.4", QSizeF(320, 568));
        m_window.resize(320, 568);
        m_window.show();
    }
    void TearDown() override
    {
        // Skin and globals are shared by the whole process, so a test that chose the night skin
        // must not leave it to the next one.
        SkinManage::setCurrentSkin(0);
        resetGlobalValue();
    }

    // Setting a parent hides a Qt widget, so show comes last. The panel is built below the screen
    // at y 568 and moved to 568 - 260 = 308, where it fills the bottom of the window.
    template <typename Picker> void showOn(Picker *picker)
    {
        picker->setParent(&m_window);
        picker->move(0, 568 - 260);
        picker->show();
    }

    QWidget m_window;
};

TEST_F(PickerTest, PanelLayout)
{
    Listening screen;
    auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
    showOn(picker);
    // The bar takes the top 44 of the 260, and the wheel gets the remaining 216.
    EXPECT_EQ(picker->pickerView->geometry(), QRect(0, 44, 320, 216));
    EXPECT_EQ(picker->barView->height(), 44);
    EXPECT_LT(picker->barView->x(), 0) << "the bar's side borders lie outside";
    // The bar starts left of the panel, so the position of a button inside the bar would be off.
    // Mapped to the panel, the done button ends at the right edge: 320 - 70 = 250.
    EXPECT_EQ(picker->btnDone->mapTo(picker, QPoint(0, 0)), QPoint(250, 0));
    EXPECT_EQ(picker->btnCacnel->mapTo(picker, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(picker->btnDone->size(), QSize(70, 44));
    EXPECT_EQ(picker->btnDone->title(), QStringLiteral("完成"));
    EXPECT_EQ(picker->btnCacnel->title(), QStringLiteral("取消"));
    EXPECT_EQ(picker->btnDone->titleColor(), QColor(0, 106, 230));
    EXPECT_EQ(picker->pickerView->numberOfRowsInComponent(0), 5);
}

TEST_F(PickerTest, RowsStayReadableOnTheNightWheel)
{
    // The skin is chosen before the picker is built, so that the wheel takes its colours from it.
    SkinManage::setCurrentSkin(1);
    Listening screen;
    auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
    showOn(picker);
    const QColor wheel = SkinManage::colorNamed("other_other_color");
    const QColor text = picker->pickerView->textColor();
    EXPECT_EQ(Views::backgroundColor(picker->pickerView), wheel);
    // Lightness runs from 0 to 255, and the absolute difference accepts light text on dark as well
    // as the reverse.
    EXPECT_GT(qAbs(text.lightness() - wheel.lightness()), 100) << "no dark rows on the dark wheel";
}

// The rows around the chosen one fade, but each still reads as text on the
// wheel (4.5:1) by day and at night.
TEST_F(PickerTest, FadedRowsStillReadOnTheWheelInBothSkins)
{
    for (const int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        SkinManage::setCurrentSkin(skin);
        Listening screen;
        auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
        showOn(picker);
        PickerView *wheel = picker->pickerView;
        const QImage shown = wheel->grab().toImage();
        // A grab on a dense screen has more pixels than the widget has points, so row positions
        // are scaled before pixels are read.
        const double scale = double(shown.height()) / wheel->height();
        const QColor ground = Views::backgroundColor(wheel);
        const double h = wheel->rowHeight(0);
        // Row 0 is chosen, in the middle; rows 1 to 3 lie below it.
        for (int row = 1; row <= 3; ++row) {
            // The chosen row is centred, and the others follow at whole row heights. In a wheel
            // 216 high with rows of 40, row 1 would begin at 108 - 20 + 40 = 128.
            const double top = wheel->height() / 2.0 - h / 2 + row * h;
            // A row cut off by the lower edge is not measured. Those after it lie lower still, so
            // the loop can end.
            if (top + h > wheel->height())
                break;
            // A ratio of 1 means no contrast at all. The best pixel of a row counts, because
            // smoothed glyph edges blend into the ground and would drag down an average.
            double best = 1;
            // Two points are left out at the top and bottom of the row to stay clear of what is
            // drawn at its borders.
            for (int y = int((top + 2) * scale); y < int((top + h - 2) * scale); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    best = std::max(best, test::contrast(shown.pixelColor(x, y), ground));
            EXPECT_GE(best, 4.5) << "row " << row;
        }
        // Deleted before its screen goes out of scope, which also clears the window for the other
        // skin.
        delete picker;
    }
}

TEST_F(PickerTest, ButtonsReachTheDelegate)
{
    Listening screen;
    auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
    showOn(picker);
    QTest::mouseClick(picker->btnDone, Qt::LeftButton);
    QTest::mouseClick(picker->btnCacnel, Qt::LeftButton);
    // One call each: neither button reports twice or reaches the other's operation.
    EXPECT_EQ(screen.done, 1);
    EXPECT_EQ(screen.cancelled, 1);
}

TEST_F(PickerTest, MissingOperationsAndAGoneDelegateAreHarmless)
{
    // Held by pointer so that the screen can be destroyed while its picker is still in the window.
    auto screen = std::make_unique<RowsOnly>();
    auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), screen.get());
    showOn(picker);
    QTest::mouseClick(picker->btnDone, Qt::LeftButton);
    QTest::mouseClick(picker->btnCacnel, Qt::LeftButton);

    screen.reset();
    // The picker notices that its delegate is gone and answers null from then on instead of
    // keeping the old address.
    EXPECT_EQ(picker->delegate(), nullptr);
    QTest::mouseClick(picker->btnDone, Qt::LeftButton);
    // Reloading and painting are the moments when a wheel asks for rows, so both are forced with
    // nobody there to answer.
    picker->pickerView->reloadAllComponents();
    picker->repaint();
    // With no delegate there is no row to choose, and -1 stands for that.
    EXPECT_EQ(picker->getSelectedRowNum(), -1);

    auto *orphan = new CustomPicker(QRectF(0, 568, 320, 260), nullptr);
    showOn(orphan);
    QTest::mouseClick(orphan->btnDone, Qt::LeftButton);
    orphan->repaint();
}

TEST_F(PickerTest, SelectedRowIsComponentZeros)
{
    RowsOnly screen;
    screen.components = 2;
    auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
    showOn(picker);
    EXPECT_EQ(picker->getSelectedRowNum(), 0);
    // The two columns are turned to different rows, so the 3 below can come from component 0
    // alone.
    picker->pickerView->selectRow(3, 0);
    picker->pickerView->selectRow(2, 1);
    EXPECT_EQ(picker->getSelectedRowNum(), 3);
    picker->pickerView->selectRow(99, 0);
    // Component 0 has five rows, so 99 ends at index 4.
    EXPECT_EQ(picker->getSelectedRowNum(), 4) << "clamped to the last row";
}

TEST_F(PickerTest, TappingARowBelowTheBandTurnsTheWheel)
{
    RowsOnly screen;
    auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
    showOn(picker);
    PickerView *wheel = picker->pickerView;
    // Row 0 sits in the middle at first, so a point two row heights below the middle lies on row
    // 2.
    const QPoint below(wheel->width() / 2, wheel->height() / 2 + int(wheel->rowHeight(0) * 2));
    QTest::mouseClick(wheel, Qt::LeftButton, {}, below);
    EXPECT_EQ(picker->getSelectedRowNum(), 2);
}

// The wheel tells a drag from a tap by the app's one drag distance: a press
// that moves less taps the row under it, one that moves that far turns the
// wheel by the finger's way alone.
TEST_F(PickerTest, TheWheelTellsADragByTheOneDragDistance)
{
    const struct
    {
        int moved;
        int selected;
    } cases[] = {{int(ScrollView::kDragThreshold) - 1, 2}, {int(ScrollView::kDragThreshold), 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moved);
        RowsOnly screen;
        auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
        showOn(picker);
        PickerView *wheel = picker->pickerView;
        const QPoint below(wheel->width() / 2, wheel->height() / 2 + int(wheel->rowHeight(0) * 2));
        QTest::mousePress(wheel, Qt::LeftButton, {}, below);
        // The finger moves up, towards later rows. The release is at the same point, so it adds no
        // distance of its own.
        QTest::mouseMove(wheel, below - QPoint(0, c.moved));
        QTest::mouseRelease(wheel, Qt::LeftButton, {}, below - QPoint(0, c.moved));
        EXPECT_EQ(picker->getSelectedRowNum(), c.selected);
        delete picker;
    }
}

// A screen that builds its panel in its constructor answers no rows until it
// holds the panel: the wheel shows the rows it has once it shows, and keeps
// the row turned to when shown again.
TEST_F(PickerTest, AWheelShowsTheRowsItsScreenHasWhenItShows)
{
    // Answers 0 rows until ready is set, as a screen does that is still being constructed when its
    // panel first asks.
    class LateRows : public RowsOnly
    {
    public:
        int numberOfRowsInComponent(PickerView *view, int component) override
        {
            return ready ? RowsOnly::numberOfRowsInComponent(view, component) : 0;
        }
        bool ready = false;
    } screen;
    auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
    // The panel was built while the screen answered 0. It is hidden before the rows become
    // available, so that showing it is what makes the wheel ask again.
    picker->hide();
    screen.ready = true;
    showOn(picker);
    PickerView *wheel = picker->pickerView;
    ASSERT_EQ(wheel->numberOfRowsInComponent(0), 5);
    const QPoint below(wheel->width() / 2, wheel->height() / 2 + int(wheel->rowHeight(0) * 2));
    QTest::mouseClick(wheel, Qt::LeftButton, {}, below);
    ASSERT_EQ(picker->getSelectedRowNum(), 2);
    // Showing may read the rows again, but must not send the wheel back to row 0.
    picker->hide();
    picker->show();
    EXPECT_EQ(picker->getSelectedRowNum(), 2) << "the choice sticks";
}

TEST_F(PickerTest, HiddenCancelButtonTakesNoTaps)
{
    Listening screen;
    auto *picker = new CustomPicker(QRectF(0, 568, 320, 260), &screen);
    showOn(picker);
    // The spot is taken while the button is still in place. (35, 22) is the middle of a 70 by 44
    // button.
    const QPoint where = picker->btnCacnel->mapTo(picker->barView, QPoint(35, 22));
    picker->hideCancelButton();
    EXPECT_FALSE(picker->btnCacnel->isVisible());
    QTest::mouseClick(picker->barView, Qt::LeftButton, {}, where);
    EXPECT_EQ(screen.cancelled, 0);
}

TEST_F(PickerTest, BarePanelsHaveNoContent)
{
    // Without the delegate argument the panel is an empty frame. Its pointers stay null, so the
    // calls below must cope with missing buttons and a missing wheel.
    CustomPicker picker(QRectF(0, 568, 320, 260));
    EXPECT_EQ(picker.pickerView, nullptr);
    EXPECT_EQ(picker.btnDone, nullptr);
    EXPECT_TRUE(picker.findChildren<QWidget *>().isEmpty());
    picker.hideCancelButton();
    EXPECT_EQ(picker.getSelectedRowNum(), -1);

    CustomDatePicker datePicker(QRectF(0, 568, 320, 260));
    EXPECT_TRUE(datePicker.findChildren<QWidget *>().isEmpty());
    datePicker.hideCancelButton();
}

TEST_F(PickerTest, DatePanelReportsItsButtonsAndKeepsTheDateInRange)
{
    DateListening screen;
    auto *picker = new CustomDatePicker(QRectF(0, 568, 320, 260), &screen);
    showOn(picker);
    EXPECT_EQ(picker->barView->geometry(), QRect(0, 0, 320, 44));
    EXPECT_EQ(picker->btnDone->x(), 250);
    QTest::mouseClick(picker->btnDone, Qt::LeftButton);
    QTest::mouseClick(picker->btnCacnel, Qt::LeftButton); // not implemented: nothing happens
    EXPECT_EQ(screen.done, 1);

    DatePicker *wheel = picker->pickerView;
    wheel->setMinimumDate(QDate(2020, 1, 1));
    wheel->setMaximumDate(QDate(2020, 12, 31));
    // A date after the maximum is brought back to the maximum itself, not to the same day and
    // month in the last allowed year.
    wheel->setDate(QDate(2024, 5, 5));
    EXPECT_EQ(wheel->date(), QDate(2020, 12, 31));
    wheel->setDate(QDate(2020, 3, 31));
    // Rows count from 0, so March is row 2 and the 31st is row 30.
    EXPECT_EQ(wheel->selectedRowInComponent(1), 2);
    EXPECT_EQ(wheel->selectedRowInComponent(2), 30);
}

// The year needs more room than month and day: it keeps enough for its
// chosen row at the larger size, in the window's width as in a wheel beside
// a time wheel; month and day share the rest.
TEST_F(PickerTest, TheYearColumnHoldsTheChosenYearInANarrowWheel)
{
    QFont chosen;
    chosen.setPixelSize(20);
    // The width is measured with the font in use on this machine, so the check does not depend on
    // fixed numbers. The sample is a four-digit year with its suffix at 20 pixels.
    const int year = QFontMetrics(chosen).horizontalAdvance(QStringLiteral("2026年"));
    for (const int width : {320, 208}) {
        SCOPED_TRACE(width);
        DatePicker wheel;
        wheel.resize(width, 216);
        // The 8 on top of the text leaves some air around it. At a width of 208 this forces month
        // and day to give way, since the last column must still end inside the wheel.
        EXPECT_GE(wheel.componentRect(0).width(), year + 8);
        EXPECT_EQ(wheel.componentRect(1).width(), wheel.componentRect(2).width());
        EXPECT_LE(wheel.componentRect(2).right(), width);
    }
}

TEST_F(PickerTest, TurningTheMonthKeepsADayThatExists)
{
    DatePicker wheel;
    // The wheel is not part of a panel here, so it needs a size of its own before column and row
    // positions mean anything.
    wheel.resize(320, 216);
    wheel.setDate(QDate(2021, 3, 31));
    QDate reported;
    QObject::connect(&wheel, &DatePicker::dateChanged, [&](const QDate &d) { reported = d; });
    // One step up on the month wheel: February has no 31st.
    const QRect month = wheel.componentRect(1);
    // One row height above the middle lies the month before the chosen one, here February.
    const QPoint above(month.center().x(), wheel.height() / 2 - int(wheel.rowHeight(1)));
    QTest::mouseClick(&wheel, Qt::LeftButton, {}, above);
    // March 31 turned to February 2021 becomes the 28th. The signal already carries the corrected
    // date, so a listener never hears of a February 31.
    EXPECT_EQ(reported, QDate(2021, 2, 28));
    EXPECT_EQ(wheel.date(), QDate(2021, 2, 28));
}

} // namespace
