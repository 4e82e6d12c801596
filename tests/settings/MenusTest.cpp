// The menu row, and the discovery and personal menus: their rows, what the
// rows open, the analytics events and the night switch.
#include "SettingsScreenTest.h"
#include "ui/screens/CommonNavigationController.h"
#include "ui/screens/PlaceholderViewController.h"

#include "core/CommonSession.h"
#include "core/Notices.h"
#include "core/model/MenuVo.h"
#include "core/model/UserVo.h"
#include "platform/NotificationCenter.h"
#include "platform/scan/FrameSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "settings/menu/DiscoveryViewController.h"
#include "settings/menu/MenuViewCell.h"
#include "settings/menu/PersonalViewController.h"
#include "settings/scan/BarCodeScanViewController.h"
#include "ui/screens/RouteKeys.h"
#include "ui/views/SwitchControl.h"
#include "users/UsersNotices.h"

using namespace kerav;
using namespace kerav::test;

namespace {

// A menu entry for tests that need no real menu. The name is built from the id, so a check can
// tell which entry a cell is showing.
std::shared_ptr<MenuVo> row(const QString &id)
{
    auto menu = std::make_shared<MenuVo>();
    menu->strID = id;
    menu->strName = QStringLiteral("名称") + id;
    menu->strImageName = QStringLiteral("menu_setting");
    return menu;
}

// Adds to the settings fixture what the two menu screens share: placeholders for the screens their
// rows open, a count of skin notifications, and helpers that tap a row and go back.
class MenusTest : public SettingsScreenTest
{
protected:
    void SetUp() override
    {
        SettingsScreenTest::SetUp();
        // The activity and job screens are real in the app; here, as the
        // other features' screens, they open as placeholders by their names.
        for (const char *identifier :
             {"ActivityHomeViewController", "ActivityListViewController", "CardWebViewController"})
            PlaceholderViewController::addPlaceholder(QStringLiteral("ActivityModule"),
                                                      QString::fromLatin1(identifier), QString());
        PlaceholderViewController::addPlaceholder(QStringLiteral("JobModule"),
                                                  QStringLiteral("MyJobListViewController"), QString());
    }
    int skinPosts = 0;
    // Counts from the moment it is called, so a test calls it just before the action it measures.
    void countSkinPosts()
    {
        NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, home.get(),
                                                        [this](const Notification &) { ++skinPosts; });
    }
    // The home controller is set before the screen is shown, as the screen hides and shows that
    // controller's tab bar.
    template <class Screen> Screen *openRoot()
    {
        auto *screen = new Screen;
        screen->setHomeViewController(home.get());
        return show(screen);
    }
    // One string per section with its ids joined by commas, so a single comparison covers both the
    // grouping and the order, as in "0,1,2" then "3,4".
    static QStringList ids(const MenuRootViewController *screen)
    {
        QStringList list;
        for (const auto &section : screen->menuSections()) {
            QStringList names;
            for (const auto &menu : section)
                names << menu->strID;
            list << names.join(',');
        }
        return list;
    }
    // Taps the row with the id and answers the screen it pushed.
    ViewController *tap(MenuRootViewController *screen, const QString &id)
    {
        // Looks the row up by id, so tests do not depend on its position. Selection goes straight
        // to didSelectRow rather than through a mouse event. A row that pushes nothing gives back
        // the screen already on top; an unknown id records a failure and gives null.
        for (int s = 0; s < screen->menuSections().size(); ++s)
            for (int r = 0; r < screen->menuSections()[s].size(); ++r)
                if (screen->menuSections()[s][r]->strID == id) {
                    screen->didSelectRow(screen->menuTable(), {s, r});
                    drainEvents();
                    return top();
                }
        ADD_FAILURE() << "no row " << id.toStdString();
        return nullptr;
    }
    void back()
    {
        navigation->popViewController(false);
        drainEvents();
    }

    // A row's id and the placeholder it should open: module, identifier and the parameters passed
    // along, empty where the row passes none.
    struct RowCase
    {
        const char *id;
        const char *module;
        const char *identifier;
        QVariantMap parameters;
    };
    // Each row opens its placeholder with the tab bar hidden; back on the
    // root the bar shows again.
    template <size_t N> void expectRowsOpen(MenuRootViewController *screen, const RowCase (&cases)[N])
    {
        // Every pass ends back on the root, so the next tap starts there with the bar showing. The
        // trace adds the row's id to a failure, since all cases fail on the same lines.
        for (const RowCase &c : cases) {
            SCOPED_TRACE(c.id);
            tap(screen, c.id);
            EXPECT_TRUE(home->isTabBarHidden());
            EXPECT_TRUE(topIsPlaceholder(c.module, c.identifier, c.parameters));
            back();
            EXPECT_FALSE(home->isTabBarHidden());
        }
    }
};

TEST_F(MenusTest, OnlyTheNightRowShowsTheSwitchAndAReusedCellResets)
{
    // One cell serves all the cases. Their order goes from night to plain and back again, so a
    // switch or arrow left over from the previous entry would be noticed.
    MenuViewCell cell;
    struct Case
    {
        const char *id;
        bool night;
    } cases[] = {{"Personal5", true}, {"Personal6", false}, {"Personal5", true}, {"0", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        cell.setEntity(row(c.id));
        // The cell is never shown, so isVisible would be false for every child. isVisibleTo asks
        // whether the child would appear if the cell did.
        EXPECT_EQ(cell.switchNight->isVisibleTo(&cell), c.night);
        EXPECT_EQ(cell.imgViewAccessory->isVisibleTo(&cell), !c.night);
        EXPECT_EQ(cell.lblName->text(), QStringLiteral("名称") + c.id);
        EXPECT_FALSE(cell.switchNight->isOn()) << "the day skin is in use";
    }
    // The switch takes its position from the skin when an entry is set, so the entry is set again
    // after the change.
    SkinManage::setCurrentSkin(SkinManage::kNightSkin);
    cell.setEntity(row("Personal5"));
    EXPECT_TRUE(cell.switchNight->isOn());
}

TEST_F(MenusTest, TheNightSwitchFlipsTheSkinAndPostsOnce)
{
    countSkinPosts();
    MenuViewCell cell;
    cell.setEntity(row("Personal5"));
    cell.switchNight->click();
    EXPECT_EQ(SkinManage::getCurrentSkin(), SkinManage::kNightSkin);
    EXPECT_EQ(skinPosts, 1);
    EXPECT_TRUE(cell.switchNight->isOn()) << "the row follows the new skin";
    // The switch's own position is not read: the skin in use decides.
    cell.switchNight->setOn(true);
    cell.switchNight->click();
    // Night was in use, so the second click returns to day and posts once more, making two in all.
    EXPECT_EQ(SkinManage::getCurrentSkin(), SkinManage::kDaySkin);
    EXPECT_EQ(skinPosts, 2);
    EXPECT_FALSE(cell.switchNight->isOn());
}

TEST_F(MenusTest, DiscoveryRowsOpenTheirScreensWithTheTabBarHidden)
{
    // The booking feature is not linked here: a stand-in takes its name.
    PlaceholderViewController::addPlaceholder("MeetingBooking", "MeetingBookingViewController", "会议室预订");
    auto *screen = openRoot<DiscoveryViewController>();
    EXPECT_EQ(screen->title(), "发现");
    // Three sections; the ids are not continuous, as there is no row 5.
    EXPECT_EQ(ids(screen), (QStringList{"0,1,2", "3,4", "6"}));
    // Row 3 is left out because it opens the real scanner instead of a placeholder; it is tapped
    // separately below.
    const RowCase cases[] = {
        {"0", "ActivityModule", "ActivityHomeViewController", {}},
        {"1", "FootballModule", "FootballLotteryViewController", {}},
        {"2", "IntegrationModule", "TopRangkingManageViewController", {}},
        {"4", "MeetingBooking", "MeetingBookingViewController", {}},
        {"6", "SuggestionModule", "SuggestionListViewController", {{RouteKey::suggestionListType, 0}}},
    };
    expectRowsOpen(screen, cases);
    // Five rows have been opened by now and a single event was logged, the one for the activity
    // row.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].id, "activityEntry");
    EXPECT_EQ(events[0].attributes, (QVariantMap{{"type", "activity"}}));

    // Set before the tap, so the scanner opens with no frame source behind it.
    FrameSource::setFactory([] { return nullptr; });
    auto *scanner = qobject_cast<BarCodeScanViewController *>(tap(screen, "3"));
    ASSERT_NE(scanner, nullptr);
    // The discovery screen itself is the scanner's delegate. The cast gives the address of its
    // delegate base, which need not equal the address of the screen.
    EXPECT_EQ(scanner->delegate(), static_cast<BarCodeScanViewDelegate *>(screen));
}

TEST_F(MenusTest, PersonalRowsOpenTheirScreensAndTheNightRowNothing)
{
    auto me = std::make_shared<UserVo>();
    me->strUserID = QStringLiteral("1001");
    me->strUserName = QStringLiteral("王小明");
    me->fIntegrationCount = 600;
    // Set before the screen opens, because this test posts no refresh that would make the header
    // read the user again.
    Common::setCurrentUserVo(me);
    auto *screen = openRoot<PersonalViewController>();
    EXPECT_EQ(screen->title(), "个人");
    EXPECT_EQ(ids(screen), (QStringList{"Personal0,Personal1", "Personal2", "Personal3,Personal4",
                                        "Personal5,Personal6"}));
    EXPECT_EQ(screen->findChild<Label *>("lblName")->text(), "王小明");
    EXPECT_EQ(screen->strLevelImage(), "inte_2") << "600 points is the second level";
    // Personal5 and Personal6 are tapped on their own below, since neither leads to a placeholder.
    // Personal4 opens the same suggestion list as discovery row 6, but with type 1 where that row
    // passes 0.
    const RowCase cases[] = {
        {"Personal0", "JobModule", "MyJobListViewController", {{RouteKey::jobListPageType, 0}}},
        {"Personal1", "ActivityModule", "CardWebViewController", {}},
        {"Personal2", "IntegrationModule", "IntegrationViewController", {}},
        {"Personal3", "ActivityModule", "ActivityListViewController", {{RouteKey::activityListType, 1}}},
        {"Personal4",
         "SuggestionModule",
         "SuggestionListViewController",
         {{RouteKey::suggestionListType, 1}}},
    };
    expectRowsOpen(screen, cases);
    // Two of the five rows open screens of the activity module, yet one event is logged, with type
    // "order" instead of discovery's "activity".
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0].id, "activityEntry");
    EXPECT_EQ(events[0].attributes, (QVariantMap{{"type", "order"}}));

    tap(screen, "Personal6");
    EXPECT_EQ(topIdentifier(), "SettingViewController");
    back();
    // tap answers whatever is on top, so getting the menu itself back proves nothing was pushed.
    EXPECT_EQ(tap(screen, "Personal5"), screen) << "the night row opens nothing";

    // The header is a button of its own, outside the menu rows, and passes on the current user's
    // id.
    screen->findChild<Button *>("btnTapBK")->click();
    drainEvents();
    EXPECT_TRUE(topIsPlaceholder("UserModule", "UserProfileViewController", {{RouteKey::strUserID, "1001"}}));
}

TEST_F(MenusTest, TheHeaderFollowsTheUserAndTheSkin)
{
    auto me = std::make_shared<UserVo>();
    me->strUserName = QStringLiteral("王小明");
    Common::setCurrentUserVo(me);
    auto *screen = openRoot<PersonalViewController>();
    // No points were given to this user, which is the first level; the 600 set below reach the
    // second.
    EXPECT_EQ(screen->strLevelImage(), "inte_1");

    // A copy instead of an edit to the first user, so a header still holding the old object would
    // show the old name and fail.
    auto changed = std::make_shared<UserVo>(*me);
    changed->strUserName = QStringLiteral("小明");
    changed->fIntegrationCount = 600;
    Common::setCurrentUserVo(changed);
    // Posted after the new user is in place, since a header refreshed earlier would read the old
    // one.
    NotificationCenter::defaultCenter().postNotification(UsersNotices::kRefreshUserDetail);
    EXPECT_EQ(screen->findChild<Label *>("lblName")->text(), "小明");
    EXPECT_EQ(screen->strLevelImage(), "inte_2") << "the level follows the user's points";

    countSkinPosts();
    // Section 3, row 0 is the night row, Personal5, in the personal menu's order. The cast is
    // unchecked, so a change to the sections must be followed here.
    auto *night = static_cast<MenuViewCell *>(screen->menuTable()->cellForRow({3, 0}));
    ASSERT_NE(night, nullptr);
    night->switchNight->click();
    EXPECT_EQ(skinPosts, 1);
    // colorNamed is asked after the click, so the expected colours are those of the new skin.
    EXPECT_EQ(screen->menuTable()->backgroundColor(), SkinManage::colorNamed("Page_BK_Color"));
    EXPECT_EQ(screen->findChild<Label *>("lblName")->palette().color(QPalette::WindowText),
              SkinManage::colorNamed("Menu_Title_Color"));
}

} // namespace

TEST_F(MenusTest, ThePersonalListEndsAtTheTabBarSoItsLastRowCanShow)
{
    // A real tab bar controller takes the place of the fixture's home, because the test measures
    // where the list and the bar meet on screen.
    TabBarController tabs;
    auto *personal = new PersonalViewController;
    personal->setHomeViewController(&tabs);
    tabs.setViewControllers({new CommonNavigationController(personal)});
    tabs.resize(320, 568);
    tabs.show();
    drainEvents();
    TableView *list = personal->menuTable();
    ASSERT_NE(list, nullptr);
    // A point at y equal to the height is just below the list's last pixel row. It equals the top
    // of the bar exactly when the two touch, with neither a gap nor an overlap. Global coordinates
    // are needed as the two widgets have different parents.
    const int listBottom = list->mapToGlobal(QPoint(0, list->height())).y();
    const int barTop = tabs.tabBar()->mapToGlobal(QPoint(0, 0)).y();
    EXPECT_EQ(listBottom, barTop);

    // Back from a screen that hid the tab bar: the list ends at it again.
    tabs.setTabBarHidden(true);
    personal->navigationController()->pushViewController(new ViewController, false);
    drainEvents();
    // The test does not show the bar again itself: returning to the personal screen has to do it.
    personal->navigationController()->popViewController(false);
    drainEvents();
    EXPECT_FALSE(tabs.isTabBarHidden());
    // Both edges are measured afresh, since hiding and showing the bar may have laid the window
    // out again.
    EXPECT_EQ(list->mapToGlobal(QPoint(0, list->height())).y(), tabs.tabBar()->mapToGlobal(QPoint(0, 0)).y());
}
