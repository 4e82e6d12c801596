/*
 * Fills the table rows of the booking screens and works out their heights without a cell at hand.
 * The constructors make the labels once; setEntity puts a record's texts into them and the frames
 * follow, in layoutSubviews where a cell overrides it, otherwise in setEntity itself. Each static
 * rowHeight repeats the sums of its cell's layout with the same text measuring, so margins and
 * font sizes must be changed in both together. A cell that has no width yet is laid out as 320
 * wide.
 */
#include "meeting/MeetingCells.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingRecords.h"
#include "meeting/records/BookingRecordModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

#include <QDate>
#include <QFontMetrics>

namespace kerav {

namespace {

// The labels and fitted both take their fonts from here, so a text is measured in the font it is
// drawn in. Sizes are pixels; a fraction is cut off.
QFont sized(double size, bool bold = false)
{
    QFont font;
    font.setPixelSize(int(size));
    font.setBold(bold);
    return font;
}

Label *label(QWidget *parent, double size, const QColor &color, bool wraps = false, bool bold = false)
{
    auto *l = new Label(parent);
    l->setFont(sized(size, bold));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    l->setWordWrap(wraps);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

// The height of the text wrapped at width. Empty text gives 0, which the place cell and its
// rowHeight read as having no description.
double fitted(const QString &text, double size, double width, bool bold = false)
{
    if (text.isEmpty())
        return 0;
    // As the label wraps it.
    const QFontMetrics metrics(sized(size, bold));
    return metrics.boundingRect(QRect(0, 0, int(width), 100000), Qt::TextWordWrap, text).height();
}

// A value as shown: one that does not fit on a line breaks at its wide gap
// (the meeting's day, then its hours), never inside the hours.
QString shownValue(const QString &value, double width)
{
    const QString gap = QStringLiteral("    ");
    // One character gives the height of a single line; a taller value has wrapped. The 14 must
    // stay the font size of MeetingBookDetailCell's content label.
    if (!value.contains(gap) || fitted(value, 14, width) <= fitted(QStringLiteral("一"), 14, width))
        return value;
    return QString(value).replace(gap, QStringLiteral("\n"));
}

} // namespace

MeetingPlaceCell::MeetingPlaceCell(QWidget *parent)
    : TableViewCell(QString::fromLatin1(kReuseIdentifier), parent)
{
    setBackgroundColor(skin("other_other_color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    m_check = new ImageView(contentView());
    m_name = label(contentView(), 15, skin("metting_Tite_color"));
    m_desc = label(contentView(), 13, skin("Content_Color"), true);
}

// The frames are set only here, from the width at the time of the call. Without a description the
// name takes the row's whole height; with one it sits above it.
void MeetingPlaceCell::setEntity(const MeetingPlaceVo &place)
{
    m_check->setImage(SkinManage::imageNamed(place.bCheck ? QStringLiteral("list_selected")
                                                          : QStringLiteral("list_unselected")));
    m_name->setText(place.strName);
    m_desc->setText(place.strDesc);
    const double w = width() > 0 ? width() : 320;
    const double descHeight = fitted(place.strDesc, 13, w - 60);
    // Centres the 20 high mark: a description 16 high makes the row 58, so the mark stands at (58
    // - 20) / 2 = 19; without one the row is 50 and it stands at 15.
    m_check->setGeometry(15, int((rowHeight(place, w) - 20) / 2), 20, 20);
    m_name->setGeometry(45, descHeight > 0 ? 10 : 0, int(w - 60),
                        descHeight > 0 ? 20 : int(rowHeight(place, w)));
    m_name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_desc->setGeometry(45, 32, int(w - 60), int(descHeight));
    m_desc->setVisible(descHeight > 0);
}

double MeetingPlaceCell::rowHeight(const MeetingPlaceVo &place, double width)
{
    const double desc = fitted(place.strDesc, 13, width - 60);
    return desc > 0 ? desc + 42 : 50;
}

MeetingRoomCell::MeetingRoomCell(QWidget *parent)
    : TableViewCell(QString::fromLatin1(kReuseIdentifier), parent)
{
    setBackgroundColor(skin("other_other_color"));
    setSelectedBackgroundColor(skin("Table_Selected_Color"));
    m_name = label(contentView(), 15, skin("metting_Tite_color"), false, true);
    m_desc = label(contentView(), 13, skin("meeting_place_color"), true);
    m_accessory = new ImageView(SkinManage::imageNamed(QStringLiteral("table_accessory")), contentView());
    m_name->setObjectName(QStringLiteral("lblRoomName"));
    m_desc->setObjectName(QStringLiteral("lblRoomDesc"));
    m_accessory->setObjectName(QStringLiteral("imgViewAccessory"));
}

void MeetingRoomCell::setEntity(const MeetingRoomVo &room)
{
    m_name->setText(room.strName);
    m_desc->setText(room.strDesc);
    layoutSubviews();
}

// At a width of 320 the description runs from 15 to 285 and the arrow from 297 to 305, so wrapped
// text does not run under it.
void MeetingRoomCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width() > 0 ? width() : 320;
    m_name->setGeometry(15, 10, int(w - 100), 20);
    m_desc->setGeometry(15, 34, int(w - 50), int(fitted(m_desc->text(), 13, w - 50)));
    m_accessory->setGeometry(int(w - 23), int((height() - 14) / 2), 8, 14);
}

// 44 is the 34 above the description and 10 below it. A description 16 high gives 60, one 32 high
// gives 76.
double MeetingRoomCell::rowHeight(const MeetingRoomVo &room, double width)
{
    return qMax(60.0, fitted(room.strDesc, 13, width - 50) + 44);
}

MeetingBookDetailCell::MeetingBookDetailCell(QWidget *parent)
    : TableViewCell(QString::fromLatin1(kReuseIdentifier), parent)
{
    setBackgroundColor(skin("other_other_color"));
    setSelectionStyle(SelectionNone);
    m_title = label(contentView(), 14, skin("Tab_Item_Color"));
    m_content = label(contentView(), 14, skin("IntegrationTitleOther_color"), true);
    m_detail = label(contentView(), 12, skin("IntegrationTitleOther_color"), true);
}

// The colour is set again on every call, so a reused cell that showed the meeting time does not
// keep the accent colour for its next row.
void MeetingBookDetailCell::setEntity(const KeyValueVo &row)
{
    m_row = row;
    m_title->setText(row.strKey);
    m_content->setText(row.strValue);
    QPalette palette = m_content->palette();
    palette.setColor(QPalette::WindowText, row.strKey == QStringLiteral("会议时间")
                                               ? SkinManage::accentColor()
                                               : skin("IntegrationTitleOther_color"));
    m_content->setPalette(palette);
    m_detail->setText(row.strRemark);
    m_detail->setVisible(!row.strRemark.isEmpty());
    layoutSubviews();
}

void MeetingBookDetailCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    const double w = width() > 0 ? width() : 320;
    const double contentWidth = w - 44 - 110;
    // Starts from the row's own value, not the label's text: once broken, the label has lost the
    // wide gap, and a wider cell could not join the line again.
    m_content->setText(shownValue(m_row.strValue, contentWidth));
    const double content = qMax(18.0, fitted(m_content->text(), 14, contentWidth));
    m_title->setGeometry(22, 12, 110, 18);
    m_content->setGeometry(132, 12, int(contentWidth), int(content));
    m_detail->setGeometry(132, int(12 + content + 5), int(contentWidth),
                          int(fitted(m_row.strRemark, 12, contentWidth)));
}

// One line of 18 without a remark makes 12 + 18 + 9 + 3 = 42. A remark 15 high makes 12 + 18 + 29
// + 3 = 62: the detail then runs from 35 to 50, with 12 left below it.
double MeetingBookDetailCell::rowHeight(const KeyValueVo &row, double width)
{
    const double contentWidth = width - 44 - 110;
    const double content = qMax(18.0, fitted(shownValue(row.strValue, contentWidth), 14, contentWidth));
    // 9 below the last line, or the detail's height + 14.
    const double bottom = row.strRemark.isEmpty() ? 9 : fitted(row.strRemark, 12, contentWidth) + 14;
    return 12 + content + bottom + 3;
}

BookingRecordCell::BookingRecordCell(QWidget *parent)
    : TableViewCell(QString::fromLatin1(kReuseIdentifier), parent)
{
    setBackgroundColor(skin("other_other_color"));
    setSelectionStyle(SelectionNone);
    m_time = label(contentView(), 13, skin("date_title"));
    m_topic = label(contentView(), 16, skin("date_text"), true, true);
    m_roomName = label(contentView(), 14, skin("date_text"));
    m_roomDesc = label(contentView(), 12, skin("date_text"), true);
    m_placeName = label(contentView(), 14, skin("date_text"));
    m_placeDesc = label(contentView(), 12, skin("date_text"), true);
    const std::pair<Label *, const char *> names[] = {
        {m_time, "lblTime"},         {m_topic, "lblTopic"},         {m_roomName, "lblRoomName"},
        {m_roomDesc, "lblRoomDesc"}, {m_placeName, "lblPlaceName"}, {m_placeDesc, "lblPlaceDesc"}};
    for (const auto &[label, name] : names)
        label->setObjectName(QLatin1String(name));
    m_trash = new Button(contentView());
    m_trash->setObjectName(QStringLiteral("BookingRecordTrash"));
    m_trash->setImage(SkinManage::imageNamed(QStringLiteral("btn_share_delete")));
    // The record is read at the click, not at the connecting, so a reused cell reports the booking
    // it shows now; without a record nothing is emitted.
    connect(m_trash, &Button::clicked, this, [this] {
        if (m_record)
            emit deleteButtonClicked(m_record);
    });
    m_separator = Views::makeView(contentView(), QRectF(), skin("Page_BK_Color"));
}

// A null record sets only the separator: the old texts stay and the trash button does nothing.
void BookingRecordCell::setEntity(const std::shared_ptr<MeetingBookVo> &record, bool lastRow)
{
    m_record = record;
    m_separator->setVisible(!lastRow);
    if (!record)
        return;
    const QDate today = QDate::currentDate();
    m_time->setText(BookingRecordModel::timeText(*record, today));
    QPalette palette = m_time->palette();
    // Today is recognised by comparing texts, so the booking's day has to be written exactly as
    // yyyy-MM-dd.
    palette.setColor(QPalette::WindowText, today.toString(QStringLiteral("yyyy-MM-dd")) == record->strBookDate
                                               ? SkinManage::accentColor()
                                               : QColor(166, 143, 136));
    m_time->setPalette(palette);
    m_topic->setText(record->strTitle);
    m_roomName->setText(record->strRoomName);
    m_roomDesc->setText(record->strRoomDesc);
    m_placeName->setText(record->strPlaceName);
    m_placeDesc->setText(record->strPlaceDesc);
    layoutSubviews();
}

// y runs down the cell past the time, the topic, the room and the place. An empty description
// takes no height, so what follows moves up.
void BookingRecordCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (!m_record)
        return;
    const double w = width() > 0 ? width() : 320;
    const double textWidth = w - 30;
    double y = 12;
    m_time->setGeometry(15, int(y), int(textWidth - 30), 18);
    m_trash->setGeometry(int(w - 44), 4, 36, 34);
    y += 24;
    const double topic = fitted(m_record->strTitle, 16, textWidth, true);
    m_topic->setGeometry(15, int(y), int(textWidth), int(topic));
    y += topic + 8;
    for (const auto &[name, desc] :
         {std::pair{m_roomName, m_roomDesc}, std::pair{m_placeName, m_placeDesc}}) {
        name->setGeometry(15, int(y), int(textWidth), 18);
        y += 20;
        const double d = fitted(desc->text(), 12, textWidth);
        desc->setGeometry(15, int(y), int(textWidth), int(d));
        y += d + 6;
    }
    m_separator->setGeometry(0, int(height() - 8), int(w), 8);
}

// Each name with its gaps takes 26, then come 10 of space and the separator's 8. A topic 19 high
// and two descriptions of 14 make 36 + 19 + 8 + 52 + 28 + 18 = 161. The last row is as tall,
// though its separator is hidden.
double BookingRecordCell::rowHeight(const MeetingBookVo &record, double width)
{
    const double textWidth = width - 30;
    return 12 + 24 + fitted(record.strTitle, 16, textWidth, true) + 8 + 2 * 26 +
           fitted(record.strRoomDesc, 12, textWidth) + fitted(record.strPlaceDesc, 12, textWidth) + 10 + 8;
}

} // namespace kerav
