/*
 * Shows one list of shares in a table, with the top-share carousel as its header when the model
 * asks for it. Loading the view creates the table, then the model, then the list controller, and
 * only then requests the first page. Whatever changes the rows afterwards also prunes the cached
 * heights, and removals then reload the table. Carousel cards and rows are made to share records,
 * so a change made on a detail shows in both.
 */
#include "share/feed/ShareListViewController.h"

#include "core/Globals.h"
#include "core/Notices.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/ShareCoverFlowView.h"
#include "share/feed/ShareHomeViewController.h"
#include "share/feed/ShareListModel.h"
#include "share/rows/ShareRowTable.h"
#include "ui/UiNotices.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/lists/PagedListController.h"

namespace kerav {

ShareListViewController::ShareListViewController() = default;

ShareListViewController::~ShareListViewController()
{
    // The table exists only if the view was loaded. Its delegate is cleared so that it cannot call
    // into this object during destruction.
    if (tableViewShare)
        tableViewShare->setDelegate(nullptr);
}

void ShareListViewController::viewDidLoad()
{
    initView();
    initData();
}

void ShareListViewController::initView()
{
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(Notices::kRefreshSkin, this, [this](const Notification &) { refreshSkin(); });
    center.addObserver(UiNotices::kRefreshShareList, this,
                       [this](const Notification &) { refreshShareList(); });
    // The notice may carry the deleted share; without one, value() gives a null pointer and the
    // rows and cards are just drawn again.
    center.addObserver(ShareNotices::kRefreshShareListFromDetail, this, [this](const Notification &n) {
        refreshShareListFromDetail(n.object.value<std::shared_ptr<BlogVo>>());
    });

    tableViewShare = ShareRowTable::make(this, this);
    // The list type is read once, here, so setting it later does not change what is loaded. Every
    // type other than ShareListTypeAll gives the followed users' list.
    m_model = new ShareListModel(shareListType != ShareListTypeAll, this);
    m_list = ShareRowTable::show(tableViewShare, this, m_model->list(), this);
    // Connected before initData starts the first load, so that page is handled too.
    connect(m_list, &PagedListController::pageLoaded, this, [this] {
        pruneHeights();
        shareTopWithRows();
    });

    if (m_model->showsTopShares())
        initTableHeaderView();
}

void ShareListViewController::initTableHeaderView()
{
    const double screenWidth = kScreenWidth > 0 ? kScreenWidth : width();
    auto *header = new QWidget;
    header->resize(int(screenWidth), int(ShareCoverFlowView::kHeight));
    shareCoverFlowView =
        new ShareCoverFlowView(QRectF(0, 0, screenWidth, ShareCoverFlowView::kHeight), header);
    connect(shareCoverFlowView, &ShareCoverFlowView::shareSelected, this,
            [this](const std::shared_ptr<BlogVo> &blog) {
                if (auto *detail = ShareDetailViewController::makeFor(blog))
                    pushViewController(detail);
            });
    // The top shares and the rows load independently. Both completions run the same matching, so
    // the records are joined whichever arrives last.
    connect(shareCoverFlowView, &ShareCoverFlowView::sharesLoaded, this,
            &ShareListViewController::shareTopWithRows);
    tableViewShare->setTableHeaderView(header);
}

void ShareListViewController::initData()
{
    loadNewData(true);
}

void ShareListViewController::resizeEvent(QResizeEvent *)
{
    if (tableViewShare)
        tableViewShare->setGeometry(rect());
}

void ShareListViewController::loadNewData(bool first)
{
    ShareRowTable::loadPage(m_list, first);
}

QList<std::shared_ptr<BlogVo>> ShareListViewController::aryShare() const
{
    // Before the view has loaded there is no model, and callers get an empty list.
    return m_model ? m_model->shares() : QList<std::shared_ptr<BlogVo>>();
}

void ShareListViewController::refreshShareList()
{
    // The followed users' list ignores the notice and keeps its scroll position.
    if (!m_model || !m_model->refreshesOnPublish())
        return;
    loadNewData(true);
    tableViewShare->reloadData();
    tableViewShare->setContentOffset(0, true);
}

void ShareListViewController::refreshShareListFromDetail(const std::shared_ptr<BlogVo> &deleted)
{
    if (!m_model)
        return;
    m_model->removeShare(deleted);
    // Heights are pruned after the removal, since pruning goes by the records still in the list.
    pruneHeights();
    tableViewShare->reloadData();
    // A top share's card shows the counts its row shows.
    if (shareCoverFlowView)
        shareCoverFlowView->reloadCards(deleted);
}

void ShareListViewController::shareTopWithRows()
{
    if (shareCoverFlowView && m_model)
        shareCoverFlowView->shareRecordsWith(aryShare());
}

void ShareListViewController::shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog)
{
    // Action 0 is the one handled here: it takes out every share by the author of the given one.
    // Other values leave the list alone.
    if (action != 0 || !m_model)
        return;
    m_model->removeAuthor(blog);
    pruneHeights();
    tableViewShare->reloadData();
}

void ShareListViewController::refreshSkin()
{
    if (shareCoverFlowView)
        shareCoverFlowView->refreshSkin();
    if (tableViewShare) {
        tableViewShare->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
        tableViewShare->reloadData();
    }
}

double ShareListViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The table's width goes in with the record, as a row's height depends on both. Without a list
    // controller the record is null.
    return m_heights.heightFor(m_list ? m_list->recordAt<BlogVo>(indexPath.row) : nullptr,
                               tableView->width());
}

void ShareListViewController::pruneHeights()
{
    m_heights.keepOnly(aryShare());
}

void ShareListViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    const auto blog = m_list ? m_list->recordAt<BlogVo>(indexPath.row) : nullptr;
    auto *detail = ShareDetailViewController::makeFor(blog);
    if (!detail)
        return;
    pushViewController(detail);
    tableView->deselectRow(indexPath, true);
}

ViewController *ShareListViewController::shareRowScreen()
{
    // The cast gives both branches a common type; the two controller classes do not convert to
    // each other.
    return shareHomeViewController ? static_cast<ViewController *>(shareHomeViewController.data()) : this;
}

void ShareListViewController::shareRowWillPush()
{
    if (shareHomeViewController)
        shareHomeViewController->hideBottomWhenPushed();
}

void ShareListViewController::pushViewController(ViewController *screen)
{
    // Inside the home, the home's navigation controller does the pushing; a list standing alone
    // uses its own.
    NavigationController *navigation =
        shareHomeViewController ? shareHomeViewController->navigationController() : navigationController();
    if (shareHomeViewController)
        shareHomeViewController->hideBottomWhenPushed();
    if (!navigation) {
        // This method takes over the screen it is given, so one that cannot be pushed has to be
        // deleted here or it would leak. Callers must not touch it afterwards.
        delete screen;
        return;
    }
    // Set before the push, so the flag is already in place when the navigation controller takes
    // the screen.
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

} // namespace kerav
