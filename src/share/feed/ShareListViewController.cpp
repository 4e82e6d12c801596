#include "share/feed/ShareListViewController.h"

#include "core/Globals.h"
#include "core/Notices.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "net/provider/ServerProviderShare.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/ImageLoader.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/feed/ShareCoverFlowView.h"
#include "share/feed/ShareHomeViewController.h"
#include "share/rows/ShareListCell.h"
#include "ui/UiNotices.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/lists/PagedListController.h"

#include <QSet>

namespace kerav {

ShareListViewController::ShareListViewController() = default;

ShareListViewController::~ShareListViewController()
{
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
    center.addObserver(ShareNotices::kRefreshShareListFromDetail, this, [this](const Notification &n) {
        refreshShareListFromDetail(n.object.value<std::shared_ptr<BlogVo>>());
    });

    tableViewShare = new TableView(TableView::Plain, this);
    tableViewShare->setDelegate(this);
    tableViewShare->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    tableViewShare->setSeparatorStyle(TableView::SeparatorNone);
    tableViewShare->setGeometry(rect());

    m_list = new PagedListController(tableViewShare, this, PagedListController::LastPageFlag);
    m_list->setKeepsRowsOnEmptyPage(true);
    m_list->setRecordId<BlogVo>([](const BlogVo &blog) { return blog.streamId; });
    const unsigned type = shareListType;
    m_list->setFetch([type](int page, ServerResultBlock result) {
        if (type == ShareListTypeAll)
            ServerProvider::getShareListByType(QString(), QString(), page, std::move(result));
        else
            ServerProvider::getAttentionShareList(page, std::move(result));
    });
    m_list->setCell<BlogVo>([this](TableView *table, const std::shared_ptr<BlogVo> &blog, const IndexPath &) {
        auto *cell =
            static_cast<ShareListCell *>(table->dequeueReusableCell(ShareListCell::kReuseIdentifier));
        if (!cell)
            cell = new ShareListCell;
        cell->setDelegate(this);
        cell->setEntity(blog);
        return cell;
    });
    connect(m_list, &PagedListController::pageLoaded, this, [this] { pruneHeights(); });

    if (shareListType == ShareListTypeAll)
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
    if (!m_list)
        return;
    if (first)
        m_list->refresh();
    else
        m_list->loadMore();
}

QList<std::shared_ptr<BlogVo>> ShareListViewController::aryShare() const
{
    return m_list ? m_list->records<BlogVo>() : QList<std::shared_ptr<BlogVo>>();
}

void ShareListViewController::refreshShareList()
{
    if (shareListType != ShareListTypeAll || !m_list)
        return;
    loadNewData(true);
    tableViewShare->reloadData();
    tableViewShare->setContentOffset(0, true);
}

void ShareListViewController::refreshShareListFromDetail(const std::shared_ptr<BlogVo> &deleted)
{
    if (!m_list)
        return;
    if (deleted)
        m_list->removeRecords<BlogVo>(
            [&deleted](const std::shared_ptr<BlogVo> &blog) { return blog == deleted; });
    pruneHeights();
    tableViewShare->reloadData();
}

void ShareListViewController::shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog)
{
    if (action != 0 || !blog || !m_list)
        return;
    const QString author = blog->strCreateBy;
    m_list->removeRecords<BlogVo>(
        [&author](const std::shared_ptr<BlogVo> &row) { return row->strCreateBy == author; });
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
    const auto blog = m_list ? m_list->recordAt<BlogVo>(indexPath.row) : nullptr;
    if (!blog)
        return 0;
    const double width = tableView->width();
    auto it = m_heights.find(blog.get());
    if (it != m_heights.end() && it->record.lock() == blog && it->width == width)
        return it->height;
    const double height = ShareListCell::heightFor(*blog, width);
    m_heights.insert(blog.get(), Height{blog, width, height});
    return height;
}

void ShareListViewController::pruneHeights()
{
    QSet<const BlogVo *> shown;
    for (const auto &blog : aryShare())
        shown.insert(blog.get());
    for (auto it = m_heights.begin(); it != m_heights.end();) {
        if (!shown.contains(it.key()) || it->record.expired())
            it = m_heights.erase(it);
        else
            ++it;
    }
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
    return shareHomeViewController ? static_cast<ViewController *>(shareHomeViewController.data()) : this;
}

void ShareListViewController::shareRowWillPush()
{
    if (shareHomeViewController)
        shareHomeViewController->hideBottomWhenPushed();
}

void ShareListViewController::pushViewController(ViewController *screen)
{
    NavigationController *navigation =
        shareHomeViewController ? shareHomeViewController->navigationController() : navigationController();
    if (shareHomeViewController)
        shareHomeViewController->hideBottomWhenPushed();
    if (!navigation) {
        delete screen;
        return;
    }
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

} // namespace kerav
