// The earlier activity detail and project pages without their screens.
#include "support/NetTest.h"

#include "activity/signup/ActivityDetailOldModel.h"
#include "activity/signup/ActivityProjectOldModel.h"
#include "core/CommonSession.h"
#include "core/Counts.h"
#include "core/model/FieldVo.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <limits>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

// Both paths go through rest() where a reply is registered and where requests are counted, so the
// two sides match on the same address.
const QString kMeeting = QStringLiteral("mobile/meeting/signup");
const QString kOldSignup = QStringLiteral("mobile/3.0/project/signup");

// Drives the two models against the fake server with no screen. A test registers replies, calls
// the model, waits on a request count or a signal, and then reads the JSON that was sent. Answers
// arrive through the event loop, so a check on a result has to come after its WAIT_FOR.
class ActivityOldModelsTest : public NetTest
{
protected:
    void SetUp() override
    {
        NetTest::SetUp();
        auto me = std::make_shared<UserVo>();
        // This id decides the later cases: a project whose member list holds 1001 counts as signed
        // up, and an activity created by 1001 makes the user its creator.
        me->strUserID = "1001";
        Common::setCurrentUserVo(me);
    }
    QJsonObject body(const QString &path) const
    {
        // Gives the newest request, so after two sign-ups it is the second one's body. last()
        // needs a list that is not empty, so wait for the request before calling this.
        return server->requestsTo(rest(path)).last().json.toObject();
    }

    // strRealName stays unset, so the name that memberText prints for this user can come only from
    // strUserName. The other values differ from one another, which lets each printed line be
    // traced to its field.
    static std::shared_ptr<UserVo> member(const QString &id)
    {
        auto user = std::make_shared<UserVo>();
        user->strUserID = id;
        user->strUserName = "成员" + id;
        user->strPhoneNumber = "139";
        user->strCompanyName = "总部";
        user->strPosition = "工程师";
        return user;
    }
};

} // namespace

TEST_F(ActivityOldModelsTest, TheMeetingBlockFollowsThePostInOrder)
{
    using State = ActivityDetailOldModel::MeetingState;
    // The rows fix the precedence. Row one is both signed up and overdue and still reads SignedUp;
    // row two is overdue with 19 of 20 places free and reads Over. The last two stand on either
    // side of the limit: 19 of 20 is Open, 20 of 20 is Full.
    struct Case
    {
        qint64 surveyFlag;
        bool overdue;
        qint64 signed_, total;
        State state;
        const char *title;
    } cases[] = {
        {1, true, 1, 20, State::SignedUp, "你已报名"}, // signed up comes first
        {0, true, 1, 20, State::Over, "报名已经结束"},
        {0, false, 19, 20, State::Open, "我要报名"},
        {0, false, 20, 20, State::Full, "报名人数已满"},
    };
    // One model takes all four posts in turn, so setPost must replace what the previous post led
    // to.
    ActivityDetailOldModel model;
    for (const Case &c : cases) {
        auto post = std::make_shared<BlogVo>();
        post->nSurveyFlag = c.surveyFlag;
        post->bOverDue = c.overdue;
        post->nSignupMemberNum = c.signed_;
        post->nTotalMemberNum = c.total;
        model.setPost(post);
        EXPECT_EQ(model.meetingState(), c.state);
        EXPECT_EQ(ActivityDetailOldModel::meetingTitle(c.state), QString::fromUtf8(c.title));
    }
}

TEST_F(ActivityOldModelsTest, TheDetailsTexts)
{
    ActivityDetailOldModel model;
    auto post = std::make_shared<BlogVo>();
    model.setPost(post);
    EXPECT_TRUE(model.remarkText().isEmpty()) << "rank -1 shows no remark";
    // The post is changed after setPost with no second call. The model shares the object and works
    // out the text anew each time, so the new values show. Rank 0 is a real rank and has a remark;
    // it is -1 that hides it.
    post->nActivityJoinRank = 0;
    post->nUpIntegral = 5;
    post->nDownIntegral = 2;
    EXPECT_EQ(model.remarkText(), "该活动前 0 位报名者可获得 5 积分，其余可获得 2 积分。");
    // The switch to MB comes strictly above 1048576 bytes: that size is still 1048576 / 1024 =
    // 1024.00 KB, and one byte more becomes 1.00 MB.
    EXPECT_EQ(ActivityDetailOldModel::attachmentSizeText(1048576), "1024.00 KB");
    EXPECT_EQ(ActivityDetailOldModel::attachmentSizeText(1048577), "1.00 MB");
}

TEST_F(ActivityOldModelsTest, TheMeetingSignupsSevenChecks)
{
    using Inputs = ActivityDetailOldModel::Inputs;
    // Each refused row has a single fault, so its message shows which check caught it. A phone
    // number of 7 or 12 digits is refused, while 8 digits pass on to the mail check and 11 are
    // accepted. The last row shows that a name of one space is not empty.
    const struct
    {
        Inputs inputs;
        const char *message;
    } cases[] = {
        {{"", "男", "13800001111", "a@b.cn", "9"}, "姓名不能为空"},
        {{"李", "", "13800001111", "a@b.cn", "9"}, "性别不能为空"},
        {{"李", "男", "", "a@b.cn", "9"}, "电话不能为空"},
        {{"李", "男", "1380000", "a@b.cn", "9"}, "电话号码格式不正确"},
        {{"李", "男", "138000011112", "a@b.cn", "9"}, "电话号码格式不正确"},
        {{"李", "男", "13800001", "", "9"}, "邮箱不能为空"},
        {{"李", "男", "13800001", "a@b", "9"}, "邮箱格式不正确"},
        {{"李", "男", "13800001111", "a@b.cn", ""}, "所属公司不能为空"},
        {{" ", "女", "13800001111", "a@b.cn", "9"}, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ActivityDetailOldModel::check(c.inputs), QString::fromUtf8(c.message)) << c.message;
}

TEST_F(ActivityOldModelsTest, TheMeetingSignupSendsGenderAndCustomFields)
{
    server->on("POST", rest(kMeeting), Reply::json(QJsonObject{}));
    // A successful sign-up makes the model read the post again, and this answers that load. It
    // carries no custom fields, which matters for the last check of the test.
    server->on("GET", rest("mobile/blog/5"), Reply::json(QJsonObject{{"id", 5}, {"refId", 77}}));
    ActivityDetailOldModel model;
    auto post = std::make_shared<BlogVo>();
    post->streamId = "5";
    post->strRefID = "77";
    model.setPost(post);
    QSignalSpy loaded(&model, &ActivityDetailOldModel::loaded);

    model.signup({"李娜", "女", "13800001111", "a@b.cn", "9"});
    // What is checked first is what the server had.
    WAIT_FOR(server->countOf(rest(kMeeting)) == 1);
    QJsonObject sent = body(kMeeting);
    // 女 is sent as the number 0 and 男, further down, as 1.
    EXPECT_EQ(sent.value("gender"), QJsonValue(0));
    EXPECT_EQ(sent.value("meetingId"), QJsonValue("77"));
    EXPECT_FALSE(sent.contains("fieldList")) << "no custom fields, no key";
    WAIT_FOR(loaded.count() == 1) << "the post is read again after a sign-up";

    auto withFields = std::make_shared<BlogVo>();
    withFields->streamId = "5";
    // Two fields but one typed value: the second must still be sent, with an empty diyValue, and
    // in the post's order.
    for (const char *id : {"1", "2"}) {
        auto field = std::make_shared<FieldVo>();
        field->strID = id;
        withFields->aryMeetingField.append(field);
    }
    model.setPost(withFields);
    // The index is the field's place in aryMeetingField, not its id: place 0 is sent under id "1".
    model.setFieldValue(0, "蓝色");
    model.signup({"李娜", "男", "13800001111", "a@b.cn", "9"});
    WAIT_FOR(server->countOf(rest(kMeeting)) == 2);
    sent = body(kMeeting);
    EXPECT_EQ(sent.value("gender"), QJsonValue(1));
    EXPECT_EQ(sent.value("fieldList").toArray(), (QJsonArray{QJsonObject{{"id", "1"}, {"diyValue", "蓝色"}},
                                                             QJsonObject{{"id", "2"}, {"diyValue", ""}}}));
    WAIT_FOR(loaded.count() == 2);
    EXPECT_EQ(model.fieldValue(0), "蓝色") << "typed values outlive the reload";
}

TEST_F(ActivityOldModelsTest, TheProjectPagesStatesAndMembers)
{
    using State = ActivityProjectOldModel::State;
    auto activity = std::make_shared<BlogVo>();
    activity->strCreateBy = "2000";
    // Membership changes the state of a project with status 3 from Form to SignedUp, but status 1
    // reads Ended even for a member.
    const struct
    {
        qint64 status;
        bool signedUp;
        State state;
    } cases[] = {
        {3, false, State::Form},       {3, true, State::SignedUp}, {1, true, State::Ended},
        {2, false, State::NotStarted}, {0, false, State::Nothing},
    };
    for (const auto &c : cases) {
        auto project = std::make_shared<ActivityProjectVo>();
        project->nStatus = c.status;
        if (c.signedUp)
            project->aryMemberList.append(QVariant::fromValue(member("1001")));
        ActivityProjectOldModel model(project, activity);
        EXPECT_EQ(model.state(), c.state) << c.status;
        EXPECT_EQ(model.showsMembers(), false) << "bShow off and not the creator";
        // Set on the shared project after the model was made, so the model must read it at each
        // call. With bShow on, the members show in the two rows whose list holds the user, the
        // ended one included.
        project->bShow = true;
        EXPECT_EQ(model.showsMembers(), c.signedUp);
    }
    auto project = std::make_shared<ActivityProjectVo>();
    // The list holds somebody else and bShow is untouched, so being the creator is the one thing
    // that can show the members here.
    project->aryMemberList.append(QVariant::fromValue(member("3")));
    activity->strCreateBy = "1001";
    ActivityProjectOldModel creator(project, activity);
    EXPECT_TRUE(creator.showsMembers()) << "the creator sees them always";
    EXPECT_EQ(creator.memberText(*member("3")),
              "真实姓名：成员3\r\n电话号码：139\r\n所属单位：总部\r\n职位名称：工程师");
    // The same model now answers for a user who is not the creator, and the phone number and
    // position drop out of the text.
    activity->strCreateBy = "2000";
    EXPECT_EQ(creator.memberText(*member("3")), "真实姓名：成员3\r\n所属单位：总部");
}

TEST_F(ActivityOldModelsTest, OnlyAPhoneNumberIsDialled)
{
    EXPECT_EQ(ActivityProjectOldModel::dialUrl("13800001111"), QUrl("tel://13800001111"));
    EXPECT_EQ(ActivityProjectOldModel::dialUrl("+8613800001111"), QUrl("tel://+8613800001111"));
    // A plus sign counts only at the front, and nothing but digits may follow. The row ending in a
    // newline is there because a pattern closed with a plain $ also matches before a final
    // newline.
    for (const char *bad : {"", "138 0000", "1+38", "138;rm", "tel:1", "http://x", "13800001111\n"})
        EXPECT_EQ(ActivityProjectOldModel::dialUrl(bad), std::nullopt) << bad;
}

TEST_F(ActivityOldModelsTest, AProjectSignupShowsTheUserSignedUp)
{
    server->on("POST", rest(kOldSignup), Reply::json(QJsonObject{}));
    auto project = std::make_shared<ActivityProjectVo>();
    project->strID = "9";
    project->nStatus = 3;
    // The project model takes a null activity; signing up and reading the state must work without
    // one.
    ActivityProjectOldModel model(project, nullptr);
    QSignalSpy tips(&model, &ActivityProjectOldModel::tipRequested);
    QSignalSpy changed(&model, &ActivityProjectOldModel::changed);
    // An empty position stops the sign-up with a tip before anything is sent.
    model.signup({"李", "139", "总部", ""});
    ASSERT_EQ(tips.count(), 1);
    EXPECT_EQ(tips.first().first().toString(), "职位名称不能为空");
    model.signup({"李", "139", "总部", "工程师"});
    WAIT_FOR(changed.count() == 1);
    // The whole object is compared, which shows that the position is required of the user yet not
    // sent.
    EXPECT_EQ(body(kOldSignup),
              (QJsonObject{{"pId", "9"}, {"realName", "李"}, {"phoneNumber", "139"}, {"orgInfo", "总部"}}));
    EXPECT_EQ(changed.count(), 1);
    // The reply was an empty object, so the model itself has to enter the user as signed up.
    EXPECT_EQ(model.state(), ActivityProjectOldModel::State::SignedUp);
    // The height keeps the picture's proportions at the given width: 270 * 200 / 400 = 135.
    EXPECT_EQ(ActivityProjectOldModel::pictureHeight(QSizeF(400, 200), 270), 135);
    EXPECT_EQ(ActivityProjectOldModel::scrollFor(400, 0, 568, 64), std::optional<double>(320));
    EXPECT_EQ(ActivityProjectOldModel::scrollFor(200, 0, 568, 64), std::nullopt);
}

TEST_F(ActivityOldModelsTest, ASignupAddsToACountAtItsBoundWithoutOverflow)
{
    server->on("POST", rest(kOldSignup), Reply::json(QJsonObject{}));
    // Adding one to the largest qint64 would be signed overflow, which is undefined in C++. The
    // bound has to be tested before the addition; both starting counts end at Counts::kMax.
    for (const qint64 count : {Counts::kMax, std::numeric_limits<qint64>::max()}) {
        auto project = std::make_shared<ActivityProjectVo>();
        project->strID = "9";
        project->nStatus = 3;
        project->nSignupCount = count;
        ActivityProjectOldModel model(project, nullptr);
        QSignalSpy changed(&model, &ActivityProjectOldModel::changed);
        model.signup({"李", "139", "总部", "工程师"});
        WAIT_FOR(changed.count() == 1);
        EXPECT_EQ(project->nSignupCount, Counts::kMax);
    }
}

TEST_F(ActivityOldModelsTest, APageOpenedAgainWhileItsMeetingSignupTravelsKeepsItsButtonOff)
{
    server->on("GET", rest("mobile/blog/5"), Reply::json(QJsonObject{{"id", 5}, {"refId", 77}}));
    // Makes a new post for each page, so the two pages share no object. The second can learn of
    // the running sign-up only through what the posts have in common, such as their ids.
    const auto meetingPost = [] {
        auto post = std::make_shared<BlogVo>();
        post->streamId = "5";
        post->strRefID = "77";
        return post;
    };
    const struct
    {
        const char *name;
        bool succeeds;
    } cases[] = {{"a success loads the post again", true}, {"a failure lets the button on", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server->on("POST", rest(kMeeting),
                   c.succeeds ? Reply::json(QJsonObject{}) : Reply::json(QJsonObject{{"msg", "满员"}}, 500));
        // The server's counts run on through both cases, so each case measures from where it
        // began.
        const int sent = server->countOf(rest(kMeeting));
        const int loads = server->countOf(rest("mobile/blog/5"));
        auto first = std::make_unique<ActivityDetailOldModel>();
        first->setPost(meetingPost());
        first->signup({"李娜", "女", "13800001111", "a@b.cn", "9"});

        ActivityDetailOldModel again;
        again.setPost(meetingPost());
        QSignalSpy loaded(&again, &ActivityDetailOldModel::loaded);
        QSignalSpy failed(&again, &ActivityDetailOldModel::signupFailed);
        EXPECT_TRUE(again.isSigningUp());
        again.signup({"李娜", "女", "13800001111", "a@b.cn", "9"});
        // The first page goes before the event loop has run again, so its request is still under
        // way. The answer must then reach the second page, whose own call was ignored.
        first.reset();
        // Exactly one of the two signals may come; the next line tells which.
        WAIT_FOR(loaded.count() + failed.count() == 1);
        EXPECT_EQ(loaded.count(), c.succeeds ? 1 : 0);
        EXPECT_FALSE(again.isSigningUp());
        EXPECT_EQ(server->countOf(rest(kMeeting)), sent + 1) << "the second page sent nothing";
        EXPECT_EQ(server->countOf(rest("mobile/blog/5")), loads + (c.succeeds ? 1 : 0))
            << "only the open page reads the post again";
    }
}

TEST_F(ActivityOldModelsTest, AProjectSignupLeftOnItsWayStillShowsOnThePageOpenedAgain)
{
    server->on("POST", rest(kOldSignup), Reply::json(QJsonObject{}));
    // Unlike the meeting test, both pages hold the same project object here.
    auto project = std::make_shared<ActivityProjectVo>();
    project->strID = "9";
    project->nStatus = 3;
    auto first = std::make_unique<ActivityProjectOldModel>(project, nullptr);
    first->signup({"李", "139", "总部", "工程师"});
    first.reset();
    ActivityProjectOldModel again(project, nullptr);
    QSignalSpy changed(&again, &ActivityProjectOldModel::changed);
    EXPECT_TRUE(again.isSigningUp());
    again.signup({"李", "139", "总部", "工程师"});
    WAIT_FOR(changed.count() == 1);
    EXPECT_EQ(server->countOf(rest(kOldSignup)), 1);
    EXPECT_EQ(again.state(), ActivityProjectOldModel::State::SignedUp);
    // Two pages called signup for one user, yet the user is entered once.
    EXPECT_EQ(again.members().size(), 1);
}
