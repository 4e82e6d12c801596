#include "ui/screens/MenuTabViewController.h"

#include "core/CommonImage.h"
#include "core/Notices.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

namespace kerav {

MenuTabViewController::MenuTabViewController(QWidget *parent) : CommonViewController(parent)
{
    setIsNeedBackItem(false);
}

MenuTabViewController::~MenuTabViewController()
{
    if (tableViewMenu) {
        tableViewMenu->setDataSource(nullptr);
        tableViewMenu->setDelegate(nullptr);
    }
}

void MenuTabViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    NotificationCenter::defaultCenter().addObserver(Notices::kRefreshSkin, this,
                                                    [this](const Notification &) { refreshSkin(); });
    tableViewMenu = new TableView(TableView::Grouped, this);
    tableViewMenu->setBackgroundColor(skin("Page_BK_Color"));
    tableViewMenu->setSeparatorColor(skin("Wire_Frame_Color"));
    // The home screen turns it on while this tab is current.
    tableViewMenu->setScrollsToTop(false);
    tableViewMenu->setDataSource(this);
    tableViewMenu->setDelegate(this);
    layoutMenu();
}

void MenuTabViewController::layoutMenu()
{
    if (!tableViewMenu)
        return;
    // The list ends above the home screen's tab bar where the screen runs
    // under it, so that its last row scrolls into sight.
    int bottom = height();
    if (TabBarController *tabs = tabBarController(); tabs && !tabs->isTabBarHidden() && tabs->tabBar()) {
        bottom = qMin(bottom, mapFromGlobal(tabs->tabBar()->mapToGlobal(QPoint(0, 0))).y());
    }
    tableViewMenu->setGeometry(0, 0, width(), qMax(0, bottom));
}

void MenuTabViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutMenu();
}

void MenuTabViewController::applyBarColors()
{
    setTitleColor(skin("Nav_Bar_Title_Color"));
    if (NavigationController *navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(
            QPixmap::fromImage(Common::getImageWithColor(skin("Theme_Color"))));
}

void MenuTabViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    // The tab bar comes back with the menu, before the list is laid out
    // against it: laid out without it, the last row would sit under it.
    if (m_homeViewController)
        m_homeViewController->setTabBarHidden(false);
    layoutMenu();
    applyBarColors();
}

void MenuTabViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    if (m_homeViewController)
        m_homeViewController->setTabBarHidden(false);
    layoutMenu();
}

void MenuTabViewController::refreshSkin()
{
    applyBarColors();
    if (!tableViewMenu)
        return;
    tableViewMenu->setBackgroundColor(skin("Page_BK_Color"));
    tableViewMenu->setSeparatorColor(skin("Wire_Frame_Color"));
    tableViewMenu->reloadData();
}

void MenuTabViewController::pushScreen(ViewController *screen)
{
    NavigationController *navigation = navigationController();
    if (!screen || !navigation) {
        delete screen;
        return;
    }
    if (m_homeViewController)
        m_homeViewController->setTabBarHidden(true);
    navigation->pushViewController(screen, true);
}

} // namespace kerav
