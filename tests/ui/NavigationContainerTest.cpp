/*
 * Drives navigation containers, the tab bar around them and the items on their bars through real
 * widgets, and checks their colours, sizes and visibility. Expected colours are looked up by name
 * in the current skin instead of being written here, so a lookup must come after the skin it is
 * meant for has been set. Open containers change skin in two steps: setCurrentSkin() changes what
 * the names stand for, then the kRefreshSkin notice makes the containers take the new colours.
 */
#include "core/Globals.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceOrientation.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "support/Contrast.h"
#include "support/ScreenTest.h"
#include "support/Wait.h"
#include "ui/Utils.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/CommonViewController.h"
#include "ui/screens/RotateNavigationController.h"
#include "ui/screens/SNUIBarButtonItem.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace kerav;

namespace {

class NavigationContainerTest : public test::ScreenTest
{
protected:
    static QColor barColor(NavigationController &nav)
    {
        // Reads the picture set on the bar, not the bar as drawn, so buttons and titles cannot
        // disturb the sample.
        return nav.navigationBar()->backgroundImage().toImage().pixelColor(0, 0);
    }

    // The caller owns the container and can destroy it early, which the skin test uses to see its
    // observers go.
    static std::unique_ptr<CommonNavigationController> shownContainer()
    {
        auto nav = std::make_unique<CommonNavigationController>(new CommonViewController);
        nav->resize(320, 568);
        nav->show();
        return nav;
    }
};

} // namespace

TEST_F(NavigationContainerTest, SkinSwitchReachesEveryOpenContainer)
{
    auto first = shownContainer();
    auto second = shownContainer();
    // Kept before the switch, because the same name gives another colour afterwards.
    const QColor day = SkinManage::colorNamed("Theme_Color");
    EXPECT_EQ(barColor(*first), day);

    SkinManage::setCurrentSkin(1);
    // The containers take the new colours on this notice, so it has to follow the change of skin.
    NotificationCenter::defaultCenter().postNotification(Notices::kRefreshSkin);
    const QColor night = SkinManage::colorNamed("Theme_Color");
    // If both skins had the same colour, the checks below would pass without any container having
    // changed.
    ASSERT_NE(night, day);
    EXPECT_EQ(barColor(*first), night);
    EXPECT_EQ(barColor(*second), night);
    EXPECT_EQ(first->navigationBar()->disabledTintColor(), SkinManage::colorNamed("Nav_Btn_Disabled_Color"))
        << "a disabled bar button's colour";

    // No notice follows this one, so the container has to pick up the current skin by itself when
    // it is made.
    auto later = shownContainer();
    EXPECT_EQ(barColor(*later), night) << "made after the switch";

    // Three containers with a root screen each make six observers; destroying one container leaves
    // 2 * 2 = 4.
    first.reset();
    // Two containers with their root screens are left.
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(Notices::kRefreshSkin), 4)
        << "a destroyed container and its screen stop observing";
}

TEST_F(NavigationContainerTest, TabBarStaysHiddenForSystemBarScreensAcrossStackChanges)
{
    TabBarController tabs;
    tabs.resize(320, 568);
    auto *nav = new CommonNavigationController(new CommonViewController);
    tabs.setViewControllers({nav});
    tabs.show();
    EXPECT_TRUE(tabs.isTabBarHidden()) << "the root asked for it";

    nav->pushViewController(new CommonViewController, false);
    EXPECT_TRUE(tabs.isTabBarHidden());
    nav->popViewController(false);
    EXPECT_TRUE(tabs.isTabBarHidden()) << "the stack change must not bring it back";
    EXPECT_FALSE(tabs.tabBar()->isVisible());
    // A hidden bar takes no room: the container has the full 568 of the window.
    EXPECT_EQ(nav->height(), 568);

    // A screen that does not ask: the bar shows, unless the container keeps it off.
    QSignalSpy changes(&tabs, &TabBarController::tabBarHiddenChanged);
    // The spy was set up after the earlier stack changes, so the single signal counted below
    // belongs to this push, and its argument is the new hidden state.
    nav->pushViewController(new ViewController, false);
    EXPECT_FALSE(tabs.isTabBarHidden());
    EXPECT_TRUE(tabs.tabBar()->isVisible());
    ASSERT_EQ(changes.size(), 1);
    EXPECT_FALSE(changes.first().first().toBool());
    // Two states part here: isTabBarHidden() still says what the screens ask for, while the bar
    // itself stays invisible. The container's height follows the first, so it remains
    // TabBar::kHeight short of the window.
    tabs.setKeepsTabBarOff(true);
    EXPECT_FALSE(tabs.tabBar()->isVisible());
    EXPECT_FALSE(tabs.isTabBarHidden()) << "the owner's bar still follows the screens";
    EXPECT_EQ(nav->height(), 568 - TabBar::kHeight) << "room stays for the owner's bar";
    nav->popViewController(false);
    EXPECT_FALSE(tabs.tabBar()->isVisible());
}

TEST_F(NavigationContainerTest, StatusBarStyleAndOrientations)
{
    CommonNavigationController plain;
    EXPECT_EQ(plain.preferredStatusBarStyle(), 0);
    CommonNavigationController rooted(new CommonViewController);
    EXPECT_EQ(rooted.preferredStatusBarStyle(), 1);
    // A style set by hand takes the place of the 1 that a container with this root reports.
    rooted.setStatusBarStyle(0);
    EXPECT_EQ(rooted.preferredStatusBarStyle(), 0);

    EXPECT_EQ(rooted.supportedInterfaceOrientations(), 2u);
    RotateNavigationController rotating;
    EXPECT_TRUE(rotating.shouldAutorotate());
    // 26 is 2 + 8 + 16: as a set of bits it holds the 2 of the plain container and two more.
    EXPECT_EQ(rotating.supportedInterfaceOrientations(), 26u);
}

TEST_F(NavigationContainerTest, BarHasNoShadowAndCreatorsPictureHoldsUntilTheSkinChanges)
{
    auto nav = std::make_unique<CommonNavigationController>(new CommonViewController);
    QPixmap white(1, 1);
    white.fill(Qt::white);
    // Set before the container is shown, because the first load would otherwise put the skin's
    // picture on the bar.
    nav->setBarBackgroundImage(white);
    nav->setStatusBarStyle(0);
    nav->resize(320, 568);
    nav->show();
    EXPECT_EQ(barColor(*nav), QColor(Qt::white)) << "the first load keeps the creator's picture";
    // Taken from the bar as drawn: a shadow line would be painted by the bar and not show in its
    // picture.
    EXPECT_EQ(nav->navigationBar()->grab().toImage().pixelColor(10, 63), QColor(Qt::white))
        << "no shadow line";

    SkinManage::setCurrentSkin(1);
    NotificationCenter::defaultCenter().postNotification(Notices::kRefreshSkin);
    // The creator's picture is not kept for good; the notice replaces it with the skin's colour.
    EXPECT_EQ(barColor(*nav), SkinManage::colorNamed("Theme_Color"));
}

TEST_F(NavigationContainerTest, ItemFactories)
{
    QObject owner;
    int taps = 0;
    auto tap = [&] { ++taps; };

    // The number picks the kind of item: 1 gives one with the title, 0 an arrow, and 2 gives none
    // at all, so callers can get null.
    EXPECT_EQ(SNUIBarButtonItem::itemWithTitle(QStringLiteral("完成"), 2, &owner, tap), nullptr);

    SNUIBarButtonItem *plain = SNUIBarButtonItem::itemWithTitle(QStringLiteral("完成"), 1, &owner, tap);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->title(), QStringLiteral("完成"));
    EXPECT_EQ(plain->style(), BarButtonItem::Plain);
    EXPECT_EQ(plain->tintColor(), SkinManage::colorNamed("Nav_Btn_Tint_Color"));
    EXPECT_EQ(plain->customView(), nullptr);
    plain->trigger();
    EXPECT_EQ(taps, 1);

    // For an arrow the title is dropped: the button below has no text.
    SNUIBarButtonItem *arrow = SNUIBarButtonItem::itemWithTitle(QStringLiteral("ignored"), 0, &owner, tap);
    ASSERT_NE(arrow, nullptr);
    auto *arrowButton = qobject_cast<Button *>(arrow->customView());
    ASSERT_NE(arrowButton, nullptr);
    EXPECT_EQ(arrowButton->buttonType(), Button::System);
    EXPECT_TRUE(arrowButton->currentTitle().isEmpty());
    EXPECT_EQ(arrowButton->geometry(), QRect(0, 0, 44, 44));
    // Left 2 and right 29 of a width of 44 leave a strip 13 wide for the picture, starting 2 from
    // the left edge.
    EXPECT_EQ(arrowButton->imageEdgeInsets(), QMargins(2, 0, 29, 0))
        << "the chevron where the bar draws its own";
    EXPECT_EQ(arrowButton->tintColor(), SkinManage::colorNamed("Nav_Btn_Tint_Color"));

    // Unlike the arrow, this item wraps a custom button that carries the named picture.
    SNUIBarButtonItem *back =
        SNUIBarButtonItem::backItemWithImage(QStringLiteral("nav_back_white"), &owner, tap);
    auto *backButton = qobject_cast<Button *>(back->customView());
    ASSERT_NE(backButton, nullptr);
    EXPECT_EQ(backButton->buttonType(), Button::Custom);
    EXPECT_FALSE(backButton->currentImage().isNull());
}

TEST_F(NavigationContainerTest, ImageItemFallsBackToTheAppsPicture)
{
    SkinManage::setCurrentSkin(1);
    QObject owner;
    // The action is left empty, since just the look of the item is checked.
    SNUIBarButtonItem *item =
        SNUIBarButtonItem::itemWithImage(QStringLiteral("nav_back_white"), 1, &owner, {});
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->image().isNull());
    EXPECT_EQ(item->tintColor(), SkinManage::colorNamed("Nav_Btn_Tint_Color"));
}

TEST_F(NavigationContainerTest, DisablingAnArrowItemDisablesItsButton)
{
    auto *screen = new CommonViewController;
    NavigationController *nav = show(screen);
    int taps = 0;
    SNUIBarButtonItem *arrow = SNUIBarButtonItem::itemWithTitle(QString(), 0, screen, [&] { ++taps; });
    // Turns off the screen's own back item, so that the left place is free for the arrow.
    screen->setIsNeedBackItem(false);
    screen->navigationItem()->setLeftBarButtonItem(arrow);
    auto *button = qobject_cast<Button *>(arrow->customView());
    // The bar shows the item's own button and not a copy, so clicking the button is clicking on
    // the bar.
    ASSERT_EQ(nav->navigationBar()->leftView(), button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
    // The item passes its state on to the button; the click that follows must leave the count at
    // 1.
    arrow->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(taps, 1);
}

// A disabled bar button is drawn in the skin's colour for it, one that reads
// on the bar (3:1 by day, 4.5:1 at night) and is not the enabled one, whether
// the bar draws it from its item or the screen hands it a button. A button in
// a tint of its own keeps it faded.
TEST_F(NavigationContainerTest, ADisabledBarButtonReadsOnTheBarInBothSkins)
{
    for (const int skin : {SkinManage::kDaySkin, SkinManage::kNightSkin}) {
        SCOPED_TRACE(skin == SkinManage::kDaySkin ? "day" : "night");
        // Comes before the container and its buttons are made, so that they start in this skin and
        // need no notice.
        SkinManage::setCurrentSkin(skin);
        auto nav = shownContainer();
        auto *screen = qobject_cast<CommonViewController *>(nav->topViewController());
        ASSERT_NE(screen, nullptr);
        // The two ways to a bar button: on the right the bar builds one from the item's title, on
        // the left the screen wraps a finished button in an item.
        screen->rightBtnItemWithTitle(QStringLiteral("完成"))->setEnabled(false);
        Button *handed = Utils::buttonWithTitle(QStringLiteral("取消"), QRectF(0, 0, 44, 44), screen, {});
        handed->setEnabled(false);
        screen->navigationItem()->setLeftBarButtonItem(new BarButtonItem(handed, screen));
        auto *drawn = qobject_cast<Button *>(nav->navigationBar()->rightView());
        ASSERT_NE(drawn, nullptr);
        ASSERT_EQ(nav->navigationBar()->leftView(), handed);
        const QColor bar = barColor(*nav);
        for (Button *button : {drawn, handed}) {
            SCOPED_TRACE(button->currentTitle().toStdString());
            const QColor title = button->currentTitleColor();
            EXPECT_EQ(title, SkinManage::colorNamed(QStringLiteral("Nav_Btn_Disabled_Color")));
            // By day 3:1, as a disabled control; at night as text reads (AA).
            EXPECT_GE(test::contrast(title, bar), skin == SkinManage::kNightSkin ? 4.5 : 3.0)
                << title.name().toStdString();
            // Shows that the colour follows the state, then disables the button again so that it
            // is left as it was found.
            button->setEnabled(true);
            EXPECT_NE(button->currentTitleColor(), title) << "drawn as it is enabled";
            button->setEnabled(false);
        }

        // Takes the left place from the button handed in before. With a tint set by hand, the
        // disabled colour is that tint made partly transparent instead of the skin's.
        auto *own = new Button(Button::System);
        own->setTitle(QStringLiteral("取消"));
        own->setTintColor(Qt::black);
        own->setEnabled(false);
        screen->navigationItem()->setLeftBarButtonItem(new BarButtonItem(own, screen));
        ASSERT_EQ(nav->navigationBar()->leftView(), own);
        EXPECT_LT(own->currentTitleColor().alphaF(), 1.0) << "its tint faded";
    }
}
