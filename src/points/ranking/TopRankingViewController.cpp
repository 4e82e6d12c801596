/*
 * Shows one leaderboard in a table, acting as its data source and delegate while TopRankingModel
 * holds the rows. refreshData loads an empty list and refreshView reloads on a pull; either reply
 * comes back through the model's loaded signal, which ends the pull and rebuilds the rows. The
 * page type decides the cell class, the row height and the screen a tap opens.
 */
#include "points/ranking/TopRankingViewController.h"

#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "points/PointsViews.h"
#include "points/ranking/RankingCells.h"
#include "points/ranking/TopRankingModel.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/screens/Routes.h"

namespace kerav {

TopRankingViewController::TopRankingViewController(int pageType, QWidget *parent)
    : ViewController(parent), m_model(new TopRankingModel(pageType, this))
{
    followModelCalls(m_model, this);
    connect(m_model, &TopRankingModel::loaded, this, [this] {
        // The model exists from construction, but the table only from viewDidLoad on.
        if (!tableViewData)
            return;
        tableViewData->endRefreshing();
        tableViewData->reloadData();
    });
    connect(m_model, &TopRankingModel::ownRowFound, this, [this](int row) {
        // The model emits this after loaded, so the table has already been reloaded and knows the
        // row.
        if (tableViewData)
            tableViewData->scrollToRow(IndexPath{0, row}, TableView::PositionTop, false);
    });
}

TopRankingViewController::~TopRankingViewController()
{
    // The table is a child widget, destroyed by the base class after the data source and delegate
    // parts of this object are gone. Clearing both pointers keeps it from calling into them.
    if (tableViewData) {
        tableViewData->setDataSource(nullptr);
        tableViewData->setDelegate(nullptr);
    }
}

int TopRankingViewController::nPageType() const
{
    return m_model->type();
}

void TopRankingViewController::viewDidLoad()
{
    tableViewData = new TableView(TableView::Plain, this);
    tableViewData->setObjectName(QStringLiteral("tableViewData"));
    tableViewData->setObjectName(QStringLiteral("tableViewData"));
    tableViewData->setSeparatorStyle(TableView::SeparatorNone);
    tableViewData->setBackgroundColor(skin("Page_BK_Color"));
    tableViewData->setDataSource(this);
    tableViewData->setDelegate(this);
    tableViewData->setRefreshEnabled(true);
    // Company rows have no detail screen to open, as didSelectRow shows.
    tableViewData->setAllowsSelection(nPageType() != TopRankingModel::Companies);
    tableViewData->setGeometry(rect());
    connect(tableViewData, &TableView::refreshRequested, this, &TopRankingViewController::refreshView);
}

void TopRankingViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (tableViewData)
        tableViewData->setGeometry(rect());
}

void TopRankingViewController::refreshData()
{
    // The table must be there before the reply arrives, because the loaded handler skips a page
    // without one.
    loadViewIfNeeded();
    m_model->refreshData();
}

void TopRankingViewController::refreshView()
{
    // Passing false keeps a pull on the own ranking from jumping to the user's row again.
    m_model->load(false);
}

int TopRankingViewController::numberOfRows(TableView *, int)
{
    return m_model->count();
}

TableViewCell *TopRankingViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    switch (nPageType()) {
    case TopRankingModel::HotShares: {
        // The cast holds only while this reuse identifier is used for ShareRankingCell alone; the
        // other cases depend on the same rule.
        auto *cell = static_cast<ShareRankingCell *>(
            tableView->dequeueReusableCell(ShareRankingCell::kReuseIdentifier));
        if (!cell)
            cell = new ShareRankingCell;
        cell->initWithData(m_model->shareAt(indexPath.row));
        return cell;
    }
    case TopRankingModel::Companies: {
        auto *cell = static_cast<CompanyRankingCell *>(
            tableView->dequeueReusableCell(CompanyRankingCell::kReuseIdentifier));
        if (!cell)
            cell = new CompanyRankingCell;
        cell->initWithData(m_model->companyAt(indexPath.row));
        return cell;
    }
    default: {
        auto *cell =
            static_cast<UserRankingCell *>(tableView->dequeueReusableCell(UserRankingCell::kReuseIdentifier));
        if (!cell)
            cell = new UserRankingCell;
        // A reused cell still carries the row it showed last, so row and type are set before
        // initWithData fills it.
        cell->setIndexPath(indexPath.row);
        cell->setNPageType(nPageType());
        cell->initWithData(m_model->userAt(indexPath.row));
        return cell;
    }
    }
}

double TopRankingViewController::heightForRow(TableView *, const IndexPath &)
{
    return TopRankingModel::rowHeight(nPageType());
}

void TopRankingViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    ViewController *detail = nullptr;
    if (nPageType() == TopRankingModel::HotShares) {
        // A row out of range gives null; detail then stays null and nothing is pushed.
        if (const auto share = m_model->shareAt(indexPath.row))
            detail = Routes::shareDetail(share->streamId, share->strBlogType);
    } else if (nPageType() != TopRankingModel::Companies) {
        if (const auto user = m_model->userAt(indexPath.row))
            detail = Routes::userProfile(user->strUserID);
    }
    // The home controller is held weakly, so if it was never set or has been destroyed, this
    // page's own navigation controller is used.
    ViewController *home = homeViewController ? homeViewController.data() : this;
    // With no navigation controller nobody takes over the new screen, so it is deleted here;
    // deleting null does nothing.
    if (detail && home->navigationController())
        home->navigationController()->pushViewController(detail, true);
    else
        delete detail;
}

void TopRankingViewController::setScrollsToTop(bool scrolls)
{
    if (tableViewData)
        tableViewData->setScrollsToTop(scrolls);
}

} // namespace kerav
