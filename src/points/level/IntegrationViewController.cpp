/*
 * Lists the points menu in a grouped table and opens another screen when a row is tapped.
 * viewDidLoad fills aryMenu from the total last kept on the account, so there is something to show
 * at once, and then asks m_total for a fresh one. When totalChanged arrives, showTotal builds
 * aryMenu again and reloads the table. The data source methods and didSelectRow read that same
 * list, so a change to it must be followed by a reload.
 */
#include "points/level/IntegrationViewController.h"

#include "core/model/MenuVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "points/PointsViews.h"
#include "points/level/MyIntegrationViewController.h"
#include "points/level/PointsLevel.h"
#include "points/level/PointsLevelCells.h"
#include "points/level/PointsTotalModel.h"
#include "ui/screens/Routes.h"

namespace kerav {

IntegrationViewController::IntegrationViewController(QWidget *parent) : CommonViewController(parent)
{}

IntegrationViewController::~IntegrationViewController()
{
    // The pointer is null if the screen goes before viewDidLoad ran. Otherwise the table, a child,
    // outlives aryMenu, so it must not call back here.
    if (tableViewIntegration) {
        tableViewIntegration->setDataSource(nullptr);
        tableViewIntegration->setDelegate(nullptr);
    }
}

void IntegrationViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    m_total = new PointsTotalModel(this);
    connect(m_total, &PointsTotalModel::totalChanged, this, &IntegrationViewController::showTotal);
    aryMenu = {PointsLevel::menuRows(PointsTotalModel::total())};
    setTitle(QStringLiteral("我的积分"));
    tableViewIntegration = new TableView(TableView::Grouped, this);
    tableViewIntegration->setObjectName(QStringLiteral("tableViewIntegration"));
    tableViewIntegration->setBackgroundColor(skin("Page_BK_Color"));
    tableViewIntegration->setSeparatorColor(skin("Wire_Frame_Color"));
    tableViewIntegration->setDataSource(this);
    tableViewIntegration->setDelegate(this);
    tableViewIntegration->setGeometry(rect());
    tableViewIntegration->reloadData();
    // Comes last because showTotal uses the table without a null check.
    m_total->refresh();
}

void IntegrationViewController::showTotal()
{
    // The rows hold the points as finished text, so a new total needs new rows.
    aryMenu = {PointsLevel::menuRows(PointsTotalModel::total())};
    tableViewIntegration->reloadData();
}

void IntegrationViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has made the table.
    if (tableViewIntegration)
        tableViewIntegration->setGeometry(rect());
}

int IntegrationViewController::numberOfSections(TableView *)
{
    return int(aryMenu.size());
}

int IntegrationViewController::numberOfRows(TableView *, int section)
{
    return section >= 0 && section < aryMenu.size() ? int(aryMenu.at(section).size()) : 0;
}

TableViewCell *IntegrationViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell = static_cast<IntegrationViewCell *>(
        tableView->dequeueReusableCell(IntegrationViewCell::kReuseIdentifier));
    if (!cell)
        cell = new IntegrationViewCell;
    // at() requires a valid index, so the path must lie within the counts reported above.
    cell->setEntity(aryMenu.at(indexPath.section).at(indexPath.row));
    return cell;
}

double IntegrationViewController::heightForRow(TableView *, const IndexPath &)
{
    return 44;
}

double IntegrationViewController::heightForHeader(TableView *, int)
{
    return 15;
}

void IntegrationViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // The target hangs on the row's id and not its position, so menuRows may reorder its rows.
    const QString id = aryMenu.at(indexPath.section).at(indexPath.row)->strID;
    ViewController *next = nullptr;
    if (id == QLatin1String("currentIntegration"))
        next = new MyIntegrationViewController;
    else if (id == QLatin1String("integrationDetail"))
        next = Routes::pointsDetail();
    if (next && navigationController())
        navigationController()->pushViewController(next, true);
}

} // namespace kerav
