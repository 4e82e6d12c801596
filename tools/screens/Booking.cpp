// The meeting-room booking road: the search with its choosers, the place
// list, the rooms, the dial in each status, the form, the confirmation and
// the user's bookings, on an in-process sample server.
#include "ScreenCatalog.h"

#include "SampleNavigation.h"
#include "SampleSession.h"

#include "core/model/UserVo.h"
#include "meeting/MeetingPlaceDao.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetingBookDetailViewController.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/dial/MeetingDialModel.h"
#include "meeting/dial/MeetingDialView.h"
#include "meeting/dial/MeetingDialViewController.h"
#include "meeting/dial/MeetingDialWheelModel.h"
#include "meeting/records/BookingRecordModel.h"
#include "meeting/records/BookingRecordViewController.h"
#include "meeting/rooms/MeetingRoomModel.h"
#include "meeting/rooms/MeetingRoomViewController.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "meeting/search/MeetingChoosers.h"
#include "meeting/search/MeetingPlaceViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"

#include <QLineEdit>
#include <QtMath>

using namespace kerav;
using namespace kerav::screens;

namespace {

// Runs before the booking screens are built: the sample server goes in first, then the sign-in,
// then the chosen place. The place is handed to MeetingPlaceDao in both cases, as a null pointer
// when withPlace is false, so the state without a place is set and not just left as it was.
void bookingStart(bool withPlace = true)
{
    useSampleServer();
    const auto user = signInSampleUser();
    user->strRealName = QStringLiteral("林小禾");
    user->strPhoneNumber = QStringLiteral("13800138000");
    std::shared_ptr<MeetingPlaceVo> place;
    if (withPlace) {
        place = std::make_shared<MeetingPlaceVo>();
        place->strID = QStringLiteral("1");
        place->strName = QStringLiteral("青禾科技总部");
        place->strDesc = QStringLiteral("杭州市西湖区文三路 90 号 A 座");
    }
    MeetingPlaceDao::setMeetingPlaceVo(place);
}

// The id is read as Latin-1 and the other two texts as UTF-8, since the names and descriptions
// hold Chinese characters that fromLatin1 would garble.
std::shared_ptr<MeetingRoomVo> room(const char *id, const char *name, const char *desc, bool enabled = true)
{
    auto r = std::make_shared<MeetingRoomVo>();
    r->strID = QString::fromLatin1(id);
    r->strName = QString::fromUtf8(name);
    r->strDesc = QString::fromUtf8(desc);
    r->bEnable = enabled;
    return r;
}

// The first entry matters: sampleBook books rooms.first(). The fourth is the one room built with
// bEnable false.
MeetingRooms sampleRooms()
{
    return {room("101", "百合厅", "3 楼东侧，投影仪、电话，可坐 12 人"),
            room("102", "兰花厅", "5 楼，电视、麦克风、视频会议系统，可坐 30 人"),
            room("103", "洽谈室 A", "1 楼大堂旁，可坐 4 人"),
            room("104", "多功能厅", "装修中，暂停使用", false)};
}

// Tomorrow in the first place, the first room, three half hours from 9:00.
std::shared_ptr<MeetingBookVo> sampleBook(const MeetingRooms &rooms)
{
    // Fills in the place, the day and the room; filledBook adds the time segments and the texts.
    // The list must not be empty, because first() is taken from it.
    auto book = std::make_shared<MeetingBookVo>();
    book->strPlaceID = QStringLiteral("1");
    book->strPlaceName = QStringLiteral("青禾科技总部");
    book->strPlaceDesc = QStringLiteral("杭州市西湖区文三路 90 号 A 座");
    // dateBook keeps the present time of day, moved on by one day, while strBookDate holds the day
    // alone. Because the date is relative to now, the rendered date changes from one day to the
    // next.
    book->dateBook = QDateTime::currentDateTime().addDays(1);
    book->strBookDate = book->dateBook.toString(QStringLiteral("yyyy-MM-dd"));
    book->roomVo = rooms.first();
    return book;
}

// Shared by four registrations: the plain search screen and the place, calendar and device
// choosers, which are then opened from it by button actions.
ViewController *search()
{
    bookingStart();
    return new CommonNavigationController(new MeetingBookingViewController);
}

// Hands the dial both the book and the room list it was made from, so the booked room is one of
// the rooms listed. The callers wrap the result in a navigation controller.
MeetingDialViewController *dialScreen()
{
    bookingStart();
    const MeetingRooms rooms = sampleRooms();
    auto *dial = new MeetingDialViewController;
    dial->setBook(sampleBook(rooms), rooms);
    return dial;
}

// Gives the dial up to three seconds to load its day. A timeout is not reported, and with no dial
// on top this returns at once.
void waitForDay(ViewController *root)
{
    if (auto *screen = topOf<MeetingDialViewController>(root))
        waitFor([screen] { return screen->model()->loaded(); }, 3000);
}

// Turns the loaded dial to a start, and on by `later` half hours.
void turnDial(ViewController *root, int start, int later, int presses)
{
    // The day must be loaded before the wheel is touched, as the turn is made on top of the loaded
    // state.
    waitForDay(root);
    auto *screen = topOf<MeetingDialViewController>(root);
    if (!screen)
        return;
    MeetingDialWheelModel *model = screen->dial()->model();
    model->setSegmentIndex(start);
    // With no press the dial just rests at its start and `later` has no effect. The first press
    // comes before the turn, the second after it.
    if (presses > 0) {
        model->press();
        // One half hour is π/12, or 15 degrees, taken in five steps of 3 degrees as a finger would
        // drag it. For later = 3 that makes 15 steps and 45 degrees in all, and snap() then ends
        // the turn.
        for (int i = 0; i < later * 5; ++i)
            model->rotate(-M_PI / 12 / 5);
        model->snap();
    }
    if (presses > 1)
        model->press();
    // The dial's timer is closed before waiting for idle, so that it does not go on working while
    // the picture is taken.
    screen->dial()->closeTimer();
    waitIdle();
}

std::shared_ptr<MeetingBookVo> filledBook()
{
    bookingStart();
    auto book = sampleBook(sampleRooms());
    // Each number is the start of a half hour, written as hours and minutes: 1500, 1530 and 1600
    // cover 15:00 to 16:30. The start and end texts below are written by hand and must be changed
    // together with this list.
    book->aryTimeSegment = {1500, 1530, 1600};
    book->strStartTime = QStringLiteral("下午3:00");
    book->strEndTime = QStringLiteral("下午4:30");
    book->strTitle = QStringLiteral("产品评审会");
    book->strUserName = QStringLiteral("林小禾");
    book->strContact = QStringLiteral("13800138000");
    book->strRemark = QStringLiteral("请提前调试投影仪，准备 12 份打印稿");
    return book;
}

} // namespace

KERAV_SCREEN("meeting_search", search);
KERAV_SCREEN("meeting_search_noplace", [] {
    bookingStart(false);
    return new CommonNavigationController(new MeetingBookingViewController);
});
// Button 101 opens the place list. The wait looks for a first row, since the list is on top before
// its places have arrived.
KERAV_SCREEN("meeting_places", search, [](ViewController *r) {
    if (auto *screen = topOf<MeetingBookingViewController>(r)) {
        screen->buttonAction(101);
        waitIdle();
        if (auto *list = topOf<MeetingPlaceViewController>(r))
            waitFor([list] { return list->table() && list->table()->numberOfRows(0) > 0; }, 3000);
    }
});
KERAV_SCREEN("meeting_calendar", search, [](ViewController *r) {
    if (auto *screen = topOf<MeetingBookingViewController>(r)) {
        screen->buttonAction(103);
        waitIdle();
    }
});
// The same numbers mean different buttons on different views: 105 goes to the search screen, while
// 101 and 104 go to its device view.
KERAV_SCREEN("meeting_devices", search, [](ViewController *r) {
    if (auto *screen = topOf<MeetingBookingViewController>(r)) {
        screen->buttonAction(105);
        screen->deviceView()->buttonAction(101);
        screen->deviceView()->buttonAction(104);
        waitIdle();
    }
});
KERAV_SCREEN(
    "meeting_rooms",
    [] {
        bookingStart();
        auto *rooms = new MeetingRoomViewController;
        rooms->setBook(sampleBook(sampleRooms()));
        return new CommonNavigationController(rooms);
    },
    [](ViewController *r) {
        if (auto *screen = topOf<MeetingRoomViewController>(r))
            waitFor([screen] { return !screen->model()->rooms().isEmpty(); }, 3000);
    });
KERAV_SCREEN(
    "meeting_dial_start", [] { return new CommonNavigationController(dialScreen()); },
    [](ViewController *r) { turnDial(r, 6, 0, 0); });
// Differs from meeting_dial_start just in the start index, 3 instead of 6. Nothing here marks the
// time as booked.
KERAV_SCREEN(
    "meeting_dial_booked", [] { return new CommonNavigationController(dialScreen()); },
    [](ViewController *r) { turnDial(r, 3, 0, 0); });
// One press and a turn of three half hours, with no second press; meeting_dial_done makes the same
// turn and presses again.
KERAV_SCREEN(
    "meeting_dial_end", [] { return new CommonNavigationController(dialScreen()); },
    [](ViewController *r) { turnDial(r, 12, 3, 1); });
KERAV_SCREEN(
    "meeting_dial_done", [] { return new CommonNavigationController(dialScreen()); },
    [](ViewController *r) { turnDial(r, 12, 3, 2); });
KERAV_SCREEN(
    "meeting_form",
    [] {
        // The title is cleared in the book and typed into the topic field once the form is up, so
        // the topic reaches the screen through the field itself.
        auto book = filledBook();
        book->strTitle.clear();
        auto *form = new MeetingBookingFormViewController;
        form->setBook(book);
        return new CommonNavigationController(form);
    },
    [](ViewController *r) {
        if (auto *form = topOf<MeetingBookingFormViewController>(r))
            form->topicField()->setText(QStringLiteral("产品评审会"));
    });
KERAV_SCREEN("meeting_detail", [] {
    auto *detail = new MeetingBookDetailViewController;
    detail->setBook(filledBook());
    return new CommonNavigationController(detail);
});
KERAV_SCREEN(
    "meeting_records",
    [] {
        bookingStart();
        return new CommonNavigationController(new BookingRecordViewController);
    },
    [](ViewController *r) {
        // Waits for the load to have happened and not for a row, unlike meeting_rooms, which waits
        // for a room to appear.
        if (auto *screen = topOf<BookingRecordViewController>(r))
            waitFor([screen] { return screen->model()->loadedOnce(); }, 3000);
    });
