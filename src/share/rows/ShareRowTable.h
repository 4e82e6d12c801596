#pragma once

#include <memory>

class QWidget;

namespace kerav {

class BlogVo;
class PagedList;
class PagedListController;
class ShareListCell;
class ShareListCellDelegate;
class TableView;
class TableViewDelegate;

// What every screen that lists shares in a table does alike: the table, the
// share row of a record and the paged list that shows them.
namespace ShareRowTable {

// A plain table on the page's colour without separators over the whole of
// parent, telling delegate.
TableView *make(QWidget *parent, TableViewDelegate *delegate);

// The row of blog, reused when the table has one, telling rows.
ShareListCell *row(TableView *table, const std::shared_ptr<BlogVo> &blog, ShareListCellDelegate *rows);

// records in table, a share row each; the screen owns the adapter.
PagedListController *show(TableView *table, QWidget *screen, PagedList *records, ShareListCellDelegate *rows);

// Page 1 again (first) or the next page; nothing without a list.
void loadPage(PagedListController *list, bool first);

} // namespace ShareRowTable

} // namespace kerav
