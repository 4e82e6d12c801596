/*
 * Sets up the table, rows and paging for screens that list shares. show() gives the paged list a
 * maker of rows that calls row() for each record, and loadPage then drives that list.
 */
#include "share/rows/ShareRowTable.h"

#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"
#include "platform/ui/TableView.h"
#include "share/rows/ShareListCell.h"
#include "ui/lists/PagedListController.h"

namespace kerav::ShareRowTable {

TableView *make(QWidget *parent, TableViewDelegate *delegate)
{
    auto *table = new TableView(TableView::Plain, parent);
    table->setDelegate(delegate);
    table->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    table->setSeparatorStyle(TableView::SeparatorNone);
    // The size is taken once; the screen has to set it again when parent is resized.
    table->setGeometry(parent->rect());
    return table;
}

ShareListCell *row(TableView *table, const std::shared_ptr<BlogVo> &blog, ShareListCellDelegate *rows)
{
    // The cast relies on this identifier being used for ShareListCell alone.
    auto *cell = static_cast<ShareListCell *>(table->dequeueReusableCell(ShareListCell::kReuseIdentifier));
    if (!cell)
        cell = new ShareListCell;
    cell->setDelegate(rows);
    cell->setEntity(blog);
    return cell;
}

PagedListController *show(TableView *table, QWidget *screen, PagedList *records, ShareListCellDelegate *rows)
{
    auto *list = new PagedListController(table, screen, records);
    // rows is kept as a plain pointer and has to outlive the list's use of this function.
    list->setCell<BlogVo>([rows](TableView *table, const std::shared_ptr<BlogVo> &blog, const IndexPath &) {
        return row(table, blog, rows);
    });
    return list;
}

void loadPage(PagedListController *list, bool first)
{
    if (list && first)
        list->refresh();
    else if (list)
        list->loadMore();
}

} // namespace kerav::ShareRowTable
