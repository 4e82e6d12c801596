// QR sign-in, prize draw, old activity sign-up and share snapshot calls.
#include "support/NetTest.h"

#include "core/model/LotteryOptionVo.h"
#include "core/model/ShareInfoVo.h"
#include "net/provider/ServerProviderLottery.h"
#include "net/provider/ServerProviderQRCode.h"
#include "net/provider/ServerProviderSignup.h"
#include "net/provider/ServerProviderSnapshot.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Runs single provider calls against the fake server and checks both ends: the request that went
// out and the answer that came back. A call test registers a reply with server->on, hands an
// InfoAnswers block to the provider, waits for the block and then reads its count, its info or the
// recorded request. The reply has to be registered before the call, and the wait has to finish
// before anything is read. Refused sign-in texts take the same path through the block but leave
// the request log empty.
class SingleCallsTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        logIn("zhang", "pw");
    }

    // Takes the newest request to the path, so a test that calls the same address repeatedly
    // compares its latest call. No request, or a body that is not a JSON object, gives an empty
    // object, and comparing that with a filled expectation fails without indexing an empty list.
    QJsonObject lastBody(const QString &path) const
    {
        const auto reqs = server->requestsTo(path);
        return reqs.isEmpty() ? QJsonObject() : reqs.last().json.toObject();
    }
};

TEST_F(SingleCallsTest, AValidSignInCodeIsOneGetUnderTheRestBase)
{
    server->on("GET", rest("mobile/meeting/sign/1024"), Reply::json(QJsonObject{{"result", "ok"}}));
    InfoAnswers a;
    ServerProvider::signInConferenceWithQRCode("mobile/meeting/sign/1024", written(a.block()));
    ASSERT_TRUE(a.wait());
    EXPECT_EQ(a.count, 1);
    EXPECT_TRUE(a.info->bSuccess);
    // Success carries no data: the reply's "result" member is not passed on to the caller.
    EXPECT_FALSE(a.info->data.isValid());
    // The log spans all paths, so an extra request to any address fails here, not just a repeat of
    // this one.
    ASSERT_EQ(server->requests().size(), 1);
    EXPECT_EQ(server->requests().first().method, "GET");
    EXPECT_EQ(server->requests().first().rawPath, rest("mobile/meeting/sign/1024"));
}

TEST_F(SingleCallsTest, OtherScannedTextsSendNothing)
{
    // Texts that miss the accepted form, a configured prefix followed by a plain path. Some are
    // near misses: "mobile/meetingRoom/1" begins with "mobile/meeting" but lacks the slash that
    // ends the prefix, and "mobile/meeting/42\n" differs from a good code by its last character,
    // which a regular expression ending in $ would still match.
    for (const QString text : {"",
                               "mobilelogout",
                               "../x",
                               "mobile/meeting/../../mobilelogout",
                               "http://elsewhere/mobile/meeting/1",
                               "//elsewhere/mobile/meeting/1",
                               "mobile/meeting/",
                               "mobile/meeting//1",
                               "mobile/meeting/1?next=x",
                               "mobile/meeting/1#x",
                               "mobile/meeting/%2e%2e/x",
                               "mobile/meeting/ 1",
                               "mobile/stream/delete/5",
                               "/mobile/meeting/1",
                               "mobile/meetingRoom/1",
                               "mobile\\meeting\\1",
                               "mobile/meeting/42\n",
                               "mobile/meeting/42\r\n",
                               "mobile/meeting/4\n2",
                               "mobile/meeting/42\t",
                               "mobile/meeting\n/42"}) {
        SCOPED_TRACE(text.toStdString());
        InfoAnswers a;
        ServerProvider::signInConferenceWithQRCode(text, written(a.block()));
        ASSERT_TRUE(a.wait());
        // A refusal is answered exactly once through the same block as a server reply, so a caller
        // that waits for its answer is not left hanging.
        EXPECT_EQ(a.count, 1);
        EXPECT_FALSE(a.info->bSuccess);
        EXPECT_EQ(a.info->strErrorMsg, "无效的签到二维码");
    }
    EXPECT_TRUE(server->requests().isEmpty());
}

TEST_F(SingleCallsTest, SignInPrefixesComeFromTheSetting)
{
    // The setting is a comma-separated list. The blank after the comma must not become part of the
    // second prefix, or "mobile/meeting/sign/7" would stop matching.
    AppConfig::setOverride("net/qr_signin_prefixes", "mobile/checkin/, mobile/meeting/");
    EXPECT_TRUE(ServerProvider::isSignInPath("mobile/checkin/7"));
    EXPECT_TRUE(ServerProvider::isSignInPath("mobile/meeting/sign/7"));
    EXPECT_FALSE(ServerProvider::isSignInPath("mobile/other/7"));
}

TEST_F(SingleCallsTest, ARefusedSignInOfAGoneScreenIsNotAnswered)
{
    InfoAnswers a;
    auto *screen = new QObject;
    // This text is refused without a request, so the answer comes from the client itself. A count
    // of 0 after the delete shows that it is neither given during the call nor delivered once the
    // owner is gone.
    ServerProvider::signInConferenceWithQRCode("mobilelogout", written(a.block(screen)));
    delete screen;
    drainEvents();
    EXPECT_EQ(a.count, 0);
}

TEST_F(SingleCallsTest, DrawAnswersThePrize)
{
    // The draw succeeds even when nothing is won: the id is then "-1" and the null content becomes
    // a null name. A missing id reads as an empty string, and missing or null numbers read as 0.
    // nLotteryNum comes from "numberPeople" and nLotteryLeftNum from "surplus". The image path
    // "/l/1.png" loses its leading slash before it is joined to the server address.
    struct Case
    {
        const char *name;
        QJsonObject reply;
        QString id, name_, image;
        qint64 num, left;
    } cases[] = {
        {"nothing won",
         {{"id", -1},
          {"content", QJsonValue::Null},
          {"numberPeople", QJsonValue::Null},
          {"downloadImageUri", ""}},
         "-1",
         QString(),
         "",
         0,
         0},
        {"a prize",
         {{"id", 41},
          {"content", "一等奖"},
          {"numberPeople", 2},
          {"surplus", 1},
          {"downloadImageUri", "/l/1.png"},
          {"userNames", "李四"}},
         "41",
         "一等奖",
         ServerURL::getServerURL() + "l/1.png",
         2,
         1},
        {"no id", {{"content", "二等奖"}}, "", "二等奖", "", 0, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The same path is registered again for each case, so the newest reply must be the one
        // served.
        server->on("GET", rest("mobile/lottery/40"), Reply::json(c.reply));
        InfoAnswers a;
        ServerProvider::drawLotteryAction("40", written(a.block()));
        ASSERT_TRUE(a.wait());
        ASSERT_TRUE(a.info->bSuccess);
        const auto prize = recordOf<LotteryOptionVo>(a.info->data);
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->strLotteryOptionID, c.id);
        EXPECT_EQ(prize->strLotteryName, c.name_);
        // QString compares null and empty as equal, so the line above cannot tell them apart; this
        // one can.
        EXPECT_EQ(prize->strLotteryName.isNull(), c.name_.isNull());
        EXPECT_EQ(prize->strLotteryImgUrl, c.image);
        EXPECT_EQ(prize->nLotteryNum, c.num);
        EXPECT_EQ(prize->nLotteryLeftNum, c.left);
    }
}

TEST_F(SingleCallsTest, SignupSendsTheFormAndOnlyGivenFields)
{
    server->on("POST", rest("mobile/meeting/signup"), Reply::json(QJsonObject{}));
    UserVo form;
    form.strMeetingID = "m-3";
    form.strUserName = "张三";
    form.gender = 1;
    form.strPhoneNumber = "13800000000";
    form.strEmail = "z@x.com";
    form.strDepartmentId = "11";
    InfoAnswers plain;
    ServerProvider::signupMeeting(form, written(plain.block()));
    ASSERT_TRUE(plain.wait());
    EXPECT_TRUE(plain.info->bSuccess);
    const QJsonObject base{{"meetingId", "m-3"},           {"memberName", "张三"}, {"gender", 1},
                           {"phoneNumber", "13800000000"}, {"email", "z@x.com"},   {"departmentId", "11"}};
    // Whole objects are compared, so a member sent for a form field left unset, or a "fieldList"
    // without custom fields, fails the test.
    EXPECT_EQ(lastBody(rest("mobile/meeting/signup")), base);

    // Custom fields are renamed on the way out: strID becomes "id" and strValue becomes
    // "diyValue". A field with an empty value is still sent and not dropped.
    form.aryCustomField = {QVariantMap{{"strID", "f1"}, {"strValue", "素食"}},
                           QVariantMap{{"strID", "f2"}, {"strValue", ""}}};
    InfoAnswers withFields;
    ServerProvider::signupMeeting(form, written(withFields.block()));
    ASSERT_TRUE(withFields.wait());
    QJsonObject expected = base;
    expected.insert("fieldList", QJsonArray{QJsonObject{{"id", "f1"}, {"diyValue", "素食"}},
                                            QJsonObject{{"id", "f2"}, {"diyValue", ""}}});
    EXPECT_EQ(lastBody(rest("mobile/meeting/signup")), expected);
}

TEST_F(SingleCallsTest, SnapshotTypesAndLinks)
{
    // Type 4 maps to "Q", 2 to "A" and 1 to "S", while both 3 and 0 give "B". The answer id goes
    // out just for type 4 and when it is not empty: type 2 with "a9" sends no "answerId".
    struct Case
    {
        int type;
        QString answerID;
        QJsonObject body;
    } cases[] = {
        {4, "", {{"targetId", "t"}, {"targetType", "Q"}}},
        {4, "a9", {{"targetId", "t"}, {"targetType", "Q"}, {"answerId", "a9"}}},
        {2, "a9", {{"targetId", "t"}, {"targetType", "A"}}},
        {1, "", {{"targetId", "t"}, {"targetType", "S"}}},
        {3, "", {{"targetId", "t"}, {"targetType", "B"}}},
        {0, "", {{"targetId", "t"}, {"targetType", "B"}}},
    };
    server->on("POST", rest("mobile/snapshot/snapshot"), Reply::json(QJsonObject{}));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        InfoAnswers a;
        ServerProvider::getShareInformation("t", c.type, c.answerID, a.block());
        ASSERT_TRUE(a.wait());
        EXPECT_EQ(lastBody(rest("mobile/snapshot/snapshot")), c.body);
    }

    struct Link
    {
        QString link, want;
    } links[] = {
        {"/share/7.html", ServerURL::getServerURL() + "share/7.html"},
        {"HTTP://Example.com/x", "HTTP://Example.com/x"},
        {"see http://example.com/y", "see http://example.com/y"},
        {"", ""},
    };
    for (const auto &l : links) {
        SCOPED_TRACE(l.link.toStdString());
        server->on("POST", rest("mobile/snapshot/snapshot"),
                   Reply::json(QJsonObject{
                       {"link", l.link}, {"picture", "/pic/7.png"}, {"title", "标题"}, {"snapDes", "摘要"}}));
        InfoAnswers a;
        ServerProvider::getShareInformation("7", 0, "", a.block());
        ASSERT_TRUE(a.wait());
        const auto info = recordOf<ShareInfoVo>(a.info->data);
        ASSERT_NE(info, nullptr);
        // The reply holds no id, so this is the id given to the call.
        EXPECT_EQ(info->strResID, "7");
        EXPECT_EQ(info->strLinkURL, l.want);
        // Unlike the link, the picture path is kept as sent, without the server address.
        EXPECT_EQ(info->strImageURL, "/pic/7.png");
        EXPECT_EQ(info->strTitle, "标题");
        EXPECT_EQ(info->strContent, "摘要");
    }
}
