/*
 * Lists the tags it was handed, in their order, and opens the shares of the one tapped. The page
 * type and the data are plain setters that refresh nothing, so both must be set before the view
 * loads, when the title is chosen and the table is filled. From then on the table asks this object
 * for its rows.
 */
#include "share/search/SearchRankViewController.h"

#include "core/model/TagVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "share/search/SearchRankCell.h"
#include "share/search/SearchShareViewController.h"

namespace kerav {

SearchRankViewController::SearchRankViewController() = default;

// The table exists only once the view has loaded. As a child widget it outlives this part of the
// object, so its pointers back are cleared first.
SearchRankViewController::~SearchRankViewController()
{
    if (tableViewRank) {
        tableViewRank->setDataSource(nullptr);
        tableViewRank->setDelegate(nullptr);
    }
}

void SearchRankViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    // Any type other than "hotSearch" gets the topics title, an unset one included.
    setTitle(m_strPageType == QLatin1String("hotSearch") ? QStringLiteral("本周热门搜索")
                                                         : QStringLiteral("本周热门话题"));
    const QColor background = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, background);
    setPalette(palette);
    setAutoFillBackground(true);
    tableViewRank = new TableView(TableView::Plain, this);
    tableViewRank->setBackgroundColor(background);
    tableViewRank->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    tableViewRank->setGeometry(rect());
    tableViewRank->setDataSource(this);
    tableViewRank->setDelegate(this);
    tableViewRank->reloadData();
}

void SearchRankViewController::resizeEvent(QResizeEvent *)
{
    // A resize can arrive before the view has loaded, when there is no table yet.
    if (tableViewRank)
        tableViewRank->setGeometry(rect());
}

int SearchRankViewController::numberOfRows(TableView *, int)
{
    return int(m_aryData.size());
}

TableViewCell *SearchRankViewController::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    auto *cell =
        static_cast<SearchRankCell *>(tableView->dequeueReusableCell(SearchRankCell::kReuseIdentifier));
    if (!cell)
        cell = new SearchRankCell;
    // value() yields a null tag for a row outside the list instead of failing, and the cell
    // accepts null.
    cell->setEntity(m_aryData.value(indexPath.row), indexPath.row);
    return cell;
}

void SearchRankViewController::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    tableView->deselectRow(indexPath, true);
    const std::shared_ptr<TagVo> tag = m_aryData.value(indexPath.row);
    NavigationController *navigation = navigationController();
    // Checked before the next screen is created, so that no screen is left without an owner.
    if (!tag || !navigation)
        return;
    auto *list = new SearchShareViewController;
    // The type comes from the tag itself, not from this screen's page type. Both values are set
    // before the push so that they are in place when the new screen loads.
    list->setStrPageType(tag->strSearchType);
    list->setTagVo(tag);
    navigation->pushViewController(list, true);
}

} // namespace kerav
