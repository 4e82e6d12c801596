/*
 * Puts the model's rooms in a table and passes the request through to the model, which the screen
 * owns as its QObject child.
 */
#pragma once

#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class MeetingBookVo;
class MeetingRoomModel;
class TableView;

// "选择会议室": the rooms the search found; a room opens its dial.
class MeetingRoomViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit MeetingRoomViewController(QWidget *parent = nullptr);

    // Give the request before the screen loads, since loading triggers the search.
    void setBook(const std::shared_ptr<MeetingBookVo> &book);
    MeetingRoomModel *model() const { return m_model; }
    TableView *table() const { return m_table; }
    // Does nothing for a row outside the list or when no request is set.
    void openRoom(int row);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MeetingRoomModel *m_model;
    TableView *m_table = nullptr;
};

} // namespace kerav
