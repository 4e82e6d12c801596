/*
 * Checks the small views that screens share for their geometry, their timing and the calls they
 * make to their delegates. The fixture sets the global values before a view is built and provides
 * a parent of 320 by 568. Taps are sent straight to a widget, and delegates that record show what
 * came of them. The drop-down's animations are either set to chosen times by hand or waited for,
 * while the progress circle and the search hint are judged by the pixels they paint.
 */
#include "ui/views/CircleProgressView.h"
#include "ui/views/CommonHeaderView.h"
#include "ui/views/CustomHeaderView.h"
#include "ui/views/DropDownListCell.h"
#include "ui/views/DropDownListView.h"
#include "ui/views/InsetsLabel.h"
#include "ui/views/InsetsTextField.h"
#include "ui/views/NoSearchView.h"
#include "ui/views/SearchField.h"
#include "ui/views/TextFieldClearButton.h"
#include "ui/views/TipNumLabel.h"

#include "core/Globals.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Views.h"
#include "support/RunningAnimation.h"
#include "support/Wait.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace kerav;

namespace {

// Sends the events directly to the widget, so no hit test decides who gets them: the caller names
// the receiver even if a child lies at that point.
void click(QWidget *widget, QPoint pos)
{
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt reports the buttons held after the event, so the set is empty on release although the
        // left button caused it.
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, widget->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// The id is the first character of the name: 待审核 gets 待. No row is marked as selected here.
QList<std::shared_ptr<MenuVo>> menu(const QStringList &names)
{
    QList<std::shared_ptr<MenuVo>> rows;
    for (const QString &name : names) {
        auto row = std::make_shared<MenuVo>();
        row->strID = name.left(1);
        row->strName = name;
        rows.append(row);
    }
    return rows;
}

// Keeps the names in the order they were chosen, and both records grow over a whole test. Expected
// values therefore include what earlier menus of the same test reported.
struct Listener : DropDownListViewDelegate
{
    void completedChooseMenu(const std::shared_ptr<MenuVo> &m) override { chosen.append(m->strName); }
    void cancelChooseMenu() override { ++cancels; }
    QStringList chosen;
    int cancels = 0;
};

struct SharedViews : ::testing::Test
{
    SharedViews()
    {
        // Set up before any view of a test is made, with the same size as the parent screen.
        initGlobalValue(QStringLiteral("9.0"), QSizeF(320, 568));
        screen.resize(320, 568);
        screen.show();
    }
    ~SharedViews() override { resetGlobalValue(); }

    DropDownListView *dropDown(const QStringList &names)
    {
        // The view starts 64 below the top and fills the rest: 568 minus 64 is 504. The screen is
        // its parent, but the view removes itself once dismissed, so tests hold it in a QPointer.
        auto *view = new DropDownListView(QRectF(0, 64, 320, 504), menu(names), &screen);
        view->setDelegate(&listener);
        return view;
    }

    QWidget screen;
    Listener listener;
};

} // namespace

TEST_F(SharedViews, DropDownShowsThenSlidesWithTheGivenTiming)
{
    QPointer<DropDownListView> view = dropDown({"全部", "待审核", "已完成"});
    // The menu came without a selection, so the view itself has marked the first row.
    EXPECT_TRUE(view->aryMenu.first()->bSelected);
    // Three rows make 132, that is 44 each. With its top at -132 the table lies wholly above the
    // view's edge, ready to slide down.
    EXPECT_EQ(Views::frame(view->tableViewMenu), QRectF(0, -132, 320, 132));
    const auto top = [&view] { return Views::frame(view->tableViewMenu).top(); };

    // A 0.1 s fade in; bShow turns on as the 0.35 s slide starts after it.
    view->showWithAnimation();
    EXPECT_DOUBLE_EQ(view->alpha(), 0.0);
    EXPECT_FALSE(view->bShow);
    // The animation is fetched and set to chosen times, so the values checked do not depend on how
    // fast the test runs.
    QVariantAnimation *fadeIn = test::runningAnimation(view);
    ASSERT_NE(fadeIn, nullptr);
    EXPECT_EQ(fadeIn->duration(), 100);
    fadeIn->setCurrentTime(50);
    EXPECT_NEAR(view->alpha(), 0.5, 0.01);
    EXPECT_FALSE(view->bShow);
    // Reaching the end finishes the fade and starts the slide at once. The next call to
    // runningAnimation() therefore returns another animation, and the table has not moved yet.
    fadeIn->setCurrentTime(100);
    EXPECT_TRUE(view->bShow);
    EXPECT_DOUBLE_EQ(view->alpha(), 1.0);
    EXPECT_EQ(top(), -132);
    QVariantAnimation *slideIn = test::runningAnimation(view);
    ASSERT_NE(slideIn, nullptr);
    EXPECT_EQ(slideIn->duration(), 350);
    // Half of 350 ms brings the table half of its 132 down, from -132 to -66.
    slideIn->setCurrentTime(175);
    EXPECT_NEAR(top(), -66, 1);
    slideIn->setCurrentTime(350);
    EXPECT_EQ(top(), 0);

    // Dismissed animated: slides up for 0.35 s, then fades for 0.15 s, and
    // is shown until the fade has finished.
    view->dismissWithAnimation(true);
    EXPECT_TRUE(view->bShow);
    QVariantAnimation *slideOut = test::runningAnimation(view);
    ASSERT_NE(slideOut, nullptr);
    EXPECT_EQ(slideOut->duration(), 350);
    // The table is out of sight again, yet the view still counts as shown, because the fade that
    // starts now has to finish first.
    slideOut->setCurrentTime(350);
    EXPECT_EQ(top(), -132);
    EXPECT_TRUE(view->bShow);
    EXPECT_DOUBLE_EQ(view->alpha(), 1.0);
    QVariantAnimation *fadeOut = test::runningAnimation(view);
    ASSERT_NE(fadeOut, nullptr);
    EXPECT_EQ(fadeOut->duration(), 150);
    fadeOut->setCurrentTime(75);
    EXPECT_TRUE(view->bShow);
    EXPECT_NEAR(view->alpha(), 0.5, 0.01);
    fadeOut->setCurrentTime(150);
    EXPECT_FALSE(view->bShow);
    // The view deletes itself through the event loop, not within the last animation step, so
    // events must run before the pointer turns null.
    test::drainEvents();
    EXPECT_TRUE(view.isNull());
}

TEST_F(SharedViews, DropDownChoiceAndCancel)
{
    QPointer<DropDownListView> view = dropDown({"全部", "待审核"});
    view->showWithAnimation();
    WAIT_FOR(Views::frame(view->tableViewMenu).top() == 0);
    // The row already chosen still reports and closes.
    view->didSelectRow(view->tableViewMenu, IndexPath{0, 0});
    EXPECT_EQ(listener.chosen, QStringList({"全部"}));
    EXPECT_TRUE(view->aryMenu[0]->bSelected);
    WAIT_FOR(view.isNull());

    view = dropDown({"全部", "待审核"});
    view->showWithAnimation();
    // Waits just until the slide has begun, unlike the first menu, so the choice is made while the
    // table may still be moving.
    WAIT_FOR(view->bShow);
    view->didSelectRow(view->tableViewMenu, IndexPath{0, 1});
    EXPECT_EQ(listener.chosen.last(), QStringLiteral("待审核"));
    EXPECT_FALSE(view->aryMenu[0]->bSelected);
    EXPECT_TRUE(view->aryMenu[1]->bSelected);
    // The choice has already started an animated dismissal. Dismissing without animation cuts it
    // short: the view is hidden and taken from its parent before the call returns.
    view->dismissWithAnimation(false);
    EXPECT_FALSE(view->bShow);
    EXPECT_EQ(view->parentWidget(), nullptr);

    // An empty menu: no rows, and a tap on the background cancels.
    test::drainEvents();
    view = dropDown({});
    EXPECT_EQ(Views::frame(view->tableViewMenu).height(), 0);
    // Sent to the view itself and not to its table, so it counts as a tap on the background.
    click(view, QPoint(100, 300));
    EXPECT_EQ(listener.cancels, 1);

    // Once leaving, the menu answers no more taps: one answer per showing.
    test::drainEvents();
    view = dropDown({"全部", "待审核"});
    view->showWithAnimation();
    WAIT_FOR(Views::frame(view->tableViewMenu).top() == 0);
    view->didSelectRow(view->tableViewMenu, IndexPath{0, 1});
    click(view, QPoint(100, 300));
    view->didSelectRow(view->tableViewMenu, IndexPath{0, 0});
    // The first two names come from the earlier menus and the third from this one. Neither the tap
    // on the background nor the second row choice added anything, as the menu was already leaving.
    EXPECT_EQ(listener.chosen, QStringList({"全部", "待审核", "待审核"}));
    EXPECT_EQ(listener.cancels, 1);
    WAIT_FOR(view.isNull());

    view = dropDown({"全部"});
    view->showWithAnimation();
    WAIT_FOR(view->bShow);
    click(view, QPoint(100, 300));
    // The second tap meets a menu that is already leaving, so the count goes from one to two and
    // not to three.
    click(view, QPoint(100, 300));
    EXPECT_EQ(listener.cancels, 2);
    WAIT_FOR(view.isNull());

    // Without a delegate nothing is sent and nothing breaks.
    auto *quiet = new DropDownListView(QRectF(0, 0, 320, 200), menu({"a"}), &screen);
    // Cancels and then chooses on a view that never got a delegate; both paths have to cope with
    // that.
    quiet->cancelChooseAnimated(false);
    quiet->didSelectRow(quiet->tableViewMenu, IndexPath{0, 0});
    test::drainEvents();
}

TEST_F(SharedViews, DropDownCellShowsTheChoice)
{
    DropDownListCell cell;
    auto row = menu({"全部"}).first();
    cell.setEntity(row);
    EXPECT_EQ(cell.lblMenuName->text(), QStringLiteral("全部"));
    // The cell is never shown, so isVisible() would be false in either case. isHidden() tells
    // whether the mark itself was hidden.
    EXPECT_TRUE(cell.imgViewSelected->isHidden());
    row->bSelected = true;
    // The row is handed over again after its flag has changed, and the mark is checked after that.
    cell.setEntity(row);
    EXPECT_FALSE(cell.imgViewSelected->isHidden());
}

TEST_F(SharedViews, CustomHeaderViewGeometry)
{
    struct Case
    {
        QString suffix;
        QRectF badge;
    };
    // For a side of 40 the plain badge measures 40 / 2.8, about 14.29, and starts at 25.71, so it
    // ends exactly at 40. The big one starts at 28.4, measures about 11.43 and ends just inside,
    // at 39.83.
    const Case cases[] = {
        // Its right and bottom edges on the view's, which clips it.
        {"", QRectF(40 - 40 / 2.8, 40 - 40 / 2.8, 40 / 2.8, 40 / 2.8)},
        {"_big", QRectF(40 / 5.0 * 3.55, 40 / 5.0 * 3.55, 40 / 3.5, 40 / 3.5)},
    };
    auto user = std::make_shared<UserVo>();
    user->nBadge = 3;
    user->fIntegrationCount = 500;
    for (const Case &c : cases) {
        CustomHeaderView header(10, c.suffix, &screen);
        header.refreshView(user, QRectF(15, 10, 40, 40));
        EXPECT_EQ(Views::frame(&header), QRectF(15, 10, 40, 40));
        EXPECT_EQ(Views::frame(header.imgViewHeadBK), QRectF(0, 0, 40, 40));
        // The picture lies 4 inside the ring on each side, which leaves 32 of 40.
        EXPECT_EQ(Views::frame(header.imgViewHead), QRectF(4, 4, 32, 32));
        EXPECT_EQ(Views::frame(header.imgViewBadge), c.badge) << c.suffix.toStdString();
    }

    // Ring taps reach a delegate that listens; one that does not is safe.
    struct Tap : CustomHeaderViewDelegate
    {
        void tapHeaderViewAction(CustomHeaderView *) override { ++taps; }
        int taps = 0;
    } tapListener;
    // Uses the delegate type as it is, without overriding the tap method, so its default has to
    // accept the call.
    CustomHeaderViewDelegate silent;
    CustomHeaderView header(10, "", &screen);
    header.refreshView(user, QRectF(0, 0, 40, 40));
    // Three taps on the ring: the first with no delegate, the second with the silent one, the
    // third with the listener. Just the last may be counted.
    click(header.imgViewHeadBK, QPoint(20, 20));
    header.setDelegate(&silent);
    click(header.imgViewHeadBK, QPoint(20, 20));
    header.setDelegate(&tapListener);
    click(header.imgViewHeadBK, QPoint(20, 20));
    EXPECT_EQ(tapListener.taps, 1);
}

TEST_F(SharedViews, CommonHeaderViewFollowsItsFrameAndReportsTaps)
{
    struct Tap : CommonHeaderViewDelegate
    {
        void tapHeaderViewAction(CommonHeaderView *view) override { tapped = view; }
        CommonHeaderView *tapped = nullptr;
    } tapListener;
    CommonHeaderView header(QRectF(0, 0, 40, 40), false, nullptr, &screen);
    header.show();
    header.refreshViewWithImage("", "42");
    EXPECT_EQ(header.strUserID, QStringLiteral("42"));
    // A plain resize, with no further refresh, has to carry the picture along to the new size.
    header.resize(60, 50);
    EXPECT_EQ(Views::frame(header.imgViewHead), QRectF(0, 0, 60, 50));
    // With no delegate set this tap goes nowhere. The one after setDelegate() must report the very
    // header that was tapped.
    click(&header, QPoint(5, 5));
    header.setDelegate(&tapListener);
    click(&header, QPoint(5, 5));
    EXPECT_EQ(tapListener.tapped, &header);
}

TEST_F(SharedViews, CircleProgressFillsClockwiseFromTwelve)
{
    CircleProgressView view(QRectF(0, 0, 60, 60));
    // Renders the view into a transparent image of its own size, so no window is needed and what
    // the view leaves unpainted stays transparent.
    auto fill = [&view](double progress) {
        view.setLoadProgress(progress);
        QImage image(60, 60, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        view.render(&image);
        return image;
    };
    const QRgb pie = QColor(207, 207, 207).rgb();
    QImage none = fill(0);
    EXPECT_NE(none.pixel(40, 30), pie);
    QImage half = fill(0.5);
    // The centre is at 30, 30. Half a turn clockwise from twelve covers what lies right of it: x
    // of 45 and 40 are filled, 15 and 20 are not. Filling the other way round would swap the two
    // sides.
    EXPECT_EQ(half.pixel(45, 30), pie); // right half
    EXPECT_EQ(half.pixel(40, 45), pie);
    EXPECT_NE(half.pixel(15, 30), pie); // left half
    EXPECT_NE(half.pixel(20, 15), pie);
    QImage full = fill(1);
    EXPECT_EQ(full.pixel(15, 30), pie);
    EXPECT_EQ(full.pixel(45, 30), pie);
}

TEST_F(SharedViews, LabelsAndTextFields)
{
    TipNumLabel tip("12");
    QLabel plain("12");
    // The label asks for 5 more in width and in height than a plain label with the same text.
    EXPECT_EQ(tip.sizeHint(), plain.sizeHint() + QSize(5, 5));

    // The insets are given as top, left, bottom, right. The text starts at 10, 2 and keeps 100 -
    // 10 - 6 = 84 in width and 40 - 2 - 4 = 34 in height.
    InsetsLabel insets(QRectF(0, 0, 100, 40), 2, 10, 4, 6);
    EXPECT_EQ(insets.textRect(), QRectF(10, 2, 84, 34));

    EXPECT_EQ(InsetsTextField::textRectForBounds(QRectF(0, 0, 200, 30)), QRectF(7, 0, 186, 30));
    const QRectF editing = InsetsTextField::editingRectForBounds(QRectF(0, 0, 200, 30));
    EXPECT_EQ(editing.left(), 7);
    // The resting text keeps 7 clear on both sides, 200 - 14 = 186. While editing, the right side
    // keeps 18, which leaves 175.
    EXPECT_EQ(200 - editing.right(), 18);

    InsetsTextField field(&screen);
    field.resize(200, 30);
    field.show();
    Button *clear = TextFieldClearButton::setBlueClearView(&field);
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->size(), QSize(30, 15));
    EXPECT_FALSE(clear->isVisible());
    int edits = 0;
    QObject::connect(&field, &QLineEdit::textChanged, [&edits] { ++edits; });
    // The one edit that is counted. The button must stay hidden until the field also has the
    // focus.
    field.setText("abc");
    screen.activateWindow();
    field.setFocus();
    // Sent by hand, so the button's appearance does not depend on whether the window system really
    // grants the focus.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(&field, &focusIn);
    EXPECT_TRUE(clear->isVisible());
    EXPECT_EQ(field.textMargins().left(), 7);
    clear->click();
    EXPECT_TRUE(field.text().isEmpty());
    EXPECT_EQ(edits, 1); // the clear is not reported as an edit
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(&field, &focusOut);
    EXPECT_FALSE(clear->isVisible());
}

TEST_F(SharedViews, SearchFieldHintStandsClearOfTheCursor)
{
    SearchField field(&screen);
    field.resize(200, 30);
    field.setPlaceholderText("搜索");
    QPalette palette = field.palette();
    // A strong colour that the scan below can tell from the rest of the field.
    palette.setColor(QPalette::PlaceholderText, Qt::red);
    field.setPalette(palette);
    field.show();
    // The first column where the hint's red shows.
    const auto hintStart = [&field] {
        // Goes through the columns from the left and stops at the first strongly red pixel. The
        // result is divided by the pixel ratio, so it is in widget units on any display; -1 means
        // that no hint is painted.
        const QImage image = field.grab().toImage();
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                    return int(x / image.devicePixelRatio());
            }
        return -1;
    };
    // The position without focus is the reference for all later checks, so the hint has to be
    // found here first.
    const int resting = hintStart();
    ASSERT_GE(resting, 0);

    screen.activateWindow();
    field.setFocus();
    WAIT_FOR(field.hasFocus());
    EXPECT_GE(hintStart(), resting + 2) << "the hint moves off the cursor";
    field.setText("a");
    // Typed text replaces the hint, so no red may be left. Once the text is cleared, the hint must
    // return to its shifted place, as the field still has the focus.
    EXPECT_EQ(hintStart(), -1);
    field.clear();
    EXPECT_GE(hintStart(), resting + 2);

    field.clearFocus();
    WAIT_FOR(!field.hasFocus());
    EXPECT_EQ(hintStart(), resting);
    // Moving the hint may not cost the field its placeholder colour: the one set above is still
    // there after focus, typing and clearing.
    EXPECT_EQ(field.palette().color(QPalette::PlaceholderText), QColor(Qt::red));
}

TEST_F(SharedViews, NoSearchViewLayout)
{
    NoSearchView view(QRectF(0, 0, 320, 400), QStringLiteral("暂无数据"), &screen);
    EXPECT_EQ(view.lblDescription->text(), QStringLiteral("暂无数据"));
    EXPECT_EQ(Views::frame(view.lblDescription), QRectF(0, 40, 320, 24));
    // The icon is centred across the view: (320 - 23) / 2 = 148.5. The text above it takes the
    // full width.
    EXPECT_EQ(Views::frame(view.imgViewIcon), QRectF(148.5, 304, 23, 23));
}
