// The meeting rooms' calls, their bodies and their readers.
#include "support/NetTest.h"

#include "meeting/MeetingRecords.h"
#include "meeting/MeetingRoomService.h"

#include <QJsonArray>

#include <limits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Runs the meeting room calls against a fake server and checks both directions: the JSON body each
// request carried, and the objects or error text the reply turned into. A test gives call() the
// expected method and path, a canned reply and a block that starts the service method, then
// inspects the returned result or the recorded request. The last test hands JSON straight to the
// readers instead, without any request.
class MeetingRoomServiceTest : public NetTest
{
protected:
    // Looks at the newest recorded request only, so read it after the call under test and before
    // the next one.
    QJsonValue lastBody() const { return server->requests().last().json; }

    // Installs a new user that has nothing but an id. The state of a booked slot depends on this
    // id, so set it before the reply is read.
    static void currentUser(const char *id)
    {
        auto user = std::make_shared<UserVo>();
        user->strUserID = QString::fromLatin1(id);
        Common::setCurrentUserVo(user);
    }
};

TEST_F(MeetingRoomServiceTest, QuickSearchSendsOnlyWhatWasChosen)
{
    MeetingBookVo book;
    book.strPlaceID = "3";
    book.strBookDate = "2026-05-12";
    const QString path = rest("mobile/3.0/meetingRoom/quick/search");
    call("POST", path, Reply::json(QJsonArray{}),
         [&book](ServerResultBlock r) { MeetingRoomService::getMeetingRoomListByParameter(book, r); });
    // The number of people and the devices were never set, so their keys are absent rather than
    // sent empty.
    EXPECT_EQ(lastBody(), QJsonValue(QJsonObject{{"placeId", "3"}, {"bookDate", "2026-05-12"}}));

    book.strPersonNum = "20";
    // A device text made up of zeros still counts as chosen: it is sent as it stands, not treated
    // as empty.
    book.strDevice = "0,0,0,0,0";
    call("POST", path, Reply::json(QJsonArray{}),
         [&book](ServerResultBlock r) { MeetingRoomService::getMeetingRoomListByParameter(book, r); });
    EXPECT_EQ(
        lastBody(),
        QJsonValue(QJsonObject{
            {"placeId", "3"}, {"bookDate", "2026-05-12"}, {"peopleNumber", "20"}, {"device", "0,0,0,0,0"}}));
}

TEST_F(MeetingRoomServiceTest, DayBodyNamesTheRoomAndItsDayOrThePlace)
{
    EXPECT_EQ(MeetingRoomService::dayBody({}, "12", "2026-05-12"),
              (QJsonObject{{"id", "12"}, {"bookDate", "2026-05-12"}}));
    // Without a room the place is sent instead and the date is left out, though one was passed.
    // The "id" key stays, as an empty text.
    EXPECT_EQ(MeetingRoomService::dayBody("3", "", "2026-05-12"),
              (QJsonObject{{"id", ""}, {"placeId", "3"}}));
    EXPECT_EQ(MeetingRoomService::dayBody({}, {}, "2026-05-12"), (QJsonObject{{"id", ""}}));
}

TEST_F(MeetingRoomServiceTest, DayReplyGivesRoomsWithTheirSlots)
{
    // Each slot varies one thing: 5 is complete and held by user 7, 6 has neither time nor holder,
    // the third has a null booking id, and 8 lacks "disabled". The second room lacks "disabled"
    // too, and its "bookInfo" is null.
    const QJsonArray reply{
        QJsonObject{
            {"id", 12},
            {"room", "百合厅"},
            {"roomDesc", "投影仪"},
            {"disabled", 0},
            {"bookDate", "2026-05-12"},
            {"bookInfo",
             QJsonArray{
                 QJsonObject{
                     {"bookId", 5}, {"timeId", 900}, {"disabled", 0}, {"userId", 7}, {"title", "周会"}},
                 QJsonObject{{"bookId", 6}, {"disabled", 0}},
                 QJsonObject{{"bookId", QJsonValue::Null}, {"timeId", 930}},
                 QJsonObject{{"bookId", 8}, {"timeId", 1000}, {"userId", 9}},
             }}},
        QJsonObject{{"id", 13}, {"room", "兰厅"}, {"bookInfo", QJsonValue::Null}},
    };
    // The same reply is read by two users. Slot 5 belongs to user 7, so it reads as state 2 for
    // user 7 and as state 1 for user 8.
    const struct
    {
        const char *user;
        qint64 firstState;
    } users[] = {{"7", 2}, {"8", 1}};
    for (const auto &u : users) {
        currentUser(u.user);
        const auto info =
            call("POST", rest("mobile/meetingRoom/booklist"), Reply::json(reply), [](ServerResultBlock r) {
                MeetingRoomService::getMeetingRoomDetail({}, "12", "2026-05-12", r);
            });
        ASSERT_TRUE(info->bSuccess);
        const auto rooms = info->data.value<MeetingRooms>();
        ASSERT_EQ(rooms.size(), 2);
        const MeetingRoomVo &room = *rooms[0];
        EXPECT_EQ(room.strID, "12");
        EXPECT_EQ(room.strName, "百合厅");
        EXPECT_TRUE(room.bEnable);
        ASSERT_TRUE(room.aryBookInfo.has_value());
        const auto &bookedSlots = *room.aryBookInfo;
        // Four slots were sent and the one with the null id is gone, so index 2 below is booking
        // 8, not the third slot of the reply.
        ASSERT_EQ(bookedSlots.size(), 3) << "a slot without a booking id is dropped";
        EXPECT_EQ(bookedSlots[0]->nTimeID, 900);
        // The time id is the clock time written as a number: 900 is 09:00, and the slot ends half
        // an hour later.
        EXPECT_EQ(bookedSlots[0]->strTimeDesc, "09:00-09:30");
        EXPECT_EQ(bookedSlots[0]->nState, u.firstState);
        // A missing time id does not drop the slot; it reads as 0 with no text.
        EXPECT_EQ(bookedSlots[1]->nTimeID, 0);
        EXPECT_EQ(bookedSlots[1]->strTimeDesc, "");
        EXPECT_EQ(bookedSlots[1]->nState, 4) << "nobody holds it";
        // This slot has a holder, user 9, yet the missing "disabled" decides the state.
        EXPECT_EQ(bookedSlots[2]->nState, 0) << "no \"disabled\": disabled";
        EXPECT_FALSE(rooms[1]->bEnable);
        // A null "bookInfo" leaves the optional unset, which differs from a room with an empty
        // list of slots.
        EXPECT_FALSE(rooms[1]->aryBookInfo.has_value());
    }
    // An object where a list is expected is not an error: the call succeeds but carries no data,
    // so callers must check the data as well as the success flag.
    const auto notList =
        call("POST", rest("mobile/meetingRoom/booklist"), Reply::json(QJsonObject{}),
             [](ServerResultBlock r) { MeetingRoomService::getMeetingRoomDetail({}, "12", "d", r); });
    EXPECT_TRUE(notList->bSuccess);
    EXPECT_FALSE(notList->data.isValid());
}

TEST_F(MeetingRoomServiceTest, BookingSendsTheTimeIdsAsNumbers)
{
    MeetingBookVo book;
    book.roomVo = std::make_shared<MeetingRoomVo>();
    book.roomVo->strID = "12";
    book.strBookDate = "2026-05-12";
    book.aryTimeSegment = {900, 930};
    // A title of one space is sent untouched, neither trimmed nor dropped as empty.
    book.strTitle = " ";
    book.strUserName = "张三";
    book.strContact = "13800138000";
    const auto info = call(
        "POST", rest("mobile/meetingRoom/book"), Reply::json(QJsonObject{}),
        [&book](ServerResultBlock r) { MeetingRoomService::reserveMeetingRoomByBookVo(book, written(r)); });
    EXPECT_TRUE(info->bSuccess);
    EXPECT_EQ(lastBody(), QJsonValue(QJsonObject{{"id", "12"},
                                                 {"bookDate", "2026-05-12"},
                                                 {"timeIdList", QJsonArray{900, 930}},
                                                 {"title", " "},
                                                 {"userName", "张三"},
                                                 {"contact", "13800138000"}}))
        << "no remark key for an empty remark";

    // Status 201 lies in HTTP's success range, yet the booking counts as refused, and the reply's
    // "msg" becomes the error text.
    const auto refused = call(
        "POST", rest("mobile/meetingRoom/book"), Reply::json(QJsonObject{{"msg", "该时段已被预订"}}, 201),
        [&book](ServerResultBlock r) { MeetingRoomService::reserveMeetingRoomByBookVo(book, written(r)); });
    EXPECT_FALSE(refused->bSuccess);
    EXPECT_EQ(refused->strErrorMsg, "该时段已被预订");
}

TEST_F(MeetingRoomServiceTest, MyBookingsAreReadAndCancelledByTheirIdAsReceived)
{
    const QJsonArray reply{
        QJsonObject{{"title", "周会"},
                    {"roomId", 12},
                    {"room", "百合厅"},
                    {"bookDate", "2026-05-12"},
                    {"place", "总部"},
                    {"time", "08:30-11:30"},
                    {"bookId", "51,52,53"},
                    {"minTimeId", 830},
                    {"maxTimeId", 1100}},
        QJsonObject{{"bookId", 77}},
    };
    const auto info = call("GET", rest("mobile/meetingRoom/mybooklist"), Reply::json(reply),
                           [](ServerResultBlock r) { MeetingRoomService::getMyReserveMeetingList(r); });
    const auto list = listOf<MeetingBookVo>(info->data);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->strRoomID, "12");
    EXPECT_EQ(list[0]->strStartTime, "08:30");
    // The last time id is 1100, the start of the final half hour, so the end is 11:30 and not
    // 11:00.
    EXPECT_EQ(list[0]->strEndTime, "11:30") << "the end of the last half hour";
    EXPECT_EQ(list[0]->strTimeRange, "08:30-11:30");
    EXPECT_EQ(list[1]->nMinTimeId, 0);
    EXPECT_EQ(list[1]->strStartTime, "");

    // Each booking's id goes back exactly as it came, whether text or number, so reading must not
    // convert it.
    for (const auto &book : list) {
        call("POST", rest("mobile/meetingRoom/cancel/booklist"), Reply::json(QJsonObject{}),
             [&book](ServerResultBlock r) {
                 MeetingRoomService::cancelReserveMeetingRoomParasms(book->bookList, written(r));
             });
        EXPECT_EQ(lastBody(), QJsonValue(QJsonObject{{"booklist", book->bookList}}));
    }
    // Several ids in one text stay one text; they are not split into an array.
    EXPECT_EQ(list[0]->bookList, QJsonValue("51,52,53"));
    EXPECT_EQ(list[1]->bookList, QJsonValue(77)) << "a number stays a number";
}

TEST_F(MeetingRoomServiceTest, PlacesAndFailures)
{
    const auto info = call("GET", rest("mobile/meetingRoom/place/list"),
                           Reply::json(QJsonArray{QJsonObject{{"id", 3}, {"place", "总部"}}}),
                           [](ServerResultBlock r) { MeetingRoomService::getMeetingPlaceList(r); });
    const auto places = listOf<MeetingPlaceVo>(info->data);
    ASSERT_EQ(places.size(), 1);
    EXPECT_EQ(places[0]->strID, "3");
    // The reply has no description, which reads as an empty text.
    EXPECT_EQ(places[0]->strDesc, "");

    // The body is not JSON, so no server message can be taken from it, but the user must still get
    // some error text.
    const auto failed = call("GET", rest("mobile/meetingRoom/place/list"), Reply::text("oops", 500),
                             [](ServerResultBlock r) { MeetingRoomService::getMeetingPlaceList(r); });
    EXPECT_FALSE(failed->bSuccess);
    EXPECT_FALSE(failed->strErrorMsg.isEmpty());
}

// Time ids and booking ids at their limits: a time id is read only within a
// day's clock (none past 23:59), an id only within 64 bits; what is outside
// reads as missing, with no arithmetic past the 64-bit limit.
TEST_F(MeetingRoomServiceTest, TimeIdsAndBookIdsAtTheirLimitsReadInTheirRange)
{
    currentUser("1");
    struct Case
    {
        const char *name;
        // Kept as a JSON value so that a case can supply either a number or a text.
        QJsonValue timeId;
        qint64 time;     // a slot's, and a booking's first and last
        QString text;    // a slot's text
        QString endText; // a booking's end
        qint64 id;       // the same number as a booking id
    };
    // For 1330 the half hour carries into the next hour, giving 14:00. For 2359 it would run past
    // midnight, so the end stops at 24:00. 2400 is no clock time but a valid booking id, so only
    // the time reads as 0. Negative numbers read as 0 for both.
    const Case cases[] = {
        {"a half hour", 1330, 1330, "13:30-14:00", "14:00", 1330},
        {"the last of the day", 2359, 2359, "23:59-24:00", "24:00", 2359},
        {"past the day", 2400, 0, "", "", 2400},
        {"below zero", -1, 0, "", "", 0},
        {"at the 64-bit limit", QJsonValue(std::numeric_limits<qint64>::max()), 0, "", "",
         std::numeric_limits<qint64>::max()},
        {"the 64-bit limit as text", "9223372036854775807", 0, "", "", std::numeric_limits<qint64>::max()},
        {"past 64 bits", 1e300, 0, "", "", 0},
        {"past 64 bits as text", "1e300", 0, "", "", 0},
        {"the lowest 64-bit number", QJsonValue(std::numeric_limits<qint64>::min()), 0, "", "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // One value serves as booking id and time id, so both ranges are tested at once. An id out
        // of range reads as 0 but keeps the slot, unlike the null id that drops it, hence one slot
        // is expected in every case.
        const QJsonObject slot{{"bookId", c.timeId}, {"timeId", c.timeId}, {"disabled", 0}};
        const auto rooms = MeetingRoomService::getMeetingRoomListByJSONArray(
            QJsonArray{QJsonObject{{"id", 1}, {"bookInfo", QJsonArray{slot}}}});
        // These checks guard the dereferences below. A failed ASSERT leaves the whole test, so the
        // remaining cases would not run.
        ASSERT_TRUE(rooms);
        ASSERT_EQ(rooms->size(), 1);
        ASSERT_TRUE(rooms->first()->aryBookInfo);
        ASSERT_EQ(rooms->first()->aryBookInfo->size(), 1);
        const auto &read = *rooms->first()->aryBookInfo->first();
        EXPECT_EQ(read.nTimeID, c.time);
        EXPECT_EQ(read.strTimeDesc, c.text);
        EXPECT_EQ(read.nID, c.id);

        // First and last time id are equal, as for a booking of a single half hour; the end text
        // comes from the last one.
        const auto bookings = MeetingRoomService::readMyBookings(
            QJsonArray{QJsonObject{{"minTimeId", c.timeId}, {"maxTimeId", c.timeId}}});
        ASSERT_EQ(bookings.size(), 1);
        EXPECT_EQ(bookings.first()->nMinTimeId, c.time);
        EXPECT_EQ(bookings.first()->nMaxTimeId, c.time);
        EXPECT_EQ(bookings.first()->strEndTime, c.endText);
    }
}
