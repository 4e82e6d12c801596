/*
 * Declares the table rows of the booking screens. rowHeight is static and needs no cell: from a
 * record and a width it tells the height that the cell's own layout will use. setEntity then fills
 * a cell, and as cells carry a reuse identifier it has to replace what an earlier record left.
 */
#pragma once

#include "core/model/KeyValueVo.h"
#include "platform/ui/TableViewCell.h"

#include <memory>

namespace kerav {

class Button;
class ImageView;
class Label;
class MeetingBookVo;
class MeetingPlaceVo;
class MeetingRoomVo;

// A place of the place list with its check mark.
class MeetingPlaceCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "MeetingPlaceCell";
    explicit MeetingPlaceCell(QWidget *parent = nullptr);
    void setEntity(const MeetingPlaceVo &place);
    static double rowHeight(const MeetingPlaceVo &place, double width);

private:
    ImageView *m_check;
    Label *m_name;
    Label *m_desc;
};

// A room of the search result: its name and description.
class MeetingRoomCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "MeetingRoomCell";
    explicit MeetingRoomCell(QWidget *parent = nullptr);
    void setEntity(const MeetingRoomVo &room);
    // width has to be the one the cell will get; otherwise the description wraps differently from
    // what was measured and is cut off or leaves a gap.
    static double rowHeight(const MeetingRoomVo &room, double width);

protected:
    void layoutSubviews() override;

private:
    Label *m_name;
    Label *m_desc;
    ImageView *m_accessory;
};

// A caption and its content, with a second line when there is one.
class MeetingBookDetailCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "MeetingBookDetailCell";
    explicit MeetingBookDetailCell(QWidget *parent = nullptr);
    void setEntity(const KeyValueVo &row);
    static double rowHeight(const KeyValueVo &row, double width);

protected:
    void layoutSubviews() override;

private:
    // The row as given, before its value is broken into lines.
    KeyValueVo m_row;
    Label *m_title;
    Label *m_content;
    Label *m_detail;
};

// One of the user's bookings with its trash button.
class BookingRecordCell : public TableViewCell
{
    Q_OBJECT
public:
    static constexpr const char *kReuseIdentifier = "BookingRecordCell";
    explicit BookingRecordCell(QWidget *parent = nullptr);
    // lastRow hides the separator but does not change the height.
    void setEntity(const std::shared_ptr<MeetingBookVo> &record, bool lastRow);
    static double rowHeight(const MeetingBookVo &record, double width);

signals:
    // Carries the record shown at the click; the cell itself cancels nothing.
    void deleteButtonClicked(const std::shared_ptr<MeetingBookVo> &record);

protected:
    void layoutSubviews() override;

private:
    // Shared with whoever set it; while it is null, layoutSubviews leaves the labels where they
    // are.
    std::shared_ptr<MeetingBookVo> m_record;
    Label *m_time;
    Label *m_topic;
    Label *m_roomName;
    Label *m_roomDesc;
    Label *m_placeName;
    Label *m_placeDesc;
    Button *m_trash;
    QWidget *m_separator;
};

} // namespace kerav
