/*
 * Ties a table and an empty note to a BookingRecordModel which the screen creates and owns as its
 * QObject child.
 */
#pragma once

#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class BookingRecordModel;
class MeetingBookVo;
class NoSearchView;
class TableView;

// "我的会议预订": the user's bookings; the trash button cancels one after
// a confirmation.
class BookingRecordViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit BookingRecordViewController(QWidget *parent = nullptr);

    BookingRecordModel *model() const { return m_model; }
    // Null until viewDidLoad has built the table.
    TableView *table() const { return m_table; }
    // Opens the confirmation and returns at once; the cancel is sent later, from the alert's
    // click.
    void deleteButtonClick(const std::shared_ptr<MeetingBookVo> &record);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeEmptyNote();

    BookingRecordModel *m_model;
    TableView *m_table = nullptr;
    NoSearchView *m_noSearchView = nullptr;
};

} // namespace kerav
