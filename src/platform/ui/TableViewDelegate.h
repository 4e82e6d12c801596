#pragma once

#include "platform/ui/IndexPath.h"

class QWidget;

namespace kerav {

class TableView;
class TableViewCell;

// How a table lays out and reacts. Every operation is optional; the defaults
// use the table's row height and show no headers or footers.
class TableViewDelegate
{
public:
    virtual ~TableViewDelegate() = default;

    // A negative answer takes the table's rowHeight().
    virtual double heightForRow(TableView *tableView, const IndexPath &indexPath) { return -1; }
    virtual void didSelectRow(TableView *tableView, const IndexPath &indexPath) {}
    virtual void willDisplayCell(TableView *tableView, TableViewCell *cell, const IndexPath &indexPath) {}

    // Header and footer views are made when their section is shown and kept
    // until the next reloadData(); the table takes them.
    virtual QWidget *viewForHeader(TableView *tableView, int section) { return nullptr; }
    virtual double heightForHeader(TableView *tableView, int section) { return 0; }
    virtual QWidget *viewForFooter(TableView *tableView, int section) { return nullptr; }
    virtual double heightForFooter(TableView *tableView, int section) { return 0; }

    // Swipe to delete: a row that may be deleted shows a delete button when
    // it is swiped to the left; a tap on that button commits the delete.
    virtual bool canDeleteRow(TableView *tableView, const IndexPath &indexPath) { return false; }
    virtual void commitDeleteRow(TableView *tableView, const IndexPath &indexPath) {}
};

} // namespace kerav
