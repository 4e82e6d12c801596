/*
 * Shows a paged list of shares in a table and opens a share's detail when its row is tapped.
 * Loading the view builds the table, then the model from the page type and tag, then the list
 * controller that joins the two, and only then asks for the first page. Whenever the records
 * change, the row heights are trimmed to the shares still listed before the table reloads, since
 * the reload asks for heights again.
 */
#include "share/search/SearchShareViewController.h"

#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "core/skin/SkinManage.h"
#include "platform/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/ShareNotices.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/rows/ShareRowTable.h"
#include "share/search/SearchShareModel.h"
#include "ui/lists/PagedListController.h"

namespace kerav {

SearchShareViewController::SearchShareViewController() = default;

SearchShareViewController::~SearchShareViewController()
{
    // The table must not call back into a delegate that is being destroyed. It is null when the
    // view was never loaded.
    if (tableViewShare)
        tableViewShare->setDelegate(nullptr);
}

void SearchShareViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_tagVo ? m_tagVo->strTagName : QString());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    setPalette(palette);
    setAutoFillBackground(true);

    tableViewShare = ShareRowTable::make(this, this);
    m_model = new SearchShareModel(m_strPageType, m_tagVo, this);
    m_list = ShareRowTable::show(tableViewShare, this, m_model->list(), this);
    // Connected before the load() below, so the first page is covered too.
    connect(m_list, &PagedListController::pageLoaded, this, [this] { m_heights.keepOnly(aryShare()); });
    // A detail left after a change: its row's counts, or the row gone.
    NotificationCenter::defaultCenter().addObserver(
        ShareNotices::kRefreshShareListFromDetail, this, [this](const Notification &n) {
            m_model->removeShare(n.object.value<std::shared_ptr<BlogVo>>());
            m_heights.keepOnly(aryShare());
            tableViewShare->reloadData();
        });
    m_list->load();
}

void SearchShareViewController::resizeEvent(QResizeEvent *)
{
    // A resize can arrive before viewDidLoad has made the table.
    if (tableViewShare)
        tableViewShare->setGeometry(rect());
}

void SearchShareViewController::loadNewData(bool first)
{
    ShareRowTable::loadPage(m_list, first);
}

QList<std::shared_ptr<BlogVo>> SearchShareViewController::aryShare() const
{
    return m_model ? m_model->shares() : QList<std::shared_ptr<BlogVo>>();
}

void SearchShareViewController::shareListCellAction(int action, const std::shared_ptr<BlogVo> &blog)
{
    // A shielded author's shares leave this list as they leave the results.
    if (action != 0 || !m_model)
        return;
    // The order matters: records first, then heights, then the reload that reads both.
    m_model->removeAuthor(blog);
    m_heights.keepOnly(aryShare());
    tableViewShare->reloadData();
}

double SearchShareViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    // The table may ask while m_list is still unset, as it is until ShareRowTable::show returns;
    // the height is then worked out for a null share.
    return m_heights.heightFor(m_list ? m_list->recordAt<BlogVo>(indexPath.row) : nullptr,
                               tableView->width());
}

void SearchShareViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    const auto blog = m_list ? m_list->recordAt<BlogVo>(indexPath.row) : nullptr;
    auto *detail = ShareDetailViewController::makeFor(blog);
    if (!detail)
        return;
    if (NavigationController *navigation = navigationController())
        navigation->pushViewController(detail, true);
    else
        delete detail;
    tableView->deselectRow(indexPath, true);
}

} // namespace kerav
