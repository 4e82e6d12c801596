#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QObject>

#include <functional>

namespace kerav {

class TableView;

// A table's rows, cells, heights and taps given as functions: the booking
// screens' lists are short and never page. The table owns it and outlives
// its use.
class MeetingTable : public QObject, public TableViewDataSource, public TableViewDelegate
{
    Q_OBJECT
public:
    using Count = std::function<int()>;
    using Cell = std::function<TableViewCell *(TableView *table, int row)>;
    using Height = std::function<double(int row)>;
    using Tap = std::function<void(int row)>;
    using Header = std::function<QWidget *()>;

    MeetingTable(TableView *table, Count count, Cell cell, Height height, Tap tap = {});

    void setHeader(Header header, double height);

    int numberOfRows(TableView *tableView, int section) override;
    TableViewCell *cellForRow(TableView *tableView, const IndexPath &indexPath) override;
    double heightForRow(TableView *tableView, const IndexPath &indexPath) override;
    void didSelectRow(TableView *tableView, const IndexPath &indexPath) override;
    QWidget *viewForHeader(TableView *tableView, int section) override;
    double heightForHeader(TableView *tableView, int section) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TableView *m_table;
    Count m_count;
    Cell m_cell;
    Height m_height;
    Tap m_tap;
    Header m_header;
    double m_headerHeight = 0;
};

} // namespace kerav
