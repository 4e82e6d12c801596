#pragma once

#include "platform/ui/TableViewCell.h"

namespace kerav {

class ImageView;
class Label;
class MeetingBookVo;
class MeetingRoomVo;

// One of the user's bookings: room, topic, day and time.
class MyReserveViewCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit MyReserveViewCell(QWidget *parent = nullptr);
    void initWithDataVo(const MeetingBookVo &book);
    static double calculateCellHeight(const MeetingBookVo &book, double width);

private:
    Label *m_room;
    Label *m_title;
    Label *m_date;
    ImageView *m_icon;
    Label *m_time;
    QWidget *m_line;
};

// One room: icon, name and description.
class MeetingRoomListCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit MeetingRoomListCell(QWidget *parent = nullptr);
    void initWithDataVo(const MeetingRoomVo &room);
    static double calculateCellHeight(const MeetingRoomVo &room, double width);
    QWidget *line() const { return m_line; }

private:
    ImageView *m_icon;
    Label *m_name;
    Label *m_desc;
    QWidget *m_line;
};

// One half hour of a room's day on a vertical time line: half pasts left
// of the line, full hours right of it.
class MeetingRoomDetailCell : public TableViewCell
{
    Q_OBJECT
public:
    explicit MeetingRoomDetailCell(QWidget *parent = nullptr);
    void initWithDataVo(const MeetingBookVo &slot);
    ImageView *circle() const { return m_circle; }
    // The circle's picture by the slot's state; "" leaves it.
    static QString circleImage(qint64 state);

private:
    QWidget *m_line;
    ImageView *m_dot;
    ImageView *m_circle;
    Label *m_time;
};

} // namespace kerav
