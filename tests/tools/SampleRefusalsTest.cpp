// The sample server takes no one's word: a session is a token its login
// issued, a user changes only what is theirs to change, and a value out of
// its range is refused with a message (400, 401 for what is not the user's,
// 201 as the app shows a refusal for what its own fields let a user type),
// leaving the records as they were. Numbers at their limits are answered,
// never the end of the server.
#include "SampleServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace kerav;
using namespace kerav::test;

namespace {

// Sends hand-built HTTP requests to the sample server, without the app's providers, and checks the
// status, the message and the stored records. SetUp logs in the sample account; send() uses that
// session unless it is given another user's token from tokenOf(), and upload() is told which token
// to use. Where a refusal must change nothing, a snapshot or a file count taken before the request
// is compared with one taken after it. The rows of a table run in order against the same server,
// so what one row changes is there for the next.
class SampleRefusalsTest : public SampleServerTest
{
protected:
    // The base class sets up first, then the login provides the session that send() falls back on
    // through sessionToken().
    void SetUp() override
    {
        SampleServerTest::SetUp();
        logIn(server.loginName(), server.password());
    }

    struct Answer
    {
        // Stays 0 when no HTTP response came, which equals none of the expected statuses, so a
        // dead server fails the check.
        int status = 0;
        QJsonValue json;
        // Gives an empty string when the answer is an array or has no msg, so it can be called on
        // any answer.
        QString msg() const { return json[QStringLiteral("msg")].toString(); }
    };

    // Opens the session directly in the store, so a test can act as another user without that
    // user's password.
    QByteArray tokenOf(const QString &user) { return server.store().openSession(user).toLatin1(); }

    // GET goes out without a body, and any other method name is sent as a POST with JSON. An empty
    // token stands for the logged-in user. The call returns when the reply has finished or the
    // wait has given up.
    Answer send(const QString &method, const QString &path, const QJsonValue &body = QJsonValue(),
                QByteArray token = {})
    {
        if (token.isEmpty())
            token = sessionToken();
        QNetworkRequest request(QUrl(server.baseUrl(path)));
        // The prefix is added here, so callers pass the bare token: abc is sent as sample-abc.
        request.setRawHeader("Cookie", "JSESSIONID=sample-" + token);
        // A followed redirect would report the status of the page it leads to, and a 302 would
        // never be seen by the test.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> reply;
        if (method == QLatin1String("GET")) {
            reply.reset(manager.get(request));
        } else {
            request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
            // A JSON document has an array or an object at its root. Bets are sent as an array;
            // anything else goes as an object, and a missing body becomes an empty one.
            const QByteArray bytes = body.isArray() ? QJsonDocument(body.toArray()).toJson()
                                                    : QJsonDocument(body.toObject()).toJson();
            reply.reset(manager.post(request, bytes));
        }
        // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function that
        // returns void.
        EXPECT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        Answer answer;
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Reading empties the reply, so the bytes are kept for the parsing below. A body that is
        // not JSON ends up as an empty object.
        const QByteArray bytes = reply->readAll();
        answer.json = QJsonDocument::fromJson(bytes).isArray()
                          ? QJsonValue(QJsonDocument::fromJson(bytes).array())
                          : QJsonValue(QJsonDocument::fromJson(bytes).object());
        return answer;
    }

    // A one-file upload under the session of token: its status and the kept id.
    int upload(const QByteArray &token, QString *id = nullptr)
    {
        QNetworkRequest request(QUrl(rest(QStringLiteral("upload"))));
        request.setRawHeader("Cookie", "JSESSIONID=sample-" + token);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // The boundary named here must match the body: b in the header gives --b before the part
        // and --b-- at its end.
        request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=b");
        // The file is just the three bytes png under an image type. These tests look at who
        // uploaded it, not at its pixels.
        const QByteArray body =
            "--b\r\nContent-Disposition: form-data; name=\"file\"; filename=\"face.png\"\r\n"
            "Content-Type: image/png\r\n\r\npng\r\n--b--\r\n";
        std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
        EXPECT_TRUE(waitForSignal(reply.get(), &QNetworkReply::finished));
        // A successful upload answers with an array whose first entry has the id, as a number or
        // as text; toVariant() takes both. After a refusal there is no such entry and the id
        // becomes empty.
        if (id)
            *id = QJsonDocument::fromJson(reply->readAll())
                      .array()
                      .at(0)[QStringLiteral("id")]
                      .toVariant()
                      .toString();
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    // Fixtures still open for bets that the sample account has no bet on.
    QStringList openFixtures()
    {
        // Ids are compared as text, since JSON may hold them as numbers or as strings.
        QStringList betOn;
        for (const QJsonObject &bet : server.store().records(QStringLiteral("footballBets")))
            if (bet[QStringLiteral("userId")].toVariant().toString() == QLatin1String("1001"))
                betOn << bet[QStringLiteral("fixtureId")].toVariant().toString();
        QStringList ids;
        for (const QJsonObject &fixture : server.store().records(QStringLiteral("fixtures"))) {
            const QString id = fixture[QStringLiteral("id")].toVariant().toString();
            // A dayOffset of 0 still counts as open, -1 does not.
            if (fixture[QStringLiteral("dayOffset")].toInt() >= 0 && !betOn.contains(id))
                ids << id;
        }
        return ids;
    }

    // Declared in the fixture so that it outlives the replies, which the helpers hold in local
    // pointers and delete before they return.
    QNetworkAccessManager manager;
};

TEST_F(SampleRefusalsTest, WhatNoAppSendsIsRefusedWithItsReasonAndChangesNothing)
{
    const QString edit = QStringLiteral("kvr/mobile/webUser/update");
    const QString book = QStringLiteral("kvr/mobile/meetingRoom/book");
    const QString dayView = QStringLiteral("kvr/mobile/meetingRoom/booklist");
    const QString bet = QStringLiteral("kvr/mobile/3.0/football/quiz");
    const QString tip = QStringLiteral("kvr/mobile/webUser/integral/maintain");
    // Taken from the store rather than written out, so the booking rows name a room that exists
    // and are refused for their own reason.
    const QString room = server.store()
                             .records(QStringLiteral("meetingRooms"))
                             .first()[QStringLiteral("id")]
                             .toVariant()
                             .toString();
    // Tomorrow, so that none of the half hours in the table has already passed when the test runs.
    const QString day = QDate::currentDate().addDays(1).toString(Qt::ISODate);
    const auto booking = [&](const QJsonValue &timeIds, const QJsonValue &title, const QString &date) {
        QJsonObject body{{"id", room}, {"bookDate", date}, {"timeIdList", timeIds}};
        // An undefined title leaves the key out altogether, which is a different request from a
        // title made of blanks. The table has both.
        if (!title.isUndefined())
            body.insert("title", title);
        return body;
    };
    const QStringList open = openFixtures();
    // The row with differing stakes needs two separate fixtures, and open[1] must exist before the
    // table is built.
    ASSERT_GE(open.size(), 2);
    // Result and stake are JSON values rather than ints, so that a row can send 1.5 or the text 2.
    const auto pick = [](const QString &fixture, const QJsonValue &result, const QJsonValue &stake) {
        return QJsonObject{{"fixtureId", fixture}, {"result", result}, {"integral", stake}};
    };
    const auto tipOf = [](const QJsonValue &points) {
        return QJsonObject{{"receiver", "1002"}, {"refId", "1"}, {"integral", points}};
    };
    // The largest signed 64-bit number, 2^63-1; adding even 1 to it would overflow.
    const qint64 largest = std::numeric_limits<qint64>::max();
    const QString registration = QStringLiteral("kvr/register");
    const QString reset = QStringLiteral("kvr/register/resetpw");
    // Login name, phone and code stay the same and only the two names vary, so a refusal can be
    // put down to the names.
    const auto registrant = [](const QString &alias, const QString &realName) {
        return QJsonObject{{"loginName", "13900000009"}, {"phoneNumber", "13900000009"},
                           {"plainPassword", "x"},       {"validateCode", "123456"},
                           {"aliasName", alias},         {"trueName", realName}};
    };
    struct Case
    {
        const char *name;
        QString path;
        QJsonValue body;
        int status;
        QString msg;
    };
    // Time ids are clock times without the colon: 900 is 9:00, 930 the next half hour and 2330 the
    // last of the day. So 945 is no slot, and 900, 930, 1030 has a gap because 1000 is missing.
    // The Hangul filler, blank braille and zero-width space are not white space in Unicode, so
    // trimming alone would leave them as a name or topic. The name past its length is 21
    // characters against a limit of 20.
    const QList<Case> cases{
        {"a password without the old one", edit, QJsonObject{{"id", "1001"}, {"password", "x"}}, 400,
         "不能修改 password"},
        {"the day's sign-in undone", edit, QJsonObject{{"signDate", ""}}, 400, "不能修改 signDate"},
        {"points set", edit, QJsonObject{{"integral", 99999}}, 400, "不能修改 integral"},
        {"a picture address of a file", edit, QJsonObject{{"userImgUrl", "file:///etc/passwd"}}, 400,
         "不能修改 userImgUrl"},
        {"a change with one key not the user's keeps neither", edit,
         QJsonObject{{"signature", "新签名"}, {"integral", 1}}, 400, "不能修改 integral"},
        {"another user's record", edit, QJsonObject{{"id", "1002"}, {"signature", "x"}}, 400,
         "只能修改自己的资料"},
        {"markup in a name", edit, QJsonObject{{"userName", "<img src=x>"}}, 201, "名字不能含有 < 或 >"},
        {"a name past its length", edit, QJsonObject{{"userName", QString(21, QChar(0x79be))}}, 201,
         "名字最多 20 字"},
        {"an email without its @", edit, QJsonObject{{"email", "abc"}}, 201, "邮箱格式不正确"},
        {"a name of blanks", edit, QJsonObject{{"trueName", "  "}}, 201, "名字不能为空"},
        {"a switch of 7", edit, QJsonObject{{"viewPhone", 7}}, 400, "viewPhone 的值无效"},
        {"a gender of true", edit, QJsonObject{{"gender", true}}, 400, "gender 的值无效"},
        {"a phone of letters", edit, QJsonObject{{"phoneNumber", "12ab5678"}}, 400, "手机号码格式不正确"},
        {"a birthday that is no day", edit, QJsonObject{{"birthday", "1990-02-30"}}, 400, "生日格式不正确"},
        {"a company that is none", edit, QJsonObject{{"departmentId", 1e300}}, 400, "公司不存在"},
        {"a cover that is no upload", edit, QJsonObject{{"backPicUrl", "file:///etc/passwd"}}, 400,
         "背景图片不是你上传的图片"},
        {"a signature as a number", edit, QJsonObject{{"signature", 5}}, 400, "signature 应为文字"},
        {"a time id of 2^63-1", book, booking(QJsonArray{largest}, "周会", day), 400, "会议时间无效"},
        {"a time id of half a slot", book, booking(QJsonArray{930.5}, "周会", day), 400, "会议时间无效"},
        {"a time id between slots", book, booking(QJsonArray{945}, "周会", day), 400, "会议时间无效"},
        {"a time id as text", book, booking(QJsonArray{"900"}, "周会", day), 400, "会议时间无效"},
        {"a day that is none", book, booking(QJsonArray{900}, "周会", "明天"), 400, "会议日期无效"},
        {"no topic", book, booking(QJsonArray{900}, QJsonValue::Undefined, day), 400, "主题不能为空"},
        {"a topic of blanks", book, booking(QJsonArray{900}, " \u3000\t", day), 400, "主题不能为空"},
        {"a topic of Hangul fillers", book, booking(QJsonArray{900}, "\u3164\u3164", day), 400,
         "主题不能为空"},
        {"a topic of blank braille", book, booking(QJsonArray{900}, "\u2800", day), 400, "主题不能为空"},
        {"a topic of marks that draw nothing", book, booking(QJsonArray{900}, "\u034f\ufe0f\u17b4", day), 400,
         "主题不能为空"},
        {"a booking in 1999", book, booking(QJsonArray{900}, "周会", "1999-12-17"), 400, "会议日期无效"},
        {"a booking in 9999", book, booking(QJsonArray{900}, "周会", "9999-12-17"), 400, "会议日期无效"},
        {"one time id twice", book, booking(QJsonArray{900, 930, 900}, "周会", day), 400, "会议时间无效"},
        // A booking is one span: half hours apart would show as one from the
        // first to the last.
        {"the day's first and last half hours", book, booking(QJsonArray{0, 2330}, "周会", day), 400,
         "会议时间无效"},
        {"half hours with a gap", book, booking(QJsonArray{900, 930, 1030}, "周会", day), 400,
         "会议时间无效"},
        // One day has one text: a day in any other form would book a half
        // hour that is taken a second time.
        {"a day with slashes", book, booking(QJsonArray{900}, "周会", QString(day).replace('-', '/')), 400,
         "会议日期无效"},
        {"a day with dots", book, booking(QJsonArray{900}, "周会", QString(day).replace('-', '.')), 400,
         "会议日期无效"},
        {"a day with underscores", book, booking(QJsonArray{900}, "周会", QString(day).replace('-', '_')),
         400, "会议日期无效"},
        {"a day with a time", book, booking(QJsonArray{900}, "周会", day + "T09:00"), 400, "会议日期无效"},
        {"a day with a time after a space", book, booking(QJsonArray{900}, "周会", day + " 09:00"), 400,
         "会议日期无效"},
        {"a day with text after it", book, booking(QJsonArray{900}, "周会", day + "x"), 400, "会议日期无效"},
        {"a room's day in another form", dayView, QJsonObject{{"id", room}, {"bookDate", day + " 09:00"}},
         400, "会议日期无效"},
        {"a name of a Hangul filler", edit, QJsonObject{{"userName", "\u3164\u3164"}}, 201, "名字不能为空"},
        {"a name of zero-width spaces", edit, QJsonObject{{"trueName", "\u200b"}}, 201, "名字不能为空"},
        {"markup in a registration's real name", registration, registrant("小王", "<b>王</b>"), 201,
         "名字不能含有 < 或 >"},
        {"a registration's name of zero-width spaces", registration, registrant("\u200b\u200b", ""), 201,
         "名字不能为空"},
        {"a reset whose code was sent in no session", reset,
         QJsonObject{{"loginName", "13800138000"}, {"plainPassword", "x"}, {"validateCode", "123456"}}, 201,
         "请先获取验证码"},
        {"a result of 1.5", bet, QJsonArray{pick(open[0], 1.5, 10)}, 400,
         "竞猜结果只能是 1（胜）、2（平）或 3（负）"},
        {"a result as text", bet, QJsonArray{pick(open[0], "2", 10)}, 400,
         "竞猜结果只能是 1（胜）、2（平）或 3（负）"},
        {"a result of 4", bet, QJsonArray{pick(open[0], 4, 10)}, 400,
         "竞猜结果只能是 1（胜）、2（平）或 3（负）"},
        {"a stake not offered", bet, QJsonArray{pick(open[0], 1, 20)}, 400, "投注积分无效"},
        {"a stake as text", bet, QJsonArray{pick(open[0], 1, "10")}, 400, "投注积分无效"},
        {"stakes that differ", bet, QJsonArray{pick(open[0], 1, 10), pick(open[1], 1, 50)}, 400,
         "每场比赛的投注积分须相同"},
        {"one fixture twice", bet, QJsonArray{pick(open[0], 1, 10), pick(open[0], 2, 10)}, 201,
         "同一场比赛不能重复投注"},
        {"a tip of 1e-9", tip, tipOf(1e-9), 400, "打赏积分须为 1 到 1000000 的整数"},
        {"a tip of true", tip, tipOf(true), 400, "打赏积分须为 1 到 1000000 的整数"},
        {"a tip of half a point", tip, tipOf("0.5"), 400, "打赏积分须为 1 到 1000000 的整数"},
        {"a tip below nothing", tip, tipOf(-10), 400, "打赏积分须为 1 到 1000000 的整数"},
        {"a tip of 1e300", tip, tipOf(1e300), 400, "打赏积分须为 1 到 1000000 的整数"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each row, so a row that did write something is the one that fails and not
        // those after it.
        const auto before = server.store().snapshot();
        const Answer answer = send(QStringLiteral("POST"), c.path, c.body);
        EXPECT_EQ(answer.status, c.status);
        // The exact message shows that the request was refused for the reason the row is about, as
        // many rows share the status 400.
        EXPECT_EQ(answer.msg(), c.msg);
        // Compared inside EXPECT_TRUE so that a failure does not make gtest print two whole
        // stores.
        EXPECT_TRUE(server.store().snapshot() == before) << "kept out of the records";
    }
    // What the app sends goes through, as it did.
    EXPECT_EQ(send(QStringLiteral("POST"), edit,
                   QJsonObject{{"id", "1001"},
                               {"signature", "新签名 \U0001F468\u200D\U0001F469\u200D\U0001F467"},
                               {"viewPhone", 0},
                               {"viewStore", "1"},
                               {"gender", "2"},
                               {"birthday", "1990-05-01"},
                               {"qq", ""},
                               {"phoneNumber", "13800001111"}})
                  .status,
              200);
    // Read back from the server, not just trusted to the 200. The signature's emoji are joined by
    // U+200D, which draws nothing by itself and must survive here, although a name made only of
    // such characters is refused above.
    const QJsonObject me = userDetail(QStringLiteral("1001"));
    EXPECT_EQ(me[QStringLiteral("signature")].toString(),
              QStringLiteral("新签名 \U0001F468\u200D\U0001F469\u200D\U0001F467"));
    // The default of -1 tells a stored 0 from a missing key, which would otherwise also read as 0.
    EXPECT_EQ(me[QStringLiteral("viewPhone")].toInt(-1), 0);
    // Two half hours that follow each other, 21:00 and 21:30, so they form one span.
    EXPECT_EQ(send(QStringLiteral("POST"), book, booking(QJsonArray{2100, 2130}, "周会", day)).status, 200);
    EXPECT_EQ(send(QStringLiteral("POST"), bet, QJsonArray{pick(open[0], 2, 10)}).status, 200);
    // Points sent as text are accepted for a tip when they are a whole number in range, while the
    // stake of a bet sent as text is refused above.
    EXPECT_EQ(send(QStringLiteral("POST"), tip, tipOf("10")).status, 200);
    // The same login name as in the refused registrations, now with two acceptable names.
    EXPECT_EQ(send(QStringLiteral("POST"), registration, registrant("小王", "王小")).status, 200);
    // A reset in the session its code was sent in.
    EXPECT_EQ(send(QStringLiteral("GET"), QStringLiteral("kvr/register/validateCode?phoneNumber=13800138000"))
                  .status,
              200);
    // Depends on the request just before it: both use the logged-in session, and the table shows a
    // reset being refused while no code has been sent in it. The new password is
    // server.password().
    EXPECT_EQ(send(QStringLiteral("POST"), reset,
                   QJsonObject{{"loginName", "13800138000"},
                               {"plainPassword", server.password()},
                               {"validateCode", "123456"}})
                  .status,
              200);
}

TEST_F(SampleRefusalsTest, NumbersAtTheirLimitsAreAnsweredAndTheServerGoesOn)
{
    // 9.2e18 still fits a signed 64-bit integer, whose limit is about 9.22e18, but page number
    // times page size does not.
    const QJsonObject hugePage{{"pageInfo", QJsonObject{{"pageNumber", 9.2e18}, {"pageSize", 9.2e18}}}};
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        QJsonValue body;
        int status;
    };
    // 1e300 is far outside 64 bits, and in C++ converting such a double straight to an integer is
    // undefined; 2^63 is the first whole number past the signed limit. Lists asked for with such
    // ids or pages still answer 200, a room that cannot exist gives 404 even though its time id is
    // bad as well, and a bad message id gives 400. The last row is an ordinary request that shows
    // the server is still running.
    const QList<Case> cases{
        {"an id of 1e300", "POST", "kvr/mobile/webUser/fans", QJsonObject{{"id", 1e300}}, 200},
        {"an id of -1e300", "POST", "kvr/mobile/webUser/getAttentionListByPage", QJsonObject{{"id", -1e300}},
         200},
        {"a page past every record", "POST", "kvr/mobile/webUser/fans", hugePage, 200},
        {"a page of 1e300", "POST", "kvr/mobile/3.0/user/shield/list",
         QJsonObject{{"pageNumber", 1e300}, {"pageSize", -1e300}}, 200},
        {"a chat page of 1e300", "POST", "api/findSMessage",
         QJsonObject{{"refId", "1002"}, {"pageNum", 1e300}, {"startDate", -1e300}}, 200},
        {"a group's chat page of 2^63", "POST", "api/findGMessage",
         QJsonObject{{"id", "team-31"}, {"pageNum", 9223372036854775808.0}}, 200},
        {"a booking of room 1e300", "POST", "kvr/mobile/meetingRoom/book",
         QJsonObject{{"id", 1e300}, {"bookDate", "2026-12-17"}, {"timeIdList", QJsonArray{1e300}}}, 404},
        {"a message of 1e300", "GET", "kvr/mobile/stream/1e300", {}, 400},
        {"a message of -1", "GET", "kvr/mobile/stream/-1", {}, 400},
        {"my bookings after them", "GET", "kvr/mobile/meetingRoom/mybooklist", {}, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // If a row had ended the server, this row and those after it would get the status 0.
        EXPECT_EQ(send(c.method, c.path, c.body).status, c.status);
    }
}

TEST_F(SampleRefusalsTest, OnlyAnIssuedSessionUploadsAndAnAvatarIsOnesOwnUpload)
{
    // Counted before the refused uploads, so a file that was kept in spite of the 302 shows up as
    // a difference.
    const qsizetype files = server.store().fileCount();
    // Sent as sample-1001, the cookie prefix followed by a plain user id.
    EXPECT_EQ(upload("1001"), 302) << "a user's id is no session";
    // Sent as sample-sample-1001, which covers a caller that adds the prefix itself.
    EXPECT_EQ(upload("sample-1001"), 302);
    EXPECT_EQ(server.store().fileCount(), files);

    QString theirs;
    // The upload itself is in order, as 1002 has an issued session. What is refused below is its
    // use by 1001.
    ASSERT_EQ(upload(tokenOf(QStringLiteral("1002")), &theirs), 200);
    // Kept for both halves of the test: the address must be the same after the refusal and a
    // different one after the user's own upload.
    const QString pictureBefore = userDetail(QStringLiteral("1001"))[QStringLiteral("userImgUrl")].toString();
    const Answer taken = send(QStringLiteral("POST"), QStringLiteral("kvr/mobile/webUser/update"),
                              QJsonObject{{"id", "1001"}, {"imageId", theirs}});
    EXPECT_EQ(taken.status, 401);
    EXPECT_EQ(taken.msg(), QStringLiteral("只能用自己上传的图片作头像"));
    EXPECT_EQ(userDetail(QStringLiteral("1001"))[QStringLiteral("userImgUrl")].toString(), pictureBefore);

    QString mine;
    // The same update as before with only the owner of the picture changed, so ownership is what
    // decides between 401 and 200.
    ASSERT_EQ(upload(sessionToken(), &mine), 200);
    EXPECT_EQ(send(QStringLiteral("POST"), QStringLiteral("kvr/mobile/webUser/update"),
                   QJsonObject{{"id", "1001"}, {"imageId", mine}})
                  .status,
              200);
    EXPECT_NE(userDetail(QStringLiteral("1001"))[QStringLiteral("userImgUrl")].toString(), pictureBefore);
}

TEST_F(SampleRefusalsTest, AMemberWhoLeftAGroupNeitherReadsNorWritesIt)
{
    // The two keys name the same group, and a request may use either one.
    const QJsonObject group{{"id", "team-8"}, {"refId", "8"}};
    // Shows that the account could read messages here while it was a member; without this the
    // refusals below would prove little.
    ASSERT_FALSE(
        send(QStringLiteral("POST"), QStringLiteral("api/findGMessage"), group).json.toArray().isEmpty());
    ASSERT_EQ(
        send(QStringLiteral("POST"), QStringLiteral("api/exitGroup"), QJsonObject{{"id", "team-8"}}).status,
        200);

    // Taken after the exit, because leaving the group changes the records itself.
    const auto before = server.store().snapshot();
    // Each key is sent alone, so a membership check that looked at just one of them would be
    // caught.
    for (const char *byKey : {"id", "refId"}) {
        const Answer read = send(QStringLiteral("POST"), QStringLiteral("api/findGMessage"),
                                 QJsonObject{{byKey, group.value(QLatin1String(byKey))}});
        EXPECT_EQ(read.status, 401) << byKey;
        EXPECT_EQ(read.msg(), QStringLiteral("你不在该群组中"));
    }
    // The writing side: the message must be refused and, by the snapshot below, must not be
    // stored.
    const Answer sent =
        send(QStringLiteral("POST"), QStringLiteral("api/gmessage"),
             QJsonObject{{"to", "team-8"}, {"toTeamId", "8"}, {"type", 0}, {"content", "还在吗"}});
    EXPECT_EQ(sent.status, 401);
    EXPECT_TRUE(server.store().snapshot() == before);

    // Those still in it read it as before.
    const Answer member = send(QStringLiteral("POST"), QStringLiteral("api/findGMessage"), group,
                               tokenOf(QStringLiteral("1006")));
    EXPECT_EQ(member.status, 200);
    // The group and its messages outlast the member who left.
    EXPECT_FALSE(member.json.toArray().isEmpty());
}

// A chat's messages and a group's members are read by those in it only.
TEST_F(SampleRefusalsTest, ChatsAreReadOnlyByThoseInThem)
{
    // Held in one variable because begin() and end() in the lambda below must come from the same
    // list.
    const auto &groups = server.store().records(QStringLiteral("chatGroups"));
    // Looks through the members of every group, comparing refId as text with the user's id.
    const auto inGroup = [&groups](const QString &user) {
        return std::any_of(groups.begin(), groups.end(), [&user](const QJsonObject &group) {
            const QJsonArray members = group[QStringLiteral("members")].toArray();
            return std::any_of(members.begin(), members.end(), [&user](const QJsonValue &m) {
                return m[QStringLiteral("refId")].toVariant().toString() == user;
            });
        });
    };
    QString loner;
    for (const QJsonObject &user : server.store().records(QStringLiteral("users"))) {
        const QString id = user[QStringLiteral("id")].toVariant().toString();
        // Besides group members, 1001 and 1007 are passed over, because the table uses them as
        // readers who must be let in. Searching the records rather than naming an id keeps the
        // test valid when the groups in the sample data change.
        if (id != QLatin1String("1001") && id != QLatin1String("1007") && !inGroup(id)) {
            loner = id;
            break;
        }
    }
    ASSERT_FALSE(loner.isEmpty()) << "a user in no group";
    // One session is enough for all the rows, since the outsider is the same throughout.
    const QByteArray outsider = tokenOf(loner);
    struct Case
    {
        const char *name;
        QString method;
        QString path;
        QJsonValue body;
        QString member; // one who reads it
    };
    const QList<Case> cases{
        {"a private message between two others", "GET", "api/smessage/s9", {}, "1007"},
        {"a group's message", "GET", "api/gmessage/g3", {}, "1005"},
        {"another group's message", "GET", "api/gmessage/g4", {}, "1006"},
        {"a team's members", "POST", "api/getGroup", QJsonObject{{"id", "team-31"}}, "1001"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The same request goes out twice with only the token changed, so the difference between
        // 401 and 200 comes from who is asking.
        const Answer refused = send(c.method, c.path, c.body, outsider);
        EXPECT_EQ(refused.status, 401);
        // A refusal must not carry the record along with its status.
        EXPECT_FALSE(refused.json.toObject().contains(QStringLiteral("id")));
        const Answer read = send(c.method, c.path, c.body, tokenOf(c.member));
        EXPECT_EQ(read.status, 200);
        // A 200 with an empty body would not do; the member has to get the record itself.
        EXPECT_FALSE(read.json[QStringLiteral("id")].toVariant().toString().isEmpty());
    }
}

// After 清空聊天记录 the sessions list has no last line for the conversation,
// whatever kind of message that line was.
TEST_F(SampleRefusalsTest, ClearingAConversationClearsItsLastLine)
{
    struct Case
    {
        const char *name;
        QJsonObject body;
        QString to; // the session's "to" or, one-to-one, its peer's node
    };
    // Type U is a conversation with one user, whose id starts with node-, and G is a group, whose
    // id starts with team-. The clear request carries this id together with the plain refId.
    const QList<Case> cases{
        {"a voice message", QJsonObject{{"type", "U"}, {"refId", "1004"}, {"id", "node-1004"}}, "node-1004"},
        {"a picture in a group", QJsonObject{{"type", "G"}, {"refId", "5"}, {"id", "team-5"}}, "team-5"},
        {"a text", QJsonObject{{"type", "U"}, {"refId", "1002"}, {"id", "node-1002"}}, "node-1002"},
    };
    // Asks the server for the list on each call, so the result before clearing and the one after
    // it are separate readings. Both ends are compared, as the other side may stand in to or in
    // from. Without a match it returns an empty object.
    const auto sessionOf = [&](const QString &node) {
        for (const QJsonValue &s :
             send(QStringLiteral("GET"), QStringLiteral("api/historySession")).json.toArray())
            if (s[QStringLiteral("to")].toString() == node || s[QStringLiteral("from")].toString() == node)
                return s.toObject();
        return QJsonObject();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QJsonObject before = sessionOf(c.to);
        // There must be a last line to clear, or the checks at the end would pass without any
        // clearing. Either sign is enough, so a message with a type but no text counts too.
        ASSERT_TRUE(before.contains(QStringLiteral("type")) ||
                    !before[QStringLiteral("contentText")].toString().isEmpty());
        ASSERT_EQ(send(QStringLiteral("POST"), QStringLiteral("api/clearChatRecord"), c.body).status, 200);
        const QJsonObject after = sessionOf(c.to);
        // Checked before the rest, because an empty object has neither type nor text and would
        // pass both checks below.
        ASSERT_FALSE(after.isEmpty()) << "the conversation stays in the list";
        EXPECT_FALSE(after.contains(QStringLiteral("type")));
        // A missing key and an empty text both read as an empty string here, so either form of a
        // cleared line is accepted.
        EXPECT_EQ(after[QStringLiteral("contentText")].toString(), QString());
    }
}

} // namespace
