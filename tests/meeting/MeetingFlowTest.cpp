// The booking road's models against the fake server: the search request,
// the places, the rooms, one room's day, the reservation and the user's
// bookings.
#include "support/NetTest.h"
#include "support/ScreenTest.h"

#include "meeting/MeetingPlaceDao.h"
#include "meeting/MeetingRecords.h"
#include "meeting/booking/MeetBookPopups.h"
#include "meeting/booking/MeetingBookDetailModel.h"
#include "meeting/booking/MeetingBookDetailViewController.h"
#include "meeting/booking/MeetingBookingForm.h"
#include "meeting/booking/MeetingBookingFormViewController.h"
#include "meeting/dial/MeetingDialModel.h"
#include "meeting/records/BookingRecordModel.h"
#include "meeting/rooms/MeetingRoomModel.h"
#include "meeting/rooms/MeetingSpareCells.h"
#include "meeting/search/MeetingBookingModel.h"
#include "meeting/search/MeetingBookingViewController.h"
#include "meeting/search/MeetingChoosers.h"
#include "meeting/search/MeetingPlaceModel.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PhoneWindow.h"
#include "platform/ui/ProgressHUD.h"
#include "ui/alerts/ScreenCall.h"

#include <QCalendarWidget>
#include <QJsonArray>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Runs the booking models and screens against a fake server, from the search to the list of
// bookings. One MeetingBookVo carries the request along: the dial's day puts in the time ids, the
// form the topic, name and phone, and the confirmation sends it. A test scripts the replies, acts,
// waits for a signal or a screen, then checks both the state and the requests the server received.
// The remembered place, the handler for writes whose screen has left and the transition duration
// are static, so tests that change them also put them back.
std::shared_ptr<MeetingRoomVo> room(const char *id, bool enabled = true)
{
    auto r = std::make_shared<MeetingRoomVo>();
    r->strID = QString::fromLatin1(id);
    r->strName = QStringLiteral("厅") + r->strID;
    r->bEnable = enabled;
    return r;
}

} // namespace

// Logs a user in before each test and clears the remembered place before and after it, because
// that place is held statically and would pass from one test to the next.
class MeetingFlowTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("13800138000", "secret");
        MeetingPlaceDao::setMeetingPlaceVo(nullptr);
    }
    void TearDown() override
    {
        MeetingPlaceDao::setMeetingPlaceVo(nullptr);
        NetTest::TearDown();
    }

    // A filled request for 09:00 to 10:00: ids 900 and 930 name the two half hours by their
    // beginnings. The room is shared with the caller, not copied, so a change made through
    // book->roomVo reaches the caller's object too. The empty remark matters to the test that
    // checks what is sent.
    std::shared_ptr<MeetingBookVo> bookFor(const std::shared_ptr<MeetingRoomVo> &r)
    {
        auto book = std::make_shared<MeetingBookVo>();
        book->dateBook = QDateTime(QDate(2026, 5, 14), QTime(9, 0));
        book->strBookDate = "2026-05-14";
        book->roomVo = r;
        book->aryTimeSegment = {900, 930};
        book->strTitle = "周会";
        book->strUserName = "张三";
        book->strContact = "13800138000";
        book->strRemark = "";
        return book;
    }
};

TEST_F(MeetingFlowTest, SearchNeedsAPlaceAndSendsOnlyWhatWasChosen)
{
    MeetingBookingModel search;
    search.load();
    EXPECT_FALSE(search.canSearch());
    // Without a place there is no request at all, so a caller must be ready for null.
    EXPECT_EQ(search.makeRequest(), nullptr);

    auto place = std::make_shared<MeetingPlaceVo>();
    place->strID = "3";
    place->strName = "总部";
    search.choosePlace(place);
    EXPECT_TRUE(search.canSearch());
    // A second model proves that the place was stored outside the first one.
    MeetingBookingModel reopened;
    reopened.load();
    ASSERT_NE(reopened.place(), nullptr) << "the place is remembered";
    EXPECT_EQ(reopened.place()->strID, "3");

    search.chooseDate(QDateTime(QDate(2026, 6, 1), QTime(10, 0)));
    EXPECT_EQ(search.dateText(), "6月1日 周一");
    search.choosePersonRow(4);
    EXPECT_EQ(search.personNum(), "20");
    // Row 0 means no limit: the text says so, and the number becomes null rather than empty or
    // zero.
    search.choosePersonRow(0);
    EXPECT_EQ(search.personText(), "不限");
    EXPECT_TRUE(search.personNum().isNull()) << "no limit sends no head count";
    const auto book = search.makeRequest();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->strBookDate, "2026-06-01");
    // Devices not yet chosen are null, which differs from a choice of none: that one reads as no
    // limit too, but is sent as five zeros.
    EXPECT_TRUE(book->strDevice.isNull());
    search.chooseDevices("0,0,0,0,0", "");
    EXPECT_EQ(search.deviceText(), "不限");
    EXPECT_EQ(search.makeRequest()->strDevice, "0,0,0,0,0");
    // Later screens write into the request, so two searches must not share one object.
    EXPECT_NE(search.makeRequest(), search.makeRequest()) << "each search makes a new request";
}

TEST_F(MeetingFlowTest, PlacesLoadOnceAndCheckTheRememberedOne)
{
    // Stored as the text "2" while the server sends the number 2; the two must still match for the
    // check mark.
    auto remembered = std::make_shared<MeetingPlaceVo>();
    remembered->strID = "2";
    MeetingPlaceDao::setMeetingPlaceVo(remembered);
    server->on("GET", rest("mobile/meetingRoom/place/list"),
               Reply::json(QJsonArray{QJsonObject{{"id", 1}, {"place", "甲"}},
                                      QJsonObject{{"id", 2}, {"place", "乙"}}}));
    MeetingPlaceModel places;
    // The spy is connected before the refresh, so that no signal is missed.
    QSignalSpy rows(&places, &MeetingPlaceModel::rowsChanged);
    places.refresh();
    WAIT_FOR(rows.size() > 0);
    ASSERT_EQ(places.places().size(), 2);
    EXPECT_FALSE(places.places()[0]->bCheck);
    EXPECT_TRUE(places.places()[1]->bCheck);
    places.refresh();
    // Gives a second request the chance to go out, so that the count below would show it.
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/meetingRoom/place/list")), 1) << "loaded once";
    // Choosing returns the place and moves the check mark, so that one place is marked at a time.
    EXPECT_EQ(places.choose(0)->strName, "甲");
    EXPECT_TRUE(places.places()[0]->bCheck);
    EXPECT_FALSE(places.places()[1]->bCheck);
}

TEST_F(MeetingFlowTest, DayLoadFillsTheSlotsAndGatesDone)
{
    const auto current = room("12");
    MeetingDialModel day;
    day.setBook(bookFor(current));
    day.setRooms({room("11"), current, room("13")});
    // Three rooms go in, but the one being booked is left out of the others.
    EXPECT_EQ(day.otherRooms().size(), 2);
    EXPECT_EQ(day.dateText(), "05月14日 周四");

    // Done before the day has loaded keeps "完成" off.
    day.dialStateChanged(3, {900, 930});
    EXPECT_FALSE(day.doneEnabled());

    // The replies are used in order. Status 201 with a message is a refusal and ends in a tip; the
    // second reply is the day itself, with two slots on the same time id 1000.
    server->on(
        "POST", rest("mobile/meetingRoom/booklist"),
        QList<Reply>{Reply::json(QJsonObject{{"msg", "忙"}}, 201),
                     Reply::json(QJsonArray{QJsonObject{
                         {"id", 12},
                         {"disabled", 0},
                         {"bookInfo",
                          QJsonArray{QJsonObject{{"bookId", 1}, {"timeId", 1000}, {"userName", "甲"}},
                                     QJsonObject{{"bookId", 2}, {"timeId", 1000}, {"userName", "乙"}}}}}})});
    QSignalSpy tips(&day, &MeetingDialModel::tipRequested);
    QSignalSpy loaded(&day, &MeetingDialModel::dayLoaded);
    day.load();
    WAIT_FOR(tips.size() > 0);
    EXPECT_EQ(tips.at(0).at(0).toString(), "忙");
    EXPECT_FALSE(day.loaded());
    EXPECT_TRUE(day.daySlots().isEmpty());
    // The dial's state 3, reported before the load, is remembered: the end of the load turns the
    // button on without a new report from the dial.
    EXPECT_TRUE(day.doneEnabled()) << "after a failed day the dial, every half hour free, still books";
    // Room id and date go out as text, the id as "12", although the reply has it as a number.
    EXPECT_EQ(server->requests().last().json,
              QJsonValue(QJsonObject{{"id", "12"}, {"bookDate", "2026-05-14"}}));

    day.load();
    WAIT_FOR(loaded.size() > 0);
    EXPECT_TRUE(day.doneEnabled());
    // Slots are keyed by time id, so two entries for 1000 make one slot.
    ASSERT_EQ(day.daySlots().size(), 1);
    EXPECT_EQ(day.daySlots().value("1000")->strUserName, "乙") << "a later slot of the same half hour wins";
    EXPECT_EQ(day.book()->aryTimeSegment, (QList<qint64>{900, 930}));
    day.finish("上午9:00", "上午10:00");
    EXPECT_EQ(day.book()->strEndTime, "上午10:00");
    // Back in state 1 the button goes off, while the ids of the last finished choice stay in the
    // request.
    day.dialStateChanged(1, {});
    EXPECT_FALSE(day.doneEnabled());
    EXPECT_EQ(day.book()->aryTimeSegment, (QList<qint64>{900, 930})) << "kept until the next done";
}

TEST_F(MeetingFlowTest, NoRequestSearchesNothing)
{
    MeetingRoomModel rooms;
    // With no request set, search() must return without touching the server.
    rooms.search();
    drainEvents();
    EXPECT_TRUE(server->requests().isEmpty());
    EXPECT_TRUE(rooms.rooms().isEmpty());
}

TEST_F(MeetingFlowTest, FormNeedsTopicNameAndPhone)
{
    EXPECT_FALSE(MeetingBookingForm::canFinish("", "张三", "138"));
    // canFinish() checks for empty text, not for blanks. The topic is examined again by
    // topicRefusal() when the user taps, which gives the message to show.
    EXPECT_TRUE(MeetingBookingForm::canFinish(" ", "张三", "138")) << "blanks count, the tap says why";
    EXPECT_FALSE(MeetingBookingForm::canFinish("周会", "", "138"));
    EXPECT_FALSE(MeetingBookingForm::canFinish("周会", "张三", ""));
    // A topic of blanks only is none, whatever the blanks.
    for (const QString &blank :
         {QStringLiteral(""), QStringLiteral("   "), QStringLiteral("\t\n"), QStringLiteral("\u3000\u00a0"),
          QStringLiteral("\u200b\ufeff "), QStringLiteral("\u3164"), QStringLiteral("\u2800\u2800"),
          QStringLiteral("\u115f\u1160 \uffa0")})
        EXPECT_EQ(MeetingBookingForm::topicRefusal(blank), "主题不能为空") << blank.toStdString();
    // One visible character is enough. A filler such as U+3164 before a real letter does not spoil
    // the topic, and U+2801 has a dot where U+2800 is the empty Braille pattern.
    for (const QString &topic : {QStringLiteral("周会"), QStringLiteral(" 周会 "), QStringLiteral("\u3000a"),
                                 QStringLiteral("\u3164\u1100"), QStringLiteral("\u2801")})
        EXPECT_EQ(MeetingBookingForm::topicRefusal(topic), "") << topic.toStdString();
}

TEST_F(MeetingFlowTest, AFormWithATopicOfBlanksSaysSoAndGoesNowhere)
{
    PhoneWindow window;
    auto *search = new MeetingBookingViewController;
    auto *navigation = new NavigationController(search);
    window.setRootViewController(navigation);
    window.show();
    auto *form = new MeetingBookingFormViewController;
    form->setBook(bookFor(room("12")));
    navigation->pushViewController(form, false);
    drainEvents();
    form->topicField()->setText(QStringLiteral(" \u3000 "));
    form->nameField()->setText("张三");
    form->phoneField()->setText("138");
    // Blanks leave the button enabled, so it is the tap that must refuse and name the reason.
    ASSERT_TRUE(form->rightBtnItem()->isEnabled());
    form->righBarClick();
    WAIT_FOR(!AlertView::visibleAlerts().isEmpty());
    EXPECT_EQ(AlertView::visibleAlerts().first()->message(), "主题不能为空");
    EXPECT_EQ(navigation->topViewController(), form);
    // Open alerts are listed for the whole program, so one left here would be counted by a later
    // test.
    for (AlertView *alert : AlertView::visibleAlerts())
        alert->dismissWithClickedButtonIndex(0, false);
}

// Every row of the confirmation, key, value and note, from a filled request:
// each field lands in its own row.
TEST_F(MeetingFlowTest, TheConfirmationShowsEachFieldInItsRow)
{
    const auto book = bookFor(room("12"));
    book->strStartTime = "上午9:00";
    book->strEndTime = "上午10:00";
    book->strPlaceName = "总部大楼";
    book->strPlaceDesc = "东门进";
    // Written through the shared room object; it must come out as the note of the room's row.
    book->roomVo->strDesc = "可坐十人";
    book->strRemark = "带投影";
    MeetingBookDetailModel detail;
    detail.setBook(book);
    // The columns are key, value and note. Each filled field has a text of its own, so two swapped
    // fields cannot pass unnoticed.
    const QList<QStringList> expected{
        {"会议时间", "05月14日 周四    上午9:00-上午10:00", ""},
        {"会议地点", "总部大楼", "东门进"},
        {"会议室", "厅12", "可坐十人"},
        {"预约人", "张三", ""},
        {"预约人联系电话", "13800138000", ""},
        {"会议主题", "周会", ""},
        {"备注", "带投影", ""},
    };
    // The rows are turned into plain string lists, so that one comparison covers order, number and
    // content.
    QList<QStringList> shown;
    for (const KeyValueVo &row : detail.rows())
        shown.append({row.strKey, row.strValue, row.strRemark});
    EXPECT_EQ(shown, expected);
}

TEST_F(MeetingFlowTest, ADoubleTapBooksOnceAndAFailureKeepsTheRequest)
{
    const auto book = bookFor(room("12"));
    book->strStartTime = "上午9:00";
    book->strEndTime = "上午10:00";
    MeetingBookDetailModel detail;
    detail.setBook(book);
    // The remark in this request is empty, yet its row is still there as the seventh.
    ASSERT_EQ(detail.rows().size(), 7);
    EXPECT_EQ(detail.rows()[0].strValue, "05月14日 周四    上午9:00-上午10:00");
    EXPECT_EQ(detail.rows()[6].strKey, "备注");

    // The delay of 100 ms keeps the first request on its way while reserve() is called again. The
    // first reply is a refusal, the second a success.
    server->on("POST", rest("mobile/meetingRoom/book"),
               QList<Reply>{Reply::json(QJsonObject{{"msg", "所选时间段已被预订"}}, 201).delay(100),
                            Reply::json(QJsonObject{})});
    QSignalSpy tips(&detail, &MeetingBookDetailModel::tipRequested);
    QSignalSpy reserved(&detail, &MeetingBookDetailModel::reserved);
    detail.reserve();
    detail.reserve();
    EXPECT_TRUE(detail.isSending());
    WAIT_FOR(tips.size() > 0);
    EXPECT_EQ(tips.at(0).at(0).toString(), "所选时间段已被预订");
    EXPECT_EQ(server->countOf(rest("mobile/meetingRoom/book")), 1) << "one request for two taps";
    // The ids go out as a list of numbers, not as text.
    EXPECT_EQ(server->requests().last().json.toObject().value("timeIdList"),
              QJsonValue(QJsonArray{900, 930}));
    // An empty remark is left out of the body altogether.
    EXPECT_FALSE(server->requests().last().json.toObject().contains("remark"));

    // The refusal has ended the sending state and the request is still whole, so the same model
    // can try again.
    detail.reserve();
    WAIT_FOR(reserved.size() > 0);
    EXPECT_EQ(server->countOf(rest("mobile/meetingRoom/book")), 2);
}

TEST_F(MeetingFlowTest, CancelSendsOneRequestKeepsTheRowsUntilTheReplyAndReloads)
{
    const QString list = rest("mobile/meetingRoom/mybooklist");
    const QString cancel = rest("mobile/meetingRoom/cancel/booklist");
    // The first reply fills the list; the second, empty, answers the reload that follows the
    // cancel.
    server->on("GET", list,
               QList<Reply>{Reply::json(QJsonArray{QJsonObject{{"bookId", "7,8"}, {"title", "周会"}}}),
                            Reply::json(QJsonArray{})});
    // The delay holds the cancel open, so that the second call below falls into the wait.
    server->on("POST", cancel, Reply::json(QJsonObject{}).delay(100));
    BookingRecordModel records;
    QSignalSpy tips(&records, &BookingRecordModel::tipRequested);
    records.load();
    WAIT_FOR(records.loadedOnce());
    ASSERT_EQ(records.records().size(), 1);

    const auto record = records.records().first();
    records.cancel(record);
    records.cancel(record);
    EXPECT_EQ(records.records().size(), 1) << "the row stays until the reply";
    WAIT_FOR(tips.size() > 0);
    EXPECT_EQ(server->countOf(cancel), 1);
    // One row may stand for several bookings: its ids "7,8" are sent back just as they came, in
    // one request.
    EXPECT_EQ(server->requestsTo(cancel).first().json, QJsonValue(QJsonObject{{"booklist", "7,8"}}));
    EXPECT_EQ(tips.at(0).at(0).toString(), "取消成功!");
    EXPECT_TRUE(records.records().isEmpty());
    // One load at the beginning and one after the cancel. The row disappears through the reload's
    // empty list.
    EXPECT_EQ(server->countOf(list), 2);
}

TEST_F(MeetingFlowTest, BookingTimeLineNamesTheDayAndThePeriod)
{
    // Today is passed in, so the word for today does not depend on the day the test runs.
    const QDate today(2026, 5, 12);
    // The period comes from the first time id, not from the range text, which is the same in each
    // case. 830 and 0 are morning, 1200 and 1230 noon, 1300 afternoon.
    const struct
    {
        const char *date;
        qint64 first;
        const char *text;
    } cases[] = {
        {"2026-05-12", 830, "2026-05-12 今天\u3000上午 08:30-09:30"},
        {"2026-05-13", 1200, "2026-05-13\u3000中午 08:30-09:30"},
        {"2026-05-13", 1230, "2026-05-13\u3000中午 08:30-09:30"},
        {"2026-05-13", 1300, "2026-05-13\u3000下午 08:30-09:30"},
        {"2026-05-13", 0, "2026-05-13\u3000上午 08:30-09:30"},
    };
    for (const auto &c : cases) {
        MeetingBookVo record;
        record.strBookDate = QString::fromLatin1(c.date);
        record.nMinTimeId = c.first;
        record.strTimeRange = "08:30-09:30";
        EXPECT_EQ(BookingRecordModel::timeText(record, today), QString::fromUtf8(c.text)) << c.first;
    }
}

TEST(MeetBookPopupsTest, TheSpareViewsSayWhoHoldsASlotAndWhatIsMissing)
{
    MeetingBookVo slot;
    slot.strUserName = "李四";
    // State 0 cannot be booked, 1 is held by the named person, and 2 is the user's own booking.
    slot.nState = 0;
    EXPECT_EQ(MeetBookPopupInfo::nameText(slot), "不可预订");
    slot.nState = 1;
    EXPECT_EQ(MeetBookPopupInfo::nameText(slot), "李四 已预订");
    {
        auto book = std::make_shared<MeetingBookVo>(slot);
        MeetBookPopupInfo other(QRect(0, 0, 320, 568), book, {});
        EXPECT_EQ(other.cancelButton(), nullptr);
        // The popup above was built while the state was 1. The change comes before the second one
        // is built, which then gets its cancel button.
        book->nState = 2;
        MeetBookPopupInfo own(QRect(0, 0, 320, 568), book, {});
        EXPECT_NE(own.cancelButton(), nullptr) << "the user's own booking can be cancelled";
        EXPECT_GE(own.card()->height(), 85 + 15 + 15) << "topic and remark at least 15 high";
    }
    EXPECT_EQ(MeetBookRemarkView::missing("", "", "138"), "主题不能为空") << "the first missing only";
    // Here blanks count as missing, unlike in the form's canFinish(). The fields are examined in
    // the order topic, name, phone.
    EXPECT_EQ(MeetBookRemarkView::missing("  ", "张三", "138"), "主题不能为空");
    EXPECT_EQ(MeetBookRemarkView::missing("周会", "", ""), "姓名不能为空");
    EXPECT_EQ(MeetBookRemarkView::missing("周会", "张三", ""), "电话不能为空");
    EXPECT_EQ(MeetBookRemarkView::missing("周会", "张三", "138"), "");
}

TEST(MeetingSpareCellsTest, RoomRowsAndSlotRowsPlaceTheirParts)
{
    MeetingRoomVo room;
    EXPECT_EQ(MeetingRoomListCell::calculateCellHeight(room, 320), 55);
    MeetingRoomListCell roomCell;
    roomCell.resize(320, 55);
    roomCell.initWithDataVo(room);
    // The separator takes the last row of a cell 55 high, which is y 54.
    EXPECT_EQ(roomCell.line()->y(), 54);

    MeetingRoomDetailCell slotCell;
    slotCell.resize(320, 50);
    MeetingBookVo slot;
    // 830 is a half past and goes to the left of 160, the middle of the cell; 900 is a full hour
    // and goes to the right.
    slot.nTimeID = 830;
    slotCell.initWithDataVo(slot);
    EXPECT_LT(slotCell.circle()->x(), 160) << "a half past sits left of the line";
    slot.nTimeID = 900;
    // The same cell is filled a second time, so the circle must move and not keep its earlier
    // place.
    slotCell.initWithDataVo(slot);
    EXPECT_GT(slotCell.circle()->x(), 160);
    EXPECT_EQ(MeetingRoomDetailCell::circleImage(2), "my_reserve");
    EXPECT_EQ(MeetingRoomDetailCell::circleImage(4), "able_reserve");
    // A state without an image gives an empty name.
    EXPECT_EQ(MeetingRoomDetailCell::circleImage(7), "");
}

// The request is held at the server while Escape takes the confirmation away, then answered. The
// outcome must still reach the user: a refusal as an alert, a success as a bubble on the window.
// In two cases the answer comes after the screen is destroyed, in the third while it is still
// sliding out.
TEST_F(MeetingFlowTest, ABookingLeftWhileReservingRunsToItsEndAndTellsItsOutcome)
{
    installLeftWriteTeller();
    struct Case
    {
        const char *name;
        Reply reply;
        QStringList alerts;
        QString bubble;
        // A slow way back: the answer comes while the screen is still leaving.
        int leavingMs = 0;
    };
    const Case cases[] = {
        {"refused",
         Reply::json(QJsonObject{{"msg", "所选时间段已被预订"}}, 201),
         {"预订失败：所选时间段已被预订"},
         {}},
        {"booked", Reply::json(QJsonObject{}), {}, "会议预订成功"},
        {"booked while leaving", Reply::json(QJsonObject{}), {}, "会议预订成功", 1500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ViewController::setTransitionDurationMs(0);
        // The shared case is copied, since it is const, and the copy is held until the test lets
        // it go.
        server->on("POST", rest("mobile/meetingRoom/book"), Reply(c.reply).untilReleased());
        // The server counts over all cases, so each one measures from its own beginning.
        const int sent = server->countOf(rest("mobile/meetingRoom/book"));
        PhoneWindow window;
        auto *search = new ViewController;
        auto *navigation = new NavigationController(search);
        window.setRootViewController(navigation);
        window.show();
        // Becomes null when the screen is destroyed, which is how the test sees that it is gone.
        QPointer<MeetingBookDetailViewController> detail = new MeetingBookDetailViewController;
        detail->setBook(bookFor(room("12")));
        navigation->pushViewController(detail, false);
        drainEvents();

        detail->righBarClick();
        ASSERT_TRUE(detail->model()->isSending());
        // The request must have reached the server before the user leaves; otherwise there would
        // be nothing on its way to finish.
        WAIT_FOR(server->countOf(rest("mobile/meetingRoom/book")) == sent + 1);
        // The user leaves "预定中..." before the answer.
        ViewController::setTransitionDurationMs(c.leavingMs);
        QTest::keyClick(&window, Qt::Key_Escape);
        // With a slow way back the answer is let go at once, while the 1500 ms transition still
        // runs. In the other cases it waits until the screen is gone.
        if (c.leavingMs)
            ASSERT_TRUE(server->releaseWhenWaiting());
        WAIT_FOR(navigation->viewControllers().size() == 1);
        if (!c.leavingMs) {
            drainEvents();
            ASSERT_TRUE(detail.isNull()) << "the screen is gone";
            ASSERT_TRUE(server->releaseWhenWaiting());
        }

        // Which of the two appears depends on the case, so the wait accepts either and the checks
        // below tell them apart.
        WAIT_FOR(!AlertView::visibleAlerts().isEmpty() || ProgressHUD::HUDForView(&window) != nullptr);
        QStringList alerts;
        for (AlertView *alert : AlertView::visibleAlerts())
            alerts << alert->message();
        EXPECT_EQ(alerts, c.alerts);
        // On the window, above the search, not on the screen that left.
        ProgressHUD *bubble = ProgressHUD::HUDForView(&window);
        EXPECT_EQ(bubble ? bubble->detailsLabelText() : QString(), c.bubble);
        EXPECT_EQ(ProgressHUD::HUDForView(search), nullptr);
        for (AlertView *alert : AlertView::visibleAlerts())
            alert->dismissWithClickedButtonIndex(0, false);
        // In the slow case the screen may still be alive here. The next case begins after it has
        // gone.
        WAIT_FOR(detail.isNull());
        drainEvents();
    }
    // The duration and the handler are static and would carry over into later tests.
    ViewController::setTransitionDurationMs(-1);
    ServerResultBlock::setLeftWriteHandler({});
}

// Escape while "预定中..." goes back to the filled form: "完成" stays off while
// the booking travels, and its answer takes the form to the search, told once.
TEST_F(MeetingFlowTest, AFormLeftMidBookingBooksOnceAndEndsAtTheSearch)
{
    server->on("POST", rest("mobile/meetingRoom/book"), Reply(Reply::json(QJsonObject{})).untilReleased());
    installLeftWriteTeller();
    PhoneWindow window;
    auto *search = new MeetingBookingViewController;
    auto *navigation = new NavigationController(search);
    window.setRootViewController(navigation);
    window.show();
    auto *form = new MeetingBookingFormViewController;
    form->setBook(bookFor(room("12")));
    navigation->pushViewController(form, false);
    drainEvents();
    form->topicField()->setText("周会");
    form->nameField()->setText("张三");
    form->phoneField()->setText("138");
    form->righBarClick();
    drainEvents();
    auto *detail = qobject_cast<MeetingBookDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    // From here the booking is on its way and held at the server. Form, confirmation and server
    // now share one request that must be sent once.
    detail->righBarClick();
    WAIT_FOR(server->countOf(rest("mobile/meetingRoom/book")) == 1);

    QTest::keyClick(&window, Qt::Key_Escape);
    WAIT_FOR(navigation->topViewController() == form);
    EXPECT_FALSE(form->rightBtnItem()->isEnabled()) << "no second booking while one travels";
    // Calls the action directly, past the disabled button, to show that the form itself refuses
    // while a booking travels.
    form->righBarClick();
    drainEvents();
    EXPECT_EQ(navigation->topViewController(), form);
    ASSERT_TRUE(server->releaseWhenWaiting());

    // The form is on top when the answer arrives, so it is the form that has to give way to the
    // search.
    WAIT_FOR(navigation->topViewController() == search);
    WAIT_FOR(!bubbleTips(&window).isEmpty());
    // Lets a second message appear, if there were one, before the bubbles are compared with
    // exactly one text.
    drainEvents();
    EXPECT_EQ(server->countOf(rest("mobile/meetingRoom/book")), 1);
    EXPECT_EQ(bubbleTips(&window), QStringList{QStringLiteral("会议预订成功")});
    EXPECT_TRUE(AlertView::visibleAlerts().isEmpty());
    ServerResultBlock::setLeftWriteHandler({});
}

TEST_F(MeetingFlowTest, TheFormFinishesThroughItsFieldsAndABookingReturnsToTheSearch)
{
    server->on("POST", rest("mobile/meetingRoom/book"), Reply::json(QJsonObject{}));
    PhoneWindow window;
    auto *search = new MeetingBookingViewController;
    auto *navigation = new NavigationController(search);
    window.setRootViewController(navigation);
    window.show();
    auto *form = new MeetingBookingFormViewController;
    form->setBook(bookFor(room("12")));
    navigation->pushViewController(form, false);
    drainEvents();
    ASSERT_NE(form->rightBtnItem(), nullptr);

    // "完成" follows the three fields as they change.
    struct Case
    {
        const char *topic, *name, *phone;
        bool enabled;
    };
    // Each of the first four cases lacks at least one field; the last has all three and leaves the
    // form filled for the booking that follows.
    const Case cases[] = {
        {"", "", "", false},        {"周会", "", "", false},       {"周会", "张三", "", false},
        {"", "张三", "138", false}, {"周会", "张三", "138", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.topic) + "/" + c.name + "/" + c.phone);
        // All three fields are written in each case, because the form keeps its text from the case
        // before.
        for (const auto &[field, text] : {std::pair{form->topicField(), c.topic},
                                          {form->nameField(), c.name},
                                          {form->phoneField(), c.phone}}) {
            field->setText(QString::fromUtf8(text));
        }
        EXPECT_EQ(form->rightBtnItem()->isEnabled(), c.enabled);
    }

    form->righBarClick();
    drainEvents();
    auto *detail = qobject_cast<MeetingBookDetailViewController *>(navigation->topViewController());
    ASSERT_NE(detail, nullptr);
    detail->righBarClick();
    WAIT_FOR(navigation->topViewController() == search);
    // value(0) gives an empty request when none was recorded, so the checks below fail instead of
    // reading past the list.
    const QJsonObject sent = server->requestsTo(rest("mobile/meetingRoom/book")).value(0).json.toObject();
    EXPECT_EQ(sent.value("title"), QJsonValue("周会"));
    EXPECT_EQ(sent.value("userName"), QJsonValue("张三"));
    EXPECT_EQ(sent.value("contact"), QJsonValue("138"));
    // The search is on top by now, and the message is looked for on the window, which outlasts the
    // confirmation screen.
    ProgressHUD *bubble = ProgressHUD::HUDForView(&window);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->detailsLabelText(), QStringLiteral("会议预订成功"));
}

namespace {

// Collects the text of each label at any depth under the screen, so that two snapshots show
// whether something the user sees has changed.
QStringList labelTexts(const QWidget *screen)
{
    QStringList texts;
    for (const Label *label : screen->findChildren<Label *>())
        texts << label->text();
    return texts;
}

// Off the window or slid below its screen.
bool sheetClosed(const QWidget *sheet)
{
    // A sheet may be hidden or only moved out of its parent's area. In the second case isVisible()
    // stays true, so the position is checked as well.
    return !sheet->isVisible() || !sheet->geometry().intersects(sheet->parentWidget()->rect());
}

} // namespace

// Opens each of the three sheets, changes something in it and presses Escape twice. The first
// press closes the sheet and drops the change; the second leaves the form for the screen below.
TEST_F(MeetingFlowTest, EscapeClosesAnOpenSheetAsItsCancelAndKeepsTheForm)
{
    struct Case
    {
        const char *sheet;
        int tag;
        // A change made in the sheet that its cancel drops.
        std::function<void(QWidget *)> touch;
    };
    const Case cases[] = {
        {"MeetingCalendarView", 103,
         [](QWidget *sheet) {
             auto *calendar = static_cast<MeetingCalendarView *>(sheet)->calendar();
             // Two days on differs from the current day, so a choice wrongly taken over would show
             // in the form's labels.
             calendar->setSelectedDate(QDate::currentDate().addDays(2));
         }},
        {"MeetingPersonPicker", 104,
         [](QWidget *sheet) { static_cast<CustomPicker *>(sheet)->pickerView->selectRow(3, 0); }},
        {"MeetingDeviceView", 105,
         [](QWidget *sheet) { static_cast<MeetingDeviceView *>(sheet)->buttonAction(102); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sheet);
        PhoneWindow window;
        auto *home = new ViewController;
        auto *navigation = new NavigationController(home);
        window.setRootViewController(navigation);
        window.show();
        auto *search = new MeetingBookingViewController;
        navigation->pushViewController(search, false);
        drainEvents();
        // Taken before the sheet opens, to be compared after it has been cancelled.
        const QStringList before = labelTexts(search);
        const qsizetype sent = server->requests().size();

        search->buttonAction(c.tag);
        auto *sheet = window.findChild<QWidget *>(QString::fromLatin1(c.sheet));
        ASSERT_NE(sheet, nullptr);
        // Visible alone is not enough: the sheet may still lie below the screen at the start of
        // its slide.
        WAIT_FOR(sheet->isVisible() && sheet->geometry().intersects(sheet->parentWidget()->rect()));
        c.touch(sheet);

        QTest::keyClick(&window, Qt::Key_Escape);
        WAIT_FOR(sheetClosed(sheet));
        EXPECT_EQ(navigation->topViewController(), search) << "the form stays";
        EXPECT_EQ(labelTexts(search), before) << "nothing chosen";
        // Neither opening the sheet nor cancelling it may send a request.
        EXPECT_EQ(server->requests().size(), sent);

        // With no sheet open any more, the same key now acts on the form and pops it.
        QTest::keyClick(&window, Qt::Key_Escape);
        WAIT_FOR(navigation->topViewController() == home);
        drainEvents();
    }
}

TEST_F(MeetingFlowTest, EscapeOnTheFormAsARootClosesItsSheetAndGoesNowhere)
{
    PhoneWindow window;
    auto *search = new MeetingBookingViewController;
    auto *navigation = new NavigationController(search);
    window.setRootViewController(navigation);
    window.show();
    drainEvents();
    search->buttonAction(103);
    auto *sheet = window.findChild<MeetingCalendarView *>();
    ASSERT_NE(sheet, nullptr);
    // Escape must meet an open sheet; pressed too early it would go to the form instead.
    WAIT_FOR(sheet->isVisible());

    QTest::keyClick(&window, Qt::Key_Escape);
    WAIT_FOR(!sheet->isVisible());
    // The sheet is closed and nothing lies below the root, so this press must neither empty the
    // stack nor hide the form.
    QTest::keyClick(&window, Qt::Key_Escape);
    drainEvents();
    EXPECT_EQ(navigation->viewControllers(), QList<ViewController *>{search});
    EXPECT_TRUE(search->isVisible());
}

// A failing comparison of text shows the text, not its bytes.
TEST(MeetingTestKit, TextPrintsAsText)
{
    // Chinese characters print as they are, while the tab becomes \x09 and a quotation mark gets a
    // backslash, so unseen characters show up in a failure message.
    EXPECT_EQ(::testing::PrintToString(QStringLiteral("周会\t\"A\"")), "\"周会\\x09\\\"A\\\"\"");
    EXPECT_EQ(::testing::PrintToString(QStringList{QStringLiteral("主题")}), "{ \"主题\" }");
}
