#pragma once

#include "meeting/MeetingRoomService.h"
#include "ui/screens/CommonViewController.h"

#include <memory>

namespace kerav {

class Label;
class MeetingBookVo;
class MeetingDialModel;
class MeetingDialView;
class TableView;

// One room's day on the dial, and the search's other rooms below it. "完成"
// opens the form once the dial is done and the day's request has answered.
class MeetingDialViewController : public CommonViewController
{
    Q_OBJECT
public:
    explicit MeetingDialViewController(QWidget *parent = nullptr);

    void setBook(const std::shared_ptr<MeetingBookVo> &book, const MeetingRooms &rooms);
    MeetingDialModel *model() const { return m_model; }
    MeetingDialView *dial() const { return m_dial; }
    TableView *otherRooms() const { return m_table; }
    void openOtherRoom(int row);

    void righBarClick() override;
    // Back to the room list, past the dials opened from "其他会议室".
    void backForePage() override;

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    MeetingDialModel *m_model;
    MeetingRooms m_others;
    Label *m_lblMeetingDate = nullptr;
    MeetingDialView *m_dial = nullptr;
    TableView *m_table = nullptr;
};

} // namespace kerav
