// The room list and dial screens on a navigation container against the fake
// server: what a room row shows, the walk through "其他会议室" and back, and
// the times the dial hands to the booking form; and a booking's row.
#include "support/TabRootScreenTest.h"

#include "core/skin/SkinManage.h"
#include "meeting/MeetingCells.h"
#include "meeting/MeetingRecords.h"
#include "meeting/MeetingWheel.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/dial/MeetingDialModel.h"
#include "meeting/dial/MeetingDialView.h"
#include "meeting/dial/MeetingDialViewController.h"
#include "meeting/dial/MeetingDialWheelModel.h"
#include "meeting/rooms/MeetingRoomModel.h"
#include "meeting/rooms/MeetingRoomViewController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDelegate.h"

#include <QDate>
#include <QJsonArray>
#include <QLabel>

#include <cmath>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Opens the room list, walks from it to a room's dial and on to the booking form, and checks what
// each screen shows and writes. The fake server answers the room search and the day's bookings, so
// the replies must be registered before roomList() shows the first screen. From there tap() moves
// to the next screen and dialOnTop() waits until that dial's day has been answered. One
// MeetingBookVo is handed to the list and read at the end: the chosen room, time ids and clock
// texts arrive in it. The last test needs no navigation and fills a single booking cell by hand.
const QString kSearch = QStringLiteral("mobile/3.0/meetingRoom/quick/search");
const QString kDay = QStringLiteral("mobile/meetingRoom/booklist");

// The disabled number is the reverse of bEnable: 1 for B厅 is read back as bEnable false.
QJsonObject roomJson(int id, const char *name, const char *desc, int disabled)
{
    return {{"id", id}, {"room", name}, {"roomDesc", desc}, {"disabled", disabled}};
}

// A missing cell or label gives "(none)" instead of a crash, so the failed comparison tells an
// absent label from an empty one.
QString labelText(QWidget *cell, const char *name)
{
    auto *label = cell ? cell->findChild<QLabel *>(QLatin1String(name)) : nullptr;
    return label ? label->text() : QStringLiteral("(none)");
}

class MeetingScreensTest : public TabRootScreenTest
{
protected:
    void SetUp() override
    {
        TabRootScreenTest::SetUp();
        logIn("13800138000", "secret");
        // A, B (not bookable by its flag) and C; every day free.
        server->on("POST", rest(kSearch),
                   Reply::json(QJsonArray{roomJson(1, "A厅", "一楼", 0), roomJson(2, "B厅", "二楼", 1),
                                          roomJson(3, "C厅", "三楼", 0)}));
        server->on("POST", rest(kDay), Reply::json(QJsonArray{}));
        // Tomorrow at nine: MeetingTime::currentTimeIndex is 0 for a day other than the current
        // one, so the hour at which the tests run does not move it. strBookDate is derived from
        // dateBook to keep both on the same day.
        book = std::make_shared<MeetingBookVo>();
        book->strPlaceID = "1";
        book->dateBook = QDateTime(QDate::currentDate().addDays(1), QTime(9, 0));
        book->strBookDate = book->dateBook.toString("yyyy-MM-dd");
    }

    // Checks with EXPECT because gtest's ASSERT macros cannot leave a function that returns a
    // value; after a timeout the list is returned all the same.
    MeetingRoomViewController *roomList()
    {
        auto *list = new MeetingRoomViewController;
        list->setBook(book);
        show(list);
        // Three is the number of rooms in the search reply of SetUp; both have to change together.
        EXPECT_TRUE(waitUntil([list] { return list->model()->rooms().size() == 3; }));
        drainEvents();
        return list;
    }
    // Calls the delegate directly instead of sending a mouse press, so the row need not be in
    // sight. The events drained afterwards let the next screen come up.
    static void tap(TableView *table, int row)
    {
        table->delegate()->didSelectRow(table, IndexPath{0, row});
        drainEvents();
    }
    // The dial on top once its day has answered.
    MeetingDialViewController *dialOnTop(int days)
    {
        // The count covers all day requests since the log was last cleared, not those of this
        // dial: the second dial of a walk has to be awaited with 2. With another screen on top the
        // wait is skipped and null is returned, so callers assert the result.
        auto *dial = qobject_cast<MeetingDialViewController *>(top());
        EXPECT_TRUE(dial);
        if (dial)
            EXPECT_TRUE(waitFor([&] { return answered(rest(kDay)) == days; }, "the day's bookings"));
        drainEvents();
        return dial;
    }
    static QStringList otherRooms(MeetingDialViewController *dial)
    {
        QStringList names;
        TableView *table = dial->otherRooms();
        for (int row = 0; row < table->numberOfRows(0); ++row) {
            // Below the dial: each row is scrolled into sight to be read.
            table->scrollToRow(IndexPath{0, row}, TableView::PositionBottom, false);
            names << labelText(table->cellForRow(IndexPath{0, row}), "lblRoomName");
        }
        return names;
    }

    // Shared with the screens: what they write into it is what the tests read after the last tap.
    std::shared_ptr<MeetingBookVo> book;
};

} // namespace

TEST_F(MeetingScreensTest, RoomRowsShowNameAndDescriptionAndEveryRoomOpens)
{
    MeetingRoomViewController *list = roomList();
    // Without this the test would prove nothing about a room that is not bookable, should the flag
    // be lost in parsing.
    ASSERT_FALSE(list->model()->rooms().at(1)->bEnable);
    // Looked up by name, so the expected colour follows the skin.
    const QColor description = SkinManage::colorNamed("meeting_place_color");
    const char *rows[][2] = {{"A厅", "一楼"}, {"B厅", "二楼"}, {"C厅", "三楼"}};
    for (int row = 0; row < 3; ++row) {
        TableViewCell *cell = list->table()->cellForRow(IndexPath{0, row});
        ASSERT_TRUE(cell) << row;
        EXPECT_EQ(labelText(cell, "lblRoomName"), rows[row][0]);
        EXPECT_EQ(labelText(cell, "lblRoomDesc"), rows[row][1]);
        auto *desc = cell->findChild<QLabel *>("lblRoomDesc");
        ASSERT_TRUE(desc);
        EXPECT_EQ(desc->palette().color(QPalette::WindowText), description);
        auto *arrow = cell->findChild<ImageView *>("imgViewAccessory");
        ASSERT_TRUE(arrow);
        // isVisibleTo asks whether the arrow would show if the cell did, which holds even while
        // the cell itself is not on screen.
        EXPECT_TRUE(arrow->isVisibleTo(cell)) << "every room has its arrow";
        // Goes through every label and not a named one, so the text is found wherever the cell
        // might put it.
        for (QLabel *label : cell->findChildren<QLabel *>())
            EXPECT_NE(label->text(), "不可预订");
    }

    // The room whose flag says it is not bookable opens like any other: the
    // server decides.
    tap(list->table(), 1);
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    MeetingDialViewController *dial = dialOnTop(1);
    ASSERT_TRUE(dial);
    EXPECT_EQ(dial->title(), "B厅");
}

// The index tapped on a dial counts within its own table, which leaves out the dial's room: row 1
// is B厅 in the list but C厅 on B's dial.
TEST_F(MeetingScreensTest, OtherRoomsWalkFromDialToDialAndBackReturnsToTheList)
{
    MeetingRoomViewController *list = roomList();
    tap(list->table(), 1);
    MeetingDialViewController *b = dialOnTop(1);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->title(), "B厅");
    EXPECT_EQ(otherRooms(b), QStringList({"A厅", "C厅"}));
    auto *caption = b->otherRooms()->findChild<QLabel *>("MeetingOtherRoomsCaption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "其他会议室");
    // Inset by 12 on both sides of a 320 wide screen, which leaves 296.
    EXPECT_EQ(caption->geometry(), QRect(12, 0, 320 - 24, 35));

    tap(b->otherRooms(), 1);
    MeetingDialViewController *c = dialOnTop(2);
    ASSERT_TRUE(c);
    // C gets a dial of its own; B's is not loaded anew with another room.
    EXPECT_NE(c, b);
    EXPECT_EQ(c->title(), "C厅");
    EXPECT_EQ(book->roomVo->strName, "C厅");
    EXPECT_EQ(otherRooms(c), QStringList({"A厅", "B厅"})) << "every room of the search but its own";
    // The search gave the id as the number 3, the day request sends it as text.
    EXPECT_EQ(server->requestsTo(rest(kDay)).last().json.toObject().value("id").toString(), "3");

    c->backForePage();
    drainEvents();
    EXPECT_EQ(top(), list) << "straight back to the room list, past both dials";
    // Only the list is left on the container, so neither dial stays beneath or above it.
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_EQ(server->countOf(rest(kSearch)), 1) << "the list does not search again";
}

TEST_F(MeetingScreensTest, DoneHandsTheTimeIdsAndTheStartAndEndToTheForm)
{
    // A failed day too: the dial stays usable with every half hour free.
    const struct
    {
        const char *name;
        Reply day;
        bool alert;
    } cases[] = {{"day loaded", Reply::json(QJsonArray{}), false},
                 {"day failed", Reply::json(QJsonObject{{"msg", "忙"}}, 500), true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round counts its day requests from zero again; without this dialOnTop(1) would not
        // hold in the second round.
        server->clearRequests();
        server->on("POST", rest(kDay), c.day);
        MeetingRoomViewController *list = roomList();
        tap(list->table(), 0);
        MeetingDialViewController *dial = dialOnTop(1);
        ASSERT_TRUE(dial);
        // The two outcomes end in different signs: a failed day is known by its alert, a loaded
        // one by the model's flag.
        if (c.alert)
            WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
        else
            WAIT_FOR(dial->model()->loaded());
        drainEvents();
        EXPECT_EQ(AlertView::visibleAlerts().size(), c.alert ? 1 : 0);
        // Closed without animation, so that no alert is left standing over the dial or into the
        // next round.
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // Nothing is chosen yet, so Done cannot be pressed.
        EXPECT_FALSE(dial->rightBtnItem()->isEnabled());

        // From 9:00 to 10:00: the marker two half hours on, the half hours
        // 900 and 930 booked.
        MeetingDialWheelModel *wheel = dial->dial()->model();
        // Segment 2 is 9:00, counted in half hours from 8:00. Ten turns of a fifth of π/12 make
        // two half hours, so the end lands on segment 4, 10:00.
        chooseHourOnWheel(wheel, 2);
        drainEvents();
        ASSERT_EQ(wheel->status(), 3);
        EXPECT_TRUE(dial->rightBtnItem()->isEnabled());
        dial->righBarClick();
        drainEvents();
        EXPECT_TRUE(qobject_cast<MeetingBookingFormViewController *>(top()));
        EXPECT_EQ(book->roomVo->strName, "A厅");
        // The ids name half hours by their start and leave out the end: 930 covers up to 10:00, so
        // 1000 is not among them although the end text reads 10:00.
        EXPECT_EQ(book->aryTimeSegment, (QList<qint64>{900, 930}));
        EXPECT_EQ(book->strStartTime, "上午9:00");
        EXPECT_EQ(book->strEndTime, "上午10:00");
    }
}

TEST_F(MeetingScreensTest, ABookingRowReadsItsRecord)
{
    MeetingBookVo record;
    record.strBookDate = "2030-05-14";
    record.nMinTimeId = 1300;
    record.strTimeRange = "13:00-14:00";
    record.strTitle = "周会";
    record.strRoomName = "百合厅";
    record.strRoomDesc = "投影仪";
    record.strPlaceName = "总部";
    record.strPlaceDesc = "文三路 90 号";
    BookingRecordCell cell;
    cell.resize(320, 150);
    // The record is copied for the cell, so the later change of its date shows only after
    // setEntity is called again.
    cell.setEntity(std::make_shared<MeetingBookVo>(record), true);
    // An ideographic space parts the date from the time. 下午 stands in none of the fields set
    // above; the cell works it out.
    EXPECT_EQ(labelText(&cell, "lblTime"), "2030-05-14\u3000下午 13:00-14:00");
    EXPECT_EQ(labelText(&cell, "lblTopic"), "周会");
    EXPECT_EQ(labelText(&cell, "lblRoomName"), "百合厅");
    EXPECT_EQ(labelText(&cell, "lblRoomDesc"), "投影仪");
    EXPECT_EQ(labelText(&cell, "lblPlaceName"), "总部");
    EXPECT_EQ(labelText(&cell, "lblPlaceDesc"), "文三路 90 号");
    // Today's booking in the accent, any other day in its own brown grey.
    auto *time = cell.findChild<QLabel *>("lblTime");
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->palette().color(QPalette::WindowText), QColor(166, 143, 136));
    // The same label is read after the second setEntity, so the cell has to recolour it and not
    // only set a colour once.
    record.strBookDate = QDate::currentDate().toString("yyyy-MM-dd");
    cell.setEntity(std::make_shared<MeetingBookVo>(record), true);
    EXPECT_EQ(time->palette().color(QPalette::WindowText), QColor(239, 111, 88));
}
