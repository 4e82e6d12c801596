/*
 * Shows the user's bookings in a table and cancels one after a confirmation. viewDidLoad builds
 * the table and the empty note, then starts the load; the model's rowsChanged comes back to reload
 * the table and settle the note. A cell's delete button leads to deleteButtonClick, whose alert
 * passes the record on to the model.
 */
#include "meeting/records/BookingRecordViewController.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingCells.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingTable.h"
#include "meeting/records/BookingRecordModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/CommonAlerts.h"
#include "ui/alerts/ScreenCall.h"
#include "ui/views/NoSearchView.h"

#include <QPointer>

namespace kerav {

BookingRecordViewController::BookingRecordViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new BookingRecordModel(this))
{
    followModelCalls(m_model, this);
    connect(m_model, &BookingRecordModel::rowsChanged, this, [this] {
        // The table is null until viewDidLoad has run.
        if (m_table)
            m_table->reloadData();
        placeEmptyNote();
    });
}

void BookingRecordViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(QStringLiteral("我的会议预订"));
    const QColor background = SkinManage::colorNamed(QStringLiteral("Page_BK_Color"));
    Views::setBackgroundColor(this, background);
    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("BookingRecordTable"));
    m_table->setBackgroundColor(background);
    m_table->setSeparatorStyle(TableView::SeparatorNone);
    m_table->setGeometry(rect());
    // The callbacks read the model's current records at every call, so after a new list
    // reloadData() is enough and no rows are copied here.
    new MeetingTable(
        m_table, [this] { return int(m_model->records().size()); },
        [this](TableView *table, int row) -> TableViewCell * {
            auto *cell = static_cast<BookingRecordCell *>(
                table->dequeueReusableCell(QString::fromLatin1(BookingRecordCell::kReuseIdentifier)));
            if (!cell) {
                // Connected just once, when the cell is made. A reused cell keeps its connection;
                // connecting it again would open one more alert per click.
                cell = new BookingRecordCell;
                connect(cell, &BookingRecordCell::deleteButtonClicked, this,
                        &BookingRecordViewController::deleteButtonClick);
            }
            const auto &record = m_model->records().at(row);
            // Uses the same rowHeight as the height callback below, so that cell and row agree;
            // int() drops a fraction.
            cell->resize(table->width(), int(BookingRecordCell::rowHeight(*record, table->width())));
            // The flag is true for the last row: with 3 records, row 2.
            cell->setEntity(record, row + 1 == m_model->records().size());
            return cell;
        },
        [this](int row) {
            return BookingRecordCell::rowHeight(*m_model->records().at(row), m_table->width());
        });
    m_noSearchView = new NoSearchView(QRectF(rect()), QStringLiteral("还没有会议预订"), this);
    m_noSearchView->setObjectName(QStringLiteral("BookingRecordEmpty"));
    m_noSearchView->hide();
    // Comes last so that the table and the note exist when the reply arrives.
    m_model->load();
}

void BookingRecordViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    // A resize can come before viewDidLoad, while both views are still null.
    if (m_table)
        m_table->setGeometry(rect());
    if (m_noSearchView)
        m_noSearchView->setGeometry(rect());
}

void BookingRecordViewController::placeEmptyNote()
{
    if (!m_noSearchView)
        return;
    // An empty list alone could also mean that nothing has arrived yet, so the note waits for a
    // load that succeeded.
    m_noSearchView->setVisible(m_model->loadedOnce() && m_model->records().isEmpty());
    m_noSearchView->raise();
}

void BookingRecordViewController::deleteButtonClick(const std::shared_ptr<MeetingBookVo> &record)
{
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("确认取消会议吗？"), nullptr,
                                QStringLiteral("确定"), {QStringLiteral("取消")});
    alert->setObjectName(QStringLiteral("BookingCancelConfirm"));
    QPointer<BookingRecordModel> model(m_model);
    // The shared pointer keeps the record alive even if a reload replaces the rows while the alert
    // is open; the QPointer turns the click into nothing once the model is gone.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [model, record](int index) {
        if (model && index == 0)
            model->cancel(record);
    });
    alert->show(window());
}

} // namespace kerav
