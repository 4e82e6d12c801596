/*
 * Shows one room's dial as the header of a table of the other rooms, and leads on to the booking
 * form. setBook has to come first, because viewDidLoad reads the title, the date and the book
 * before it starts the day's request. From there signals carry the work: the answer hands its
 * slots to the dial, and presses on the dial report to MeetingDialModel, which switches "完成" on or
 * off. One shared book object is passed along to the next dial or to the form.
 */
#include "meeting/dial/MeetingDialViewController.h"

#include "core/CommonDate.h"
#include "core/Globals.h"
#include "core/skin/SkinManage.h"
#include "meeting/MeetingCells.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingTable.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/dial/MeetingDialModel.h"
#include "meeting/dial/MeetingDialView.h"
#include "meeting/dial/MeetingDialWheelModel.h"
#include "meeting/rooms/MeetingRoomViewController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Views.h"
#include "ui/alerts/ScreenCall.h"

namespace kerav {

namespace {

constexpr int kDateHeight = 36;
constexpr int kDialHeight = 424;

} // namespace

MeetingDialViewController::MeetingDialViewController(QWidget *parent)
    : CommonViewController(parent), m_model(new MeetingDialModel(this))
{
    followModelCalls(m_model, this);
    // Connected before the view exists, so both handlers check for their widget.
    connect(m_model, &MeetingDialModel::dayLoaded, this, [this] {
        if (m_dial)
            m_dial->refreshBookRecord(m_model->daySlots());
    });
    connect(m_model, &MeetingDialModel::doneEnabledChanged, this, [this](bool enabled) {
        if (rightBtnItem())
            rightBtnItem()->setEnabled(enabled);
    });
}

void MeetingDialViewController::setBook(const std::shared_ptr<MeetingBookVo> &book, const MeetingRooms &rooms)
{
    m_model->setBook(book);
    m_model->setRooms(rooms);
    // Taken last, since it depends on the book's room and on the list. It is kept as a member
    // because openOtherRoom later changes the shared book's room, while the rows here must stay as
    // shown.
    m_others = m_model->otherRooms();
}

void MeetingDialViewController::viewDidLoad()
{
    CommonViewController::viewDidLoad();
    setTitle(m_model->title());
    Views::setBackgroundColor(this, skin("Page_BK_Color"));
    navigationItem()->setRightBarButtonItem(rightBtnItemWithTitle(QStringLiteral("完成")));
    rightBtnItem()->setEnabled(false);

    m_table = new TableView(TableView::Plain, this);
    m_table->setObjectName(QStringLiteral("MeetingOtherRooms"));
    m_table->setBackgroundColor(skin("Page_BK_Color"));
    m_table->setSeparatorColor(skin("Wire_Frame_Color"));
    auto *header =
        Views::makeView(nullptr, QRectF(0, 0, width(), kDateHeight + kDialHeight), skin("Page_BK_Color"));
    m_lblMeetingDate = new Label(m_model->dateText(), header);
    m_lblMeetingDate->setObjectName(QStringLiteral("MeetingDialDate"));
    m_lblMeetingDate->setAlignment(Qt::AlignCenter);
    Views::setBackgroundColor(m_lblMeetingDate, skin("Function_BK_Color"));
    QPalette palette = m_lblMeetingDate->palette();
    palette.setColor(QPalette::WindowText, skin("date_text"));
    m_lblMeetingDate->setPalette(palette);
    m_dial = new MeetingDialView(header);
    // Comes before load(), because it clears the slots and would wipe out a day that had already
    // arrived.
    if (m_model->book())
        m_dial->setStrBookDate(m_model->book()->strBookDate);
    connect(m_dial->model(), &MeetingDialWheelModel::dialViewStateChanged, m_model,
            &MeetingDialModel::dialStateChanged);
    m_table->setTableHeaderView(header);

    // Row height and cell size both come from MeetingRoomCell::rowHeight at the table's width, so
    // a cell fills its row whether it is new or reused.
    auto *table = new MeetingTable(
        m_table, [this] { return int(m_others.size()); },
        [this](TableView *table, int row) -> TableViewCell * {
            auto *cell = static_cast<MeetingRoomCell *>(
                table->dequeueReusableCell(QString::fromLatin1(MeetingRoomCell::kReuseIdentifier)));
            if (!cell)
                cell = new MeetingRoomCell;
            cell->resize(table->width(), int(MeetingRoomCell::rowHeight(*m_others.at(row), table->width())));
            cell->setEntity(*m_others.at(row));
            return cell;
        },
        [this](int row) { return MeetingRoomCell::rowHeight(*m_others.at(row), m_table->width()); },
        [this](int row) { openOtherRoom(row); });
    table->setHeader(
        [] {
            auto *band = Views::makeView(nullptr, QRectF(0, 0, kScreenWidth, 30), skin("Page_BK_Color"));
            auto *caption = new Label(QStringLiteral("其他会议室"), band);
            QFont font = caption->font();
            font.setPixelSize(14);
            caption->setFont(font);
            QPalette captionPalette = caption->palette();
            captionPalette.setColor(QPalette::WindowText, skin("Menu_Title_Color"));
            caption->setPalette(captionPalette);
            caption->setObjectName(QStringLiteral("MeetingOtherRoomsCaption"));
            caption->setGeometry(12, 0, int(kScreenWidth - 24), 35);
            return band;
        },
        30);
    place();
    // The request goes last, when the dial and the button are there to take its answer.
    m_model->load();
}

void MeetingDialViewController::place()
{
    // A resize may come before viewDidLoad. The label and the dial are made in the same call as
    // the table, so one check covers all three.
    if (!m_table)
        return;
    m_table->setGeometry(rect());
    if (QWidget *header = m_table->tableHeaderView())
        header->resize(width(), kDateHeight + kDialHeight);
    // The header is 36 + 424 = 460 high: the date takes the first 36, the dial the rest.
    m_lblMeetingDate->setGeometry(0, 0, width(), kDateHeight);
    m_dial->setGeometry(0, kDateHeight, width(), kDialHeight);
}

void MeetingDialViewController::resizeEvent(QResizeEvent *event)
{
    CommonViewController::resizeEvent(event);
    place();
}

void MeetingDialViewController::viewWillDisappear(bool animated)
{
    CommonViewController::viewWillDisappear(animated);
    if (m_dial)
        m_dial->closeTimer();
}

// value() gives a null room for a row out of range, and then nothing opens. The room is written
// into the book before setBook, because the new dial works out its own other rooms from it. This
// screen's model holds the same book and sees the change too; going back from the new dial leads
// to the room list, not here.
void MeetingDialViewController::openOtherRoom(int row)
{
    const auto room = m_others.value(row);
    if (!room || !m_model->book())
        return;
    m_model->book()->roomVo = room;
    auto *next = new MeetingDialViewController;
    next->setBook(m_model->book(), m_model->rooms());
    navigationController()->pushViewController(next, true);
}

// Checks the condition itself instead of relying on the button being off. finish() must run before
// the form takes the book, so that the chosen times are in it.
void MeetingDialViewController::righBarClick()
{
    if (!m_model->doneEnabled() || !m_dial)
        return;
    m_model->finish(m_dial->getStartTimeString(), m_dial->getEndTimeString());
    auto *form = new MeetingBookingFormViewController;
    form->setBook(m_model->book());
    navigationController()->pushViewController(form, true);
}

// Goes to the first room list found on the stack and drops the screens above it: with list, dial
// A, dial B, going back from B lands on the list. Without a navigation controller just the timer
// is stopped.
void MeetingDialViewController::backForePage()
{
    if (m_dial)
        m_dial->closeTimer();
    NavigationController *navigation = navigationController();
    if (!navigation)
        return;
    for (ViewController *screen : navigation->viewControllers()) {
        if (qobject_cast<MeetingRoomViewController *>(screen)) {
            navigation->popToViewController(screen, true);
            return;
        }
    }
}

} // namespace kerav
