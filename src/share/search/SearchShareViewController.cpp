#include "share/search/SearchShareViewController.h"

#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/detail/ShareDetailViewController.h"
#include "share/rows/ShareListCell.h"
#include "share/search/SearchShareModel.h"
#include "ui/lists/PagedListController.h"

namespace kerav {

SearchShareViewController::SearchShareViewController() = default;

SearchShareViewController::~SearchShareViewController()
{
    if (tableViewShare)
        tableViewShare->setDelegate(nullptr);
}

void SearchShareViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_tagVo ? m_tagVo->strTagName : QString());
    const QColor background = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);

    tableViewShare = new TableView(TableView::Plain, this);
    tableViewShare->setDelegate(this);
    tableViewShare->setBackgroundColor(background);
    tableViewShare->setSeparatorStyle(TableView::SeparatorNone);
    tableViewShare->setGeometry(rect());

    m_model = new SearchShareModel(m_strPageType, m_tagVo, this);
    m_list = new PagedListController(tableViewShare, this, m_model->list());
    m_list->setCell<BlogVo>([this](TableView *table, const std::shared_ptr<BlogVo> &blog, const IndexPath &) {
        auto *cell =
            static_cast<ShareListCell *>(table->dequeueReusableCell(ShareListCell::kReuseIdentifier));
        if (!cell)
            cell = new ShareListCell;
        cell->setDelegate(this);
        cell->setEntity(blog);
        return cell;
    });
    m_list->load();
}

void SearchShareViewController::resizeEvent(QResizeEvent *)
{
    if (tableViewShare)
        tableViewShare->setGeometry(rect());
}

void SearchShareViewController::loadNewData(bool first)
{
    if (!m_list)
        return;
    if (first)
        m_list->refresh();
    else
        m_list->loadMore();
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
    m_model->removeAuthor(blog);
    tableViewShare->reloadData();
}

double SearchShareViewController::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    const auto blog = m_list ? m_list->recordAt<BlogVo>(indexPath.row) : nullptr;
    return blog ? ShareListCell::heightFor(*blog, tableView->width()) : 0;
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
