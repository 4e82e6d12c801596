/*
 * Runs a tab's root screen as a grouped menu whose content and actions come from a subclass. On
 * load it asks initData() for the sections and fills the table from them; a tap is checked against
 * those sections and passed on to menuSelected(). The subclass can answer with pushScreen(), which
 * hides the home tab bar, and viewDidAppear() brings the bar back on return. Colors are read again
 * when the skin changes, and those of the navigation bar each time the screen is about to appear.
 */
#include "settings/MenuRootViewController.h"

#include "core/CommonImage.h"
#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "settings/MenuViewCell.h"
#include "ui/screens/ScreenRegistry.h"

namespace kerav {

namespace {
QColor skin(const char *key)
{
    return SkinManage::colorNamed(QString::fromLatin1(key));
}
} // namespace

MenuRootViewController::MenuRootViewController(QWidget *parent) : CommonViewController(parent)
{
    isNeedBackItem = false;
}

MenuRootViewController::~MenuRootViewController()
{
    // The table is a child widget, deleted by the QWidget destructor after this class's own part
    // is gone. Detaching it first keeps it from calling back into an object that is half
    // destroyed.
    if (tableViewMenu) {
        tableViewMenu->setDataSource(nullptr);
        tableViewMenu->setDelegate(nullptr);
    }
}

std::shared_ptr<MenuVo> MenuRootViewController::menu(const QString &strID, const QString &strName,
                                                     const QString &strImageName)
{
    auto row = std::make_shared<MenuVo>();
    row->strID = strID;
    row->strName = strName;
    row->strImageName = strImageName;
    return row;
}

std::shared_ptr<MenuVo> MenuRootViewController::menuWithID(const QString &strID) const
{
    // Searches the sections in order and returns the first match, so a repeated id would hide the
    // later rows.
    for (const Section &section : aryMenuSection)
        for (const auto &row : section)
            if (row->strID == strID)
                return row;
    return nullptr;
}

void MenuRootViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // refreshSkin() is virtual, so a subclass that overrides it is reached by this call too.
    NotificationCenter::defaultCenter().addObserver(QStringLiteral("NOTIFY_REFRESH_SKIN"), this,
                                                    [this](const Notification &) { refreshSkin(); });
    tableViewMenu = new TableView(TableView::Grouped, this);
    tableViewMenu->setScrollsToTop(false);
    tableViewMenu->setRowHeight(MenuViewCell::kHeight);
    tableViewMenu->setDataSource(this);
    tableViewMenu->setDelegate(this);
    tableViewMenu->setBackgroundColor(skin("Page_BK_Color"));
    tableViewMenu->setSeparatorColor(skin("Wire_Frame_Color"));
    // Called here and not in the constructor, where the subclass's version of this pure virtual
    // method could not be reached yet. The table already has its data source but sees zero
    // sections until this line, hence the reload below.
    aryMenuSection = initData();
    layoutMenu();
    tableViewMenu->reloadData();
}

void MenuRootViewController::layoutMenu()
{
    if (tableViewMenu)
        tableViewMenu->setGeometry(rect());
}

void MenuRootViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    layoutMenu();
}

void MenuRootViewController::applyBarColors()
{
    setTitleColor(skin("Nav_Bar_Title_Color"));
    // The bar belongs to the navigation controller and not to this screen, so it is painted anew
    // on each appearance. The screen may also have no navigation controller at all.
    if (NavigationController *navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(
            QPixmap::fromImage(Common::getImageWithColor(skin("Theme_Color"))));
}

void MenuRootViewController::viewWillAppear(bool animated)
{
    CommonViewController::viewWillAppear(animated);
    applyBarColors();
}

void MenuRootViewController::viewDidAppear(bool animated)
{
    CommonViewController::viewDidAppear(animated);
    if (homeViewController)
        homeViewController->setTabBarHidden(false);
}

void MenuRootViewController::refreshSkin()
{
    applyBarColors();
    if (!tableViewMenu)
        return;
    tableViewMenu->setBackgroundColor(skin("Page_BK_Color"));
    tableViewMenu->setSeparatorColor(skin("Wire_Frame_Color"));
    // Reloading asks for the cells again, beyond the table's own two colors set above.
    tableViewMenu->reloadData();
}

void MenuRootViewController::pushScreen(ViewController *screen)
{
    NavigationController *navigation = navigationController();
    // The screen belongs to this method until it is pushed, so it is deleted if there is nowhere
    // to push it; deleting null does nothing. The tab bar is hidden only after this check, since
    // without a push nothing would bring it back.
    if (!screen || !navigation) {
        delete screen;
        return;
    }
    if (homeViewController)
        homeViewController->setTabBarHidden(true);
    navigation->pushViewController(screen, true);
}

void MenuRootViewController::pushScreen(const QString &module, const QString &identifier,
                                        const QVariantMap &parameters)
{
    // A null result needs no check here, as the other overload returns early on it.
    pushScreen(ScreenRegistry::instantiate(module, identifier, parameters));
}

int MenuRootViewController::numberOfSections(TableView *)
{
    return int(aryMenuSection.size());
}

int MenuRootViewController::numberOfRows(TableView *, int section)
{
    return section >= 0 && section < aryMenuSection.size() ? int(aryMenuSection.at(section).size()) : 0;
}

TableViewCell *MenuRootViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    // Indexes without a range check, relying on the table to ask only for rows within the counts
    // reported above.
    return MenuViewCell::dequeue(tableView, aryMenuSection.at(indexPath.section).at(indexPath.row));
}

void MenuRootViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    if (indexPath.section < 0 || indexPath.section >= aryMenuSection.size())
        return;
    const Section &section = aryMenuSection.at(indexPath.section);
    if (indexPath.row < 0 || indexPath.row >= section.size())
        return;
    // Copying the pointer keeps the row alive through menuSelected(), even if the action replaces
    // the menu's sections.
    const std::shared_ptr<MenuVo> row = section.at(indexPath.row);
    menuSelected(*row);
}

double MenuRootViewController::heightForHeader(TableView *, int)
{
    return 15;
}

QWidget *MenuRootViewController::viewForHeader(TableView *, int)
{
    // No view is supplied, so the 15 from heightForHeader() is plain space between the groups.
    return nullptr;
}

} // namespace kerav
