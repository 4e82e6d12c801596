/*
 * Shows one tab of results by joining a SearchContentModel, which owns the keyword and records, to
 * a table fed by a PagedListController. A new keyword empties the model, then the cached heights
 * and the table, and only then loads page 1. When a page arrives the heights are trimmed to the
 * shares still held and the placeholder is shown or removed. Whatever removes shares later has to
 * repeat the trim and the reload, since the model does not touch the table.
 */
#include "share/search/SearchContentViewController.h"

#include "core/model/BlogVo.h"
#include "core/model/UserVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/rows/ShareListCell.h"
#include "share/rows/ShareRowTable.h"
#include "share/search/FollowUserCell.h"
#include "share/search/SearchContentModel.h"
#include "ui/lists/PagedListController.h"
#include "ui/screens/Routes.h"
#include "ui/views/NoSearchView.h"

namespace kerav {

SearchContentViewController::SearchContentViewController(int pageType, QWidget *parent)
    : ViewController(parent), nPageType(pageType), m_model(new SearchContentModel(pageType != 0, this))
{
    tableViewData = new TableView(TableView::Plain, this);
    tableViewData->setDelegate(this);
    tableViewData->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    if (isUserList()) {
        tableViewData->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    } else {
        tableViewData->setSeparatorStyle(TableView::SeparatorNone);
    }

    m_list = new PagedListController(tableViewData, this, m_model->list());
    if (isUserList()) {
        // The record type registered here must match the one the model gave its list: UserVo for
        // users, BlogVo for shares.
        m_list->setCell<UserVo>([this](TableView *table, const std::shared_ptr<UserVo> &user,
                                       const IndexPath &) {
            auto *cell =
                static_cast<FollowUserCell *>(table->dequeueReusableCell(FollowUserCell::kReuseIdentifier));
            // The table returns null when it has no cell to reuse.
            if (!cell)
                cell = new FollowUserCell;
            // Set on reused cells too, so that each follows the owner held now.
            cell->parentController = this;
            cell->setEntity(user);
            return cell;
        });
    } else {
        m_list->setCell<BlogVo>([this](TableView *table, const std::shared_ptr<BlogVo> &blog,
                                       const IndexPath &) { return ShareRowTable::row(table, blog, this); });
    }
    connect(m_list, &PagedListController::pageLoaded, this, [this] {
        // Heights of shares no longer held are dropped before the table asks for new ones.
        m_heights.keepOnly(aryShare());
        showPlaceholder(m_list->count() == 0);
    });
    // A detail left after a change: its row's counts, or the row gone.
    if (!isUserList()) {
        // Only the share tab listens. The result of the removal is ignored because the reload is
        // needed either way: a share that stays may have new counts to show.
        NotificationCenter::defaultCenter().addObserver(
            ShareNotices::kRefreshShareListFromDetail, this, [this](const Notification &n) {
                m_model->removeShare(n.object.value<std::shared_ptr<BlogVo>>());
                m_heights.keepOnly(aryShare());
                tableViewData->reloadData();
            });
    }
}

SearchContentViewController::~SearchContentViewController()
{
    // The table is a child widget and is destroyed by the base class after this part of the object
    // is gone, so it must not keep a delegate pointing here.
    tableViewData->setDelegate(nullptr);
}

void SearchContentViewController::resizeEvent(QResizeEvent *)
{
    tableViewData->setGeometry(rect());
    if (noSearchView)
        noSearchView->setGeometry(rect());
}

// The keyword already held returns at once, so going back and forth between tabs keeps the rows
// and sends no request. Otherwise the model is emptied by takeKeyword before clearRows reads it.
void SearchContentViewController::refreshData(const QString &keyword)
{
    if (!m_model->takeKeyword(keyword))
        return;
    clearRows();
    m_list->load();
}

void SearchContentViewController::setScrollsToTop(bool scrolls)
{
    tableViewData->setScrollsToTop(scrolls);
}

void SearchContentViewController::clearData()
{
    m_model->clear();
    clearRows();
}

// Expects the model to be empty already: trimming to an empty list then drops all heights. The
// placeholder goes as well, so it does not claim an empty result while a new page is loading.
void SearchContentViewController::clearRows()
{
    m_heights.keepOnly(aryShare());
    showPlaceholder(false);
    tableViewData->reloadData();
}

void SearchContentViewController::loadNewData(bool first)
{
    if (first)
        m_list->refresh();
    else
        m_list->loadMore();
}

QList<std::shared_ptr<BlogVo>> SearchContentViewController::aryShare() const
{
    return m_model->shares();
}

QList<std::shared_ptr<UserVo>> SearchContentViewController::aryUser() const
{
    return m_model->users();
}

// Created on first need and deleted when hidden. The pointer must return to null, because
// resizeEvent and the check below use it to tell whether the view exists.
void SearchContentViewController::showPlaceholder(bool shown)
{
    if (!shown) {
        delete noSearchView;
        noSearchView = nullptr;
        return;
    }
    if (!noSearchView) {
        noSearchView = new NoSearchView(QRectF(rect()), kNoResultText, this);
        noSearchView->show();
    }
    noSearchView->raise();
}

void SearchContentViewController::shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog)
{
    // Only action 0 is handled, and a count of zero removed shares, as on the user tab, leaves
    // nothing to redraw.
    if (action != 0 || !m_model->removeAuthor(blog))
        return;
    m_heights.keepOnly(aryShare());
    tableViewData->reloadData();
}

double SearchContentViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    if (isUserList())
        return 60;
    return m_heights.heightFor(m_list->recordAt<BlogVo>(indexPath.row), tableView->width());
}

void SearchContentViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    // The page itself sits inside the pager, so the navigation container is taken from the owning
    // screen, which may be unset or already destroyed.
    NavigationController *navigation = parentController ? parentController->navigationController() : nullptr;
    ViewController *screen = nullptr;
    if (isUserList()) {
        if (const auto user = m_list->recordAt<UserVo>(indexPath.row))
            screen = Routes::userProfile(user->strUserID);
    } else {
        screen = ShareDetailViewController::makeFor(m_list->recordAt<BlogVo>(indexPath.row));
    }
    if (!screen)
        return;
    if (navigation)
        navigation->pushViewController(screen, true);
    else
        delete screen;
}

} // namespace kerav
