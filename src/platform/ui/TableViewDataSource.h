#pragma once

#include "platform/ui/IndexPath.h"

namespace kerav {

class TableView;
class TableViewCell;

// What a table shows. Only the row count and the cells are required.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSections(TableView *tableView) { return 1; }
    virtual int numberOfRows(TableView *tableView, int section) = 0;
    // Asks tableView->dequeueReusableCell(identifier) first and makes a new
    // cell only when that gives none. The table takes the cell.
    virtual TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) = 0;
};

} // namespace kerav
