/*
 * Checks the two base screens: QNavigationViewController, which draws its own top bar, and
 * CommonViewController, which uses the navigation container's bar. Two small subclasses open up
 * protected parts or record callbacks, and the tests compare frames, colours and items with exact
 * values for a screen 320 points wide. Screens with their own bar are mostly built alone with
 * loadViewIfNeeded, which has to run before their views are touched. Those under the system bar go
 * through the fixture's show, which gives back the navigation controller that holds them. Deletes
 * are often deferred, so a test drains events before it expects an old widget to be gone.
 */
#include "core/CommonText.h"
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Views.h"
#include "support/Markup.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/QNavigationViewController.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kerav;

namespace {

using BaseScreensTest = test::ScreenTest;

// Opens up the bar's views, whose layout these tests check.
class OwnBarScreen : public QNavigationViewController
{
public:
    using QNavigationViewController::activity;
    using QNavigationViewController::arrowImageView;
    using QNavigationViewController::btnBack;
    using QNavigationViewController::btnRightNav;
    using QNavigationViewController::imgViewTopBar;
    using QNavigationViewController::imgViewWaiting;
    using QNavigationViewController::lblTitle;
    using QNavigationViewController::scrollViewTitle;
    using QNavigationViewController::viewTop;

    // Counts the calls, while the override still forwards to the base class, which does the actual
    // pop.
    int backs = 0;
    void backButtonClicked() override
    {
        ++backs;
        QNavigationViewController::backButtonClicked();
    }
};

// Records what a screen under the system bar sees of its first-appearance flag.
class SystemBarScreen : public CommonViewController
{
public:
    // The flag is only stored here and handed on in viewDidLoad, because the choice of a back item
    // has to be made while the screen loads.
    explicit SystemBarScreen(bool needBackItem = true) : m_needBackItem(needBackItem) {}
    // One entry for each appearance, in order, holding what bFirstAppear answered at that moment.
    QList<bool> firstAppearSeen;
    int rightTaps = 0;
    void righBarClick() override { ++rightTaps; }

protected:
    // The base class loads first and the flag is set after it, as a real screen would do in its
    // own override.
    void viewDidLoad() override
    {
        CommonViewController::viewDidLoad();
        setIsNeedBackItem(m_needBackItem);
    }
    // Read after the base class has run, so this also checks that the base does not clear the flag
    // before a subclass can use it.
    void viewDidAppear(bool animated) override
    {
        CommonViewController::viewDidAppear(animated);
        firstAppearSeen << bFirstAppear();
    }

private:
    bool m_needBackItem;
};

// The title's width in whole points, as its label needs it.
double titleWidth(OwnBarScreen &screen, const QString &title)
{
    // Takes the larger of two measurements, since either alone may fall short of what the label
    // needs, and rounds up so that the last character is not cut. Widths of 181.2 and 182.6 would
    // give 183.
    return std::ceil(qMax(
        Common::getStringSize(title, screen.lblTitle->font(),
                              QSizeF(std::numeric_limits<double>::max(), NAV_BAR_HEIGHT - kStatusBarHeight),
                              LineBreakMode::ByCharWrapping)
            .width(),
        double(screen.lblTitle->fontMetrics().horizontalAdvance(title))));
}

} // namespace

// The frames fit together: the title's scroller runs from x 60 to 260, leaving 60 points on either
// side, and from y 20 down to the bar's lower edge at 64. The back button ends at x 55, 5 points
// short of the scroller.
TEST_F(BaseScreensTest, OwnTopBarIsBuiltOnLoad)
{
    OwnBarScreen screen;
    screen.loadViewIfNeeded();
    EXPECT_TRUE(screen.prefersNavigationBarHidden());
    EXPECT_EQ(Views::frame(screen.viewTop), QRectF(0, 0, 320, 64));
    EXPECT_EQ(Views::frame(screen.scrollViewTitle), QRectF(60, 20, 200, 44));
    ASSERT_TRUE(screen.btnBack);
    EXPECT_EQ(Views::frame(screen.btnBack), QRectF(5, 23, 50, 38));
    EXPECT_EQ(screen.btnBack->parentWidget(), screen.viewTop);
    EXPECT_EQ(Views::frame(screen.imgViewWaiting).size(), QSizeF(77, 77));
    EXPECT_FALSE(screen.isActivityShown());
    const QColor theme = SkinManage::colorNamed("Theme_Color");
    // One corner pixel is enough to tell that the bar's picture was filled with the skin's colour.
    EXPECT_EQ(screen.imgViewTopBar->image().toImage().pixelColor(0, 0), theme);
    EXPECT_TRUE(screen.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    EXPECT_FALSE(screen.shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
}

// The scroller is sized relative to the measured title, so the cases hold for any font. With 40
// points to spare the label starts at x 20 and keeps its full width; with none it starts at 0;
// with 70 too few it takes the scroller's width and ends in an ellipsis.
TEST_F(BaseScreensTest, TitleFitsOrEndsInAnEllipsis)
{
    const QString title = QStringLiteral("集团内网社交平台年度优秀分享");
    struct Case
    {
        const char *name;
        double scrollerExtra; // scroller width minus the title's width
    };
    const Case cases[] = {
        {"shorter title is centred", 40},
        {"equal width sits at x 0", 0},
        {"70 points wider is cut with an ellipsis", -70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        OwnBarScreen screen;
        screen.loadViewIfNeeded();
        // Measured after loading, because the width depends on the font of a label that does not
        // exist before.
        const double w = titleWidth(screen, title);
        const double sw = w + c.scrollerExtra;
        // The scroller must have its width before the title is set, since setting the title is
        // what lays out the label.
        Views::setFrame(screen.scrollViewTitle, QRectF(60, 20, sw, 44));
        screen.setTopNavBarTitle(title);

        const QRectF label = Views::frame(screen.lblTitle);
        EXPECT_DOUBLE_EQ(label.x(), c.scrollerExtra > 0 ? c.scrollerExtra / 2 : 0);
        EXPECT_DOUBLE_EQ(label.width(), qMin(w, sw));
        EXPECT_EQ(label.height(), 44);
        // The label keeps the whole title as its text; only shownText reflects the cut.
        EXPECT_EQ(screen.lblTitle->text(), title);
        EXPECT_FALSE(screen.scrollViewTitle->isAnimating()) << "the title never runs sideways";
        EXPECT_EQ(screen.scrollViewTitle->contentOffset().x(), 0);
        const QString shown = static_cast<Label *>(screen.lblTitle)->shownText();
        EXPECT_TRUE(shown.startsWith(title.left(1)));
        EXPECT_EQ(shown.endsWith(QStringLiteral("…")), c.scrollerExtra < 0) << shown.toStdString();
    }
}

// The back button reaches from x 5 to 115, well past the scroller's usual left edge at 60, so the
// title has to be fitted again into a narrower space. It must lose its end and not its beginning.
TEST_F(BaseScreensTest, TitleOfAWiderBackButtonStartsAtItsFirstCharacter)
{
    OwnBarScreen screen;
    screen.loadViewIfNeeded();
    auto *back = new QPushButton(QStringLiteral("消息(16)"));
    back->setGeometry(5, 23, 110, 38);
    screen.setLeftBarButton(back);
    screen.setTopNavBarTitle(QStringLiteral("青禾圈·集团内网社交平台年度优秀分享"));
    // Called after both the button and the title are set, so it has to refit a title that was
    // already laid out for the wider scroller.
    screen.changeTitleFrameByBackBtn();
    const QString shown = static_cast<Label *>(screen.lblTitle)->shownText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("青禾圈"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    // A label wider than its scroller would have part of the title outside the visible area.
    EXPECT_LE(Views::frame(screen.lblTitle).width(), Views::frame(screen.scrollViewTitle).width());
}

TEST_F(BaseScreensTest, EmptyTitleMeasuresZeroAndArrowTitleTakesTheBarsColour)
{
    OwnBarScreen screen;
    screen.loadViewIfNeeded();
    screen.setTopNavBarTitle(QString());
    // An empty title follows the same centring rule: no width in a scroller of 200 gives x = 200 /
    // 2 = 100.
    EXPECT_EQ(Views::frame(screen.lblTitle), QRectF(100, 0, 0, 44));
    EXPECT_FALSE(screen.scrollViewTitle->isAnimating());

    QPalette pal = screen.lblTitle->palette();
    // A colour the skin would hardly use, so that a title left untouched by the next call would
    // show up.
    pal.setColor(QPalette::WindowText, Qt::green);
    screen.lblTitle->setPalette(pal);
    screen.setTopNavBarTitleWithArrow(QStringLiteral("全部消息"));
    // A title with its arrow is a bar title too: the skin's, whatever was set.
    const QColor barTitle = SkinManage::colorNamed(QStringLiteral("Nav_Bar_Title_Color"));
    // Falls back to white when the skin has no valid colour for bar titles.
    EXPECT_EQ(screen.lblTitle->palette().color(QPalette::WindowText),
              barTitle.isValid() ? barTitle : QColor(Qt::white));
    EXPECT_FALSE(screen.arrowImageView->isHidden());
    const QRectF lbl = Views::frame(screen.lblTitle);
    // The arrow starts 4 points after the label. QRectF's right() is x plus width, without the
    // one-off of the integer QRect.
    EXPECT_EQ(Views::frame(screen.arrowImageView), QRectF(lbl.right() + 4, 18, 15, 8.5));
    // The same text without the arrow: a plain title must hide an arrow left by an earlier call.
    screen.setTopNavBarTitle(QStringLiteral("全部消息"));
    EXPECT_TRUE(screen.arrowImageView->isHidden());
}

TEST_F(BaseScreensTest, LeftAndRightButtons)
{
    OwnBarScreen screen;
    screen.loadViewIfNeeded();
    const QRectF scroller = Views::frame(screen.scrollViewTitle);
    // Held separately because the screen's own btnBack is cleared at once, while the widget itself
    // goes only when events run.
    QPointer<QAbstractButton> back = screen.btnBack;

    screen.setLeftBarButton(nullptr);
    EXPECT_TRUE(screen.btnBack.isNull());
    test::drainEvents();
    EXPECT_TRUE(back.isNull()) << "the old back button left the bar";
    // Taking the button away does not move the title; the scroller changes only through
    // changeTitleFrameByBackBtn.
    EXPECT_EQ(Views::frame(screen.scrollViewTitle), scroller);

    auto *right = new Button(Button::System);
    screen.setRightBarButton(right);
    EXPECT_EQ(screen.btnRightNav, right);
    EXPECT_EQ(right->parentWidget(), screen.viewTop);
    auto *other = new Button(Button::System);
    QPointer<Button> first = right;
    // The second right button replaces the first, and the screen deletes the one it replaced.
    screen.setRightBarButton(other);
    test::drainEvents();
    EXPECT_TRUE(first.isNull());

    // A wider left button moves the title in from both sides.
    auto *wide = new Button(Button::Custom);
    Views::setFrame(wide, QRectF(5, 23, 80, 38));
    screen.setLeftBarButton(wide);
    screen.changeTitleFrameByBackBtn();
    // The button ends at 5 + 80 = 85, and a gap of 5 puts the title at 90. The same 90 is kept
    // free on the right so that the title stays centred, which leaves 320 - 180 = 140.
    EXPECT_EQ(Views::frame(screen.scrollViewTitle), QRectF(90, 20, 140, 44));
}

// Follows a real click through the whole path: the button calls backButtonClicked, the override
// counts it, and the base class pops the container. The system bar's visibility follows whichever
// screen is on top.
TEST_F(BaseScreensTest, BackButtonPopsTheContainer)
{
    auto *root = new SystemBarScreen;
    NavigationController *nav = show(root);
    auto *own = new OwnBarScreen;
    nav->pushViewController(own, false);
    EXPECT_TRUE(nav->isNavigationBarHidden()) << "own top bar screens hide the system bar";
    QTest::mouseClick(own->btnBack, Qt::LeftButton);
    EXPECT_EQ(own->backs, 1);
    EXPECT_EQ(nav->topViewController(), root);
    EXPECT_FALSE(nav->isNavigationBarHidden());
}

// The calls are not counted: after two that show the overlay, a single one hides it. Passing false
// shows it and true hides it.
TEST_F(BaseScreensTest, WaitingOverlayFollowsTheLastCall)
{
    OwnBarScreen screen;
    screen.resize(320, 568);
    screen.show();
    auto *later = new QWidget(&screen);
    later->show();
    screen.isHideActivity(false);
    screen.isHideActivity(false);
    EXPECT_TRUE(screen.activity->isAnimating());
    EXPECT_TRUE(screen.imgViewWaiting->isVisible());
    // Qt paints children in list order, so the last child is the topmost. The widget named later
    // was added to compete for that place.
    auto *layer = qobject_cast<QWidget *>(screen.children().last());
    ASSERT_TRUE(layer);
    EXPECT_TRUE(layer->isAncestorOf(screen.activity)) << "above views added later";
    EXPECT_EQ(layer->geometry(), screen.rect()) << "a layer over the whole screen, which it dims";
    // The picture's centre is at 121.5 + 38.5 = 160 across and 145.5 + 38.5 = 184 down, and 184 is
    // the middle of 568, 284, less 100.
    EXPECT_EQ(Views::frame(screen.imgViewWaiting), QRectF(121.5, 145.5, 77, 77))
        << "100 points above the screen's middle";
    screen.isHideActivity(true);
    EXPECT_FALSE(screen.imgViewWaiting->isVisible());
    EXPECT_FALSE(screen.activity->isVisible());
    EXPECT_FALSE(screen.activity->isAnimating());
}

TEST_F(BaseScreensTest, SystemBarScreenBackItem)
{
    struct Case
    {
        const char *name;
        bool needBackItem;
        bool hasBackItem;
    };
    for (const Case &c : {Case{"default", true, true}, Case{"switched off in viewDidLoad", false, false}}) {
        SCOPED_TRACE(c.name);
        auto *screen = new SystemBarScreen(c.needBackItem);
        NavigationController *nav = show(screen);
        BarButtonItem *left = screen->navigationItem()->leftBarButtonItem();
        EXPECT_EQ(left != nullptr, c.hasBackItem);
        if (left) {
            auto *button = qobject_cast<Button *>(left->customView());
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->size(), QSize(44, 44));
            // The left and right insets leave 44 - 2 - 29 = 13 points for the picture, near the
            // left edge, while the whole 44 points stay tappable.
            EXPECT_EQ(button->imageEdgeInsets(), QMargins(2, 0, 29, 0))
                << "the chevron where the bar draws its own";
            EXPECT_EQ(button->tintColor(), SkinManage::colorNamed("Nav_Btn_Tint_Color"));
            EXPECT_EQ(nav->navigationBar()->leftView(), button);
        }
        EXPECT_EQ(screen->palette().color(QPalette::Window), QColor(Qt::white));
    }
}

// Compares a screen that never chose a background with one that was given blue. A skin change must
// repaint the first and leave the second alone.
TEST_F(BaseScreensTest, SystemBarScreenBackgroundFollowsTheSkinUnlessTheScreenChoseOne)
{
    SkinManage::setCurrentSkin(1);
    auto *plain = new SystemBarScreen;
    auto *own = new SystemBarScreen;
    show(plain);
    const QColor nightContent = SkinManage::colorNamed("Function_BK_Color");
    // If the night colour were white, the next check could not tell a skinned page from an
    // unskinned one.
    ASSERT_NE(nightContent, QColor(Qt::white));
    EXPECT_EQ(plain->palette().color(QPalette::Window), nightContent) << "no white page in the night skin";

    own->loadViewIfNeeded();
    Views::setBackgroundColor(own, Qt::blue);
    // The skin is switched before the notice goes out, so a screen that reacts to it looks up the
    // new colours.
    SkinManage::setCurrentSkin(0);
    NotificationCenter::defaultCenter().postNotification(Notices::kRefreshSkin);
    EXPECT_EQ(plain->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(own->palette().color(QPalette::Window), QColor(Qt::blue));
    // This screen was loaded but never handed to a container, so the test still owns it.
    delete own;
}

// The flag counts when the screen loads. Clearing it afterwards does not remove the item, even
// when the screen is covered and appears again.
TEST_F(BaseScreensTest, BackItemStaysWhenTheFlagIsClearedLater)
{
    auto *root = new SystemBarScreen;
    NavigationController *nav = show(root);
    root->setIsNeedBackItem(false);
    nav->pushViewController(new SystemBarScreen, false);
    nav->popViewController(false);
    EXPECT_NE(root->navigationItem()->leftBarButtonItem(), nullptr);
}

// The flag is still true after the first appearance and turns false once another screen covers
// this one. Coming back is therefore recorded as false, giving {true, false}.
TEST_F(BaseScreensTest, FirstAppearanceFlag)
{
    auto *root = new SystemBarScreen;
    NavigationController *nav = show(root);
    EXPECT_TRUE(root->bFirstAppear());
    nav->pushViewController(new SystemBarScreen, false);
    EXPECT_FALSE(root->bFirstAppear());
    nav->popViewController(false);
    EXPECT_EQ(root->firstAppearSeen, QList<bool>({true, false}));
}

// Each side of the bar has one item. The first factory call creates it, and later calls, with a
// title or an image, answer that same item and ignore their argument, which is why the title stays
// 保存.
TEST_F(BaseScreensTest, ItemFactoriesAnswerTheFirstItem)
{
    auto *screen = new SystemBarScreen;
    NavigationController *nav = show(screen);
    BarButtonItem *right = screen->rightBtnItemWithTitle(QStringLiteral("保存"));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(screen->rightBtnItemWithTitle(QStringLiteral("发送")), right);
    EXPECT_EQ(screen->rightBtnItemWithImage(QStringLiteral("nav_add")), right);
    EXPECT_EQ(right->title(), QStringLiteral("保存"));
    EXPECT_EQ(right->tintColor(), SkinManage::colorNamed("Nav_Bar_Title_Color"));

    BarButtonItem *left = screen->leftBtnItemWithImage(QStringLiteral("nav_add"));
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(screen->leftBtnItemWithTitle(QStringLiteral("关闭")), left);
    EXPECT_FALSE(left->image().isNull());

    // The right item is on the bar without the screen placing it.
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem(), right);
    // The click goes through the bar's own view to the righBarClick override, so it also proves
    // that the item was wired up without help from the screen.
    QTest::mouseClick(nav->navigationBar()->rightView(), Qt::LeftButton);
    EXPECT_EQ(screen->rightTaps, 1);
}

// Setting a title applies the skin's colour to the container's bar, and setTitleColor then
// overrides it. A title image empties the text and becomes a title view of the picture's own size,
// here 20 by 10.
TEST_F(BaseScreensTest, TitleColourGoesToTheContainersBar)
{
    auto *screen = new SystemBarScreen;
    NavigationController *nav = show(screen);
    screen->setTitle(QStringLiteral("设置"));
    EXPECT_EQ(nav->navigationBar()->titleTextColor(), SkinManage::colorNamed("Nav_Bar_Title_Color"));
    screen->setTitleColor(Qt::red);
    EXPECT_EQ(nav->navigationBar()->titleTextColor(), QColor(Qt::red));

    QPixmap logo(20, 10);
    logo.fill(Qt::blue);
    screen->setTitleImage(logo);
    EXPECT_TRUE(screen->title().isEmpty());
    auto *view = qobject_cast<ImageView *>(screen->navigationItem()->titleView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(20, 10));
}

// A chat's peer or group name as the title shows as written.
TEST_F(BaseScreensTest, AnOutsideTitleShowsAsWritten)
{
    // QLabel by default decides from the text whether to treat it as rich text, so a name chosen
    // by someone else could be drawn as formatting. The title has to keep the exact characters and
    // no label may draw them as markup.
    OwnBarScreen screen;
    screen.loadViewIfNeeded();
    screen.setTopNavBarTitle(test::hostileName());
    ASSERT_EQ(screen.lblTitle->text(), test::hostileName());
    ASSERT_EQ(test::labelsDrawingAsMarkup(&screen, test::hostileName()), QStringList());
    // The title with an arrow is set by a different method, so it is checked separately.
    screen.setTopNavBarTitleWithArrow(test::hostileName());
    ASSERT_EQ(test::labelsDrawingAsMarkup(&screen, test::hostileName()), QStringList());
    // Renders the screen once, so the painting code runs with this name too.
    screen.grab();
}
