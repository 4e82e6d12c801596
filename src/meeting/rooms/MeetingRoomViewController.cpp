/*
 * Lists the rooms found for a booking request and carries the picked one on to the dial screen.
 * setBook has to come before viewDidLoad, which starts the search and gets nothing without a
 * request. One shared MeetingBookVo travels the whole way: openRoom writes the room into it and
 * hands it on with the full room list.
 */
#include "meeting/rooms/MeetingRoomViewController.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingCells.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingTable.h"
#include "meeting/dial/MeetingDialViewController.h"
#include "meeting/rooms/MeetingRoomModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"

namespace kerav {

namespace {

TableViewCell *roomCell(TableView *table, const MeetingRoomVo &room)
{
    // The cast relies on the queue for this identifier holding nothing but MeetingRoomCell
    // objects.
    auto *cell = static_cast<MeetingRoomCell *>(
        table->dequeueReusableCell(QString::fromLatin1(MeetingRoomCell::kReuseIdentifier)));
    if (!cell)
        cell = new MeetingRoomCell;
    cell->resize(table->width(), int(MeetingRoomCell::rowHeight(room, table->width())));
    cell->setEntity(room);
    return cell;
}

} // namespace

MeetingRoomViewController::MeetingRoomViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new MeetingRoomModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &MeetingRoomModel::rowsChanged, this, [this] {
        // No table exists before viewDidLoad.
        if (m_table)
            m_table->reloadData();
    });
}

void MeetingRoomViewController::setBook(const std::shared_ptr<MeetingBookVo> &book)
{
    m_model->setBook(book);
}

void MeetingRoomViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("选择会议室"));
    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("MeetingRoomTable"));
    m_table->setBackgroundColor(SkinManage::colorNamed(QStringLiteral("Page_BK_Color")));
    m_table->setSeparatorColor(SkinManage::colorNamed(QStringLiteral("Wire_Frame_Color")));
    m_table->setGeometry(rect());
    // Row count, cell, height and tap, in that order. The row number is an index into rooms()
    // throughout, so the table must show the list in the model's order.
    new MeetingTable(
        m_table, [this] { return int(m_model->rooms().size()); },
        [this](TableView *table, int row) { return roomCell(table, *m_model->rooms().at(row)); },
        [this](int row) { return MeetingRoomCell::rowHeight(*m_model->rooms().at(row), m_table->width()); },
        [this](int row) { openRoom(row); });
    m_model->search();
}

void MeetingRoomViewController::openRoom(int row)
{
    // value() gives an empty pointer for a row outside the list, where at() would not allow one.
    const auto room = m_model->rooms().value(row);
    if (!room || !m_model->book())
        return;
    // Changes the shared request in place: picking another room after coming back replaces the
    // earlier choice.
    m_model->book()->roomVo = room;
    auto *dial = new MeetingDialViewController;
    dial->setBook(m_model->book(), m_model->rooms());
    navigationController()->pushViewController(dial, true);
}

void MeetingRoomViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    if (m_table)
        m_table->setGeometry(rect());
}

} // namespace kerav
