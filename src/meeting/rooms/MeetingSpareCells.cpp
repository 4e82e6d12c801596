/*
 * Lays out three kinds of table cell by hand: a booking, a room and a half-hour slot. The
 * constructors create the subviews, and initWithDataVo fills and places them from the cell's
 * current width, so a cell should be resized before it is filled. In the first two,
 * calculateCellHeight measures the text with the same font size, weight and width as
 * initWithDataVo; change one and the other must follow.
 */
#include "meeting/rooms/MeetingSpareCells.h"

#include "core/CommonText.h"
#include "core/skin/SkinManage.h"
#include "meeting/MeetingRecords.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Views.h"

namespace kerav {

namespace {

Label *label(QWidget *parent, int size, const QColor &color, bool bold = false, bool wraps = false)
{
    auto *l = new Label(parent);
    QFont font = l->font();
    font.setPixelSize(size);
    font.setBold(bold);
    l->setFont(font);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color);
    l->setPalette(palette);
    l->setWordWrap(wraps);
    return l;
}

// Height of the text when wrapped at the given width, rounded up so that a fraction does not cut
// the last line. Empty text takes 0, which leaves a row with just its fixed parts. The 10000 is a
// height bound far beyond what a cell needs, so the width alone shapes the result.
double fitted(const QString &text, int size, double width, bool bold = false)
{
    if (text.isEmpty())
        return 0;
    QFont font;
    font.setPixelSize(size);
    font.setBold(bold);
    return std::ceil(Common::getStringSize(text, font, QSizeF(width, 10000)).height());
}

double widthOf(const QWidget *cell)
{
    // A cell that has no size yet is laid out as if 320 wide; from a width of 0 the w - 30 below
    // would be negative.
    return cell->width() > 0 ? cell->width() : 320;
}

} // namespace

MyReserveViewCell::MyReserveViewCell(QWidget *parent)
    : TableViewCell(QStringLiteral("MyReserveViewCell"), parent)
{
    m_room = label(contentView(), 15, QColor(100, 100, 100), true);
    m_title = label(contentView(), 14, QColor(150, 150, 150), false, true);
    m_date = label(contentView(), 13, QColor(150, 150, 150), true);
    m_icon = new ImageView(SkinManage::imageNamed(QStringLiteral("meeting_time_icon")), contentView());
    m_time = label(contentView(), 13, QColor(150, 150, 150), true);
    m_line = Views::makeView(contentView(), QRectF(), QColor(243, 243, 243));
}

void MyReserveViewCell::initWithDataVo(const MeetingBookVo &book)
{
    const double w = widthOf(this);
    // The title has margins of 15 on both sides and starts at y 32. All that follows moves down
    // with its height: a title 17 high puts the date at y 54 and the band at y 81.
    const double h = fitted(book.strTitle, 14, w - 30);
    m_room->setText(book.strRoomName);
    m_room->setGeometry(15, 7, int(w - 30), 20);
    m_title->setText(book.strTitle);
    m_title->setGeometry(15, 32, int(w - 30), int(h));
    m_date->setText(book.strBookDate);
    m_date->setGeometry(15, int(h + 37), 80, 20);
    // Three lower than the date, which centres the 14 high icon on the 20 high text row.
    m_icon->setGeometry(105, int(h + 40), 14, 14);
    m_time->setText(book.strStartTime + QStringLiteral(" - ") + book.strEndTime);
    m_time->setGeometry(124, int(h + 37), 90, 20);
    m_line->setGeometry(0, int(h + 64), int(w), 8);
}

double MyReserveViewCell::calculateCellHeight(const MeetingBookVo &book, double width)
{
    // 71.5 stands for everything but the title: a title 17 high gives 88.5.
    return fitted(book.strTitle, 14, width - 30) + 71.5;
}

MeetingRoomListCell::MeetingRoomListCell(QWidget *parent)
    : TableViewCell(QStringLiteral("MeetingRoomListCell"), parent)
{
    m_icon = new ImageView(SkinManage::imageNamed(QStringLiteral("meeting_room_icon")), contentView());
    m_name = label(contentView(), 14, QColor(100, 100, 100), true);
    m_desc = label(contentView(), 13, QColor(140, 140, 140), true, true);
    m_line = Views::makeView(contentView(), QRectF(), QColor(204, 204, 204));
}

void MeetingRoomListCell::initWithDataVo(const MeetingRoomVo &room)
{
    const double w = widthOf(this);
    // 57.5 is the 48 on the left, past the icon, plus 9.5 on the right. Measured bold because
    // m_desc is bold.
    const double h = fitted(room.strDesc, 13, w - 57.5, true);
    m_icon->setGeometry(10, 15, 28, 28);
    m_name->setText(room.strName);
    m_name->setGeometry(48, 10, int(w - 57.5), 20);
    m_desc->setText(room.strDesc);
    m_desc->setGeometry(48, 30, int(w - 57.5), int(h));
    // Keeps the line in the last half unit of the row, following the minimum of 55 in
    // calculateCellHeight. A description 10 high gives a row of 55 and a line at 54.5; one 32 high
    // gives 72 and 71.5.
    Views::setFrame(m_line, QRectF(0, h + 40 < 55 ? 54.5 : h + 39.5, w, 0.5));
}

double MeetingRoomListCell::calculateCellHeight(const MeetingRoomVo &room, double width)
{
    return qMax(55.0, fitted(room.strDesc, 13, width - 57.5, true) + 40);
}

MeetingRoomDetailCell::MeetingRoomDetailCell(QWidget *parent)
    : TableViewCell(QStringLiteral("MeetingRoomDetailCell"), parent)
{
    m_line = Views::makeView(contentView(), QRectF(), QColor(220, 220, 220));
    m_dot = new ImageView(contentView());
    m_circle = new ImageView(contentView());
    m_time = label(contentView(), 15, QColor(60, 60, 60));
}

QString MeetingRoomDetailCell::circleImage(qint64 state)
{
    switch (state) {
    // Both states share one picture.
    case 0:
    case 1:
        return QStringLiteral("disable_reserve");
    case 2:
        return QStringLiteral("my_reserve");
    case 3:
        return QStringLiteral("just_reserve");
    case 4:
        return QStringLiteral("able_reserve");
    default:
        return {};
    }
}

void MeetingRoomDetailCell::initWithDataVo(const MeetingBookVo &slot)
{
    // All parts are placed from the middle of the cell. The offsets are half of each part's width,
    // and the dot's centre, 20.5 + 4.5, falls at 25, halfway down the 50 high line.
    const double c = widthOf(this) / 2;
    Views::setFrame(m_line, QRectF(c - 0.5, 0, 1, 50));
    Views::setFrame(m_dot, QRectF(c - 4.5, 20.5, 9, 9));
    // The last two digits are the minutes: 930 leaves 30 and goes left, 1000 leaves 0 and goes
    // right.
    const bool halfPast = slot.nTimeID % 100 != 0;
    if (halfPast) {
        // The two sides mirror each other, with the circle 10 from the middle and the text 7.5
        // beyond it. In a cell 320 wide the left circle spans 117 to 150 and its text ends at
        // 109.5.
        Views::setFrame(m_circle, QRectF(c - 43, 8.5, 33, 33));
        Views::setFrame(m_time, QRectF(c - 43 - 7.5 - 120, 15, 120, 20));
        m_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else {
        Views::setFrame(m_circle, QRectF(c + 10, 8.5, 33, 33));
        Views::setFrame(m_time, QRectF(c + 10 + 33 + 7.5, 15, 120, 20));
        // Both branches set frames and alignment in full, since a reused cell may last have shown
        // the other side.
        m_time->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_time->setText(slot.strTimeDesc);
    const QString image = circleImage(slot.nState);
    if (!image.isEmpty())
        m_circle->setImage(SkinManage::imageNamed(image));
}

} // namespace kerav
