/*
 * Adapts a table's data source and delegate calls to plain functions, so a screen can fill a table
 * without a class of its own. The constructor stores the functions, registers the adapter in both
 * roles and reloads; from then on the table's questions about rows, cells, heights and header go
 * to the function that holds the answer. No row data is cached here, so a change in the caller's
 * data shows only after a reload.
 */
#include "meeting/MeetingTable.h"

#include "platform/ui/TableView.h"

#include <QResizeEvent>

namespace kerav {

MeetingTable::MeetingTable(TableView *table, Count count, Cell cell, Height height, Tap tap)
    : QObject(table), m_table(table), m_count(std::move(count)), m_cell(std::move(cell)),
      m_height(std::move(height)), m_tap(std::move(tap))
{
    // The functions are already stored at this point, since the reload below may call back into
    // them at once.
    table->setDataSource(this);
    table->setDelegate(this);
    table->installEventFilter(this);
    table->reloadData();
}

bool MeetingTable::eventFilter(QObject *watched, QEvent *event)
{
    // Rows wrap their texts to the width: a new width lays them out again.
    if (watched == m_table && event->type() == QEvent::Resize) {
        auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size().width() != resize->oldSize().width())
            m_table->reloadData();
    }
    // The base returns false, so the table still handles its own resize.
    return QObject::eventFilter(watched, event);
}

void MeetingTable::setHeader(Header header, double height)
{
    m_header = std::move(header);
    m_headerHeight = height;
    m_table->reloadData();
}

int MeetingTable::numberOfRows(TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_count();
}

TableViewCell *MeetingTable::cellForRow(TableView *tableView, const IndexPath &indexPath)
{
    return m_cell(tableView, indexPath.row);
}

double MeetingTable::heightForRow(TableView *tableView, const IndexPath &indexPath)
{
    Q_UNUSED(tableView);
    return m_height(indexPath.row);
}

void MeetingTable::didSelectRow(TableView *tableView, const IndexPath &indexPath)
{
    // Without a tap function the row is just deselected.
    tableView->deselectRow(indexPath, true);
    // The row may be gone when the tap lands.
    if (m_tap && indexPath.row < m_count())
        m_tap(indexPath.row);
}

QWidget *MeetingTable::viewForHeader(TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_header ? m_header() : nullptr;
}

// With no header function the height is 0, whatever setHeader was given.
double MeetingTable::heightForHeader(TableView *tableView, int section)
{
    Q_UNUSED(tableView);
    Q_UNUSED(section);
    return m_header ? m_headerHeight : 0;
}

} // namespace kerav
