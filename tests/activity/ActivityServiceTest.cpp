// The activity service's calls and its readers of activities and projects.
#include "support/NetTest.h"

#include "activity/ActivityService.h"
#include "core/model/BlogVo.h"
#include "core/skin/SkinManage.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

using Call = std::function<void(ServerResultBlock)>;

// Fixture for the activity calls: it adds ways to see what was sent and what a reading should
// give, on top of the fake server that NetTest provides.
class ActivityServiceTest : public NetTest
{
protected:
    // Takes the newest recorded request for the path, so a loop that calls one address repeatedly
    // compares each pass with its own request. With nothing recorded it gives an empty object, so
    // a comparison with a filled body fails instead of last() being called on an empty list.
    QJsonObject lastBody(const QString &path) const
    {
        const auto requests = server->requestsTo(rest(path));
        return requests.isEmpty() ? QJsonObject() : requests.last().json.toObject();
    }

    // Data that does not parse, or that has no "current" array, ends as an empty array through
    // Qt's fallbacks. The size checks against 3 then fail, before an entry is read.
    static QJsonArray current()
    {
        return QJsonDocument::fromJson(FakeServer::readDataFile("net/activity_list.json"))
            .object()
            .value("current")
            .toArray();
    }

    // Builds the expected absolute form of a relative address: "upload/a.jpg" becomes the server's
    // base followed by kvr/upload/a.jpg. It asks the running server for the base, so no host or
    // port is written into the expectations.
    QString whole(const QString &path) const { return server->baseUrl("kvr/" + path); }
};

} // namespace

TEST_F(ActivityServiceTest, ReadingAnActivity)
{
    // The night skin is on while the list is read, so that the strContent check below shows the
    // class name article-content coming through unchanged under it.
    SkinManage::setCurrentSkin(SkinManage::kNightSkin); // activities keep their body's class
    const auto list = ActivityService::getActivityListByJSONArray(current());
    // Set back before the first ASSERT, because a failing ASSERT returns from the test and would
    // leave the night skin on for whatever runs next in this process.
    SkinManage::setCurrentSkin(SkinManage::kDaySkin);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3);
    const BlogVo &a = *list->at(0);
    EXPECT_EQ(a.streamId, "701");
    EXPECT_EQ(a.strBlogType, "activity");
    // A list keeps the line feed as it is. The detail call, tested further down with the same
    // record, gives <br/> in its place.
    EXPECT_EQ(a.strContent, "第一行\n第二行 <div class=\"article-content\"></div>");
    EXPECT_EQ(a.nProjectJoinNum, 2);
    EXPECT_TRUE(a.bCollection);
    EXPECT_EQ(a.nComefrom, 14);
    EXPECT_EQ(a.nBlogType, 1);
    EXPECT_EQ(a.strRefID, "9001");
    EXPECT_EQ(a.strPictureUrl, whole("upload/a.jpg"));
    // Both kinds of address in one list: the relative one gets the server's base, while the one
    // that already has a scheme stays untouched, capitals included.
    EXPECT_EQ(a.aryPictureUrl, (QStringList{whole("upload/b-mid.jpg"), "HTTP://cdn.example.com/c.jpg"}));
    EXPECT_EQ(a.vestImg, whole("avatar/5.png"));
    EXPECT_EQ(a.nHotValue, 12);
    // The index counts from 1 in the order of the array, which is why the third entry is expected
    // to have 3 further down.
    EXPECT_EQ(a.nIndex, 1);
    EXPECT_EQ(a.nSignupMemberNum, 20);
    EXPECT_EQ(a.nTotalMemberNum, 50);
    EXPECT_EQ(a.nUpIntegral, -1);
    EXPECT_EQ(a.nDownIntegral, -1);
    EXPECT_EQ(a.nActivityJoinRank, -1);
    EXPECT_EQ(a.strMentionID, "0");
    EXPECT_EQ(a.strActivityAddress, "湖边");
    EXPECT_EQ(a.strActivityStartDateTime, "2016-05-02 08:00:00");
    EXPECT_EQ(a.nActivitySignupNum, 12);
    ASSERT_EQ(a.aryMeetingField.size(), 1);
    EXPECT_EQ(a.aryMeetingField[0]->nMaxLength, 100);
    ASSERT_EQ(a.aryTagList.size(), 1);
    EXPECT_EQ(a.aryTagList[0]->strTagType, "A");
    ASSERT_EQ(a.aryAttachmentList.size(), 1);
    EXPECT_EQ(a.aryAttachmentList[0]->strAttachmentURL, whole("files/map.png"));
    ASSERT_EQ(a.aryActivityUser.size(), 2);
    EXPECT_EQ(a.aryActivityUser[1]->strUserName, "王五");
    // What only shares carry is not read for activities.
    EXPECT_TRUE(a.aryVideoUrl.isEmpty());
    EXPECT_EQ(a.voteVo, nullptr);
    EXPECT_EQ(a.lotteryVo, nullptr);
    EXPECT_EQ(a.redPacketVo, nullptr);
    EXPECT_TRUE(a.aryComment.isEmpty());
    EXPECT_EQ(a.nSurveyFlag, 0);

    ASSERT_EQ(a.aryActivityProject.size(), 3);
    const ActivityProjectVo &p = *a.aryActivityProject[0];
    EXPECT_EQ(p.strID, "801");
    EXPECT_EQ(p.strBlogID, "701");
    EXPECT_EQ(p.strCreateID, "5");
    EXPECT_EQ(p.strProjectName, "上午场");
    EXPECT_TRUE(p.bShow);
    EXPECT_EQ(p.strEndDateTime, "2016-05-01 00:00:00");
    EXPECT_EQ(p.strActivityStartTime, "2016-05-02 08:00:00");
    EXPECT_EQ(p.strActivityEndTime, "2016-05-02 11:00:00");
    EXPECT_EQ(p.strAddress, "湖边");
    EXPECT_EQ(p.nStatus, 3);
    EXPECT_EQ(p.nSignupCount, 12);
    EXPECT_EQ(p.nSelfSignup, 1);
    EXPECT_EQ(p.strRealName, "张三");
    EXPECT_EQ(p.strDepartmentName, "销售公司");
    EXPECT_EQ(p.strPhoneNumber, "13800138000");
    EXPECT_EQ(p.strProjectDesc, "10 公里");
    const ActivityProjectVo &noSignup = *a.aryActivityProject[1];
    // isNull() is stricter than isEmpty(): a reader that stored "" for a person who has not signed
    // up would fail here. Code that tells the two apart relies on this.
    EXPECT_TRUE(noSignup.strRealName.isNull());
    EXPECT_TRUE(noSignup.strPhoneNumber.isNull());
    EXPECT_TRUE(noSignup.strDepartmentName.isNull());
    EXPECT_EQ(noSignup.nStatus, 0);
    EXPECT_TRUE(a.aryActivityProject[2]->bShow);

    // The second record covers the sparse case: its lists come out empty, and its mention ID is a
    // null string where the first record has "0".
    const BlogVo &odd = *list->at(1);
    EXPECT_EQ(odd.nHotValue, -3);
    EXPECT_TRUE(odd.aryActivityProject.isEmpty());
    EXPECT_TRUE(odd.aryActivityUser.isEmpty());
    EXPECT_TRUE(odd.strMentionID.isNull());
    EXPECT_EQ(list->at(2)->nIndex, 3);

    // Input that is not an array gives a null result, while an empty array gives a list with no
    // entries. Callers can thus tell unusable data from an activity list that happens to be empty,
    // but must check for null before using the list.
    EXPECT_FALSE(ActivityService::getActivityListByJSONArray(QJsonObject{}));
    EXPECT_TRUE(ActivityService::getActivityListByJSONArray(QJsonArray{})->isEmpty());
    EXPECT_FALSE(ActivityService::getProjectListByJSONArray(QJsonValue("x")));
}

TEST_F(ActivityServiceTest, Home)
{
    // Each case names the keys of the reply and which result fields must then be filled: "current"
    // goes to data and "review" to data2, independently of each other. In the first case review is
    // an empty array and data2 is still valid, so the presence of the key counts and not the
    // number of entries.
    struct Case
    {
        const char *name;
        QJsonObject reply;
        bool hasCurrent, hasReview;
    } cases[] = {
        {"both", {{"current", current()}, {"review", QJsonArray{}}}, true, true},
        {"no current", {{"review", QJsonArray{QJsonObject{}}}}, false, true},
        {"neither", {}, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew on each pass, so that the call made in that pass is answered with its own
        // case's reply.
        server->on("GET", rest("mobile/3.0/activity/home"), Reply::json(c.reply));
        const auto info = run([](auto r) { ActivityService::getHomeActivityList(r); });
        ASSERT_TRUE(info->bSuccess);
        EXPECT_EQ(info->data.isValid(), c.hasCurrent);
        EXPECT_EQ(info->data2.isValid(), c.hasReview);
    }
    // The loop checks only whether data is valid; this last call opens it and counts the three
    // records.
    server->on("GET", rest("mobile/3.0/activity/home"), Reply::json(QJsonObject{{"current", current()}}));
    EXPECT_EQ(listOf<BlogVo>(run([](auto r) { ActivityService::getHomeActivityList(r); })->data).size(), 3);
}

TEST_F(ActivityServiceTest, DetailTurnsLineFeedsIntoBreaks)
{
    // Serves the first record of the list data as a detail reply, so any difference from
    // ReadingAnActivity comes from the call and not from the data.
    server->on("GET", rest("mobile/3.0/activity/701"), Reply::json(current().at(0)));
    const auto info = run([](auto r) { ActivityService::getActivityDetail("701", r); });
    const auto activity = recordOf<BlogVo>(info->data);
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->strContent, "第一行<br/>第二行 <div class=\"article-content\"></div>");

    // An array where an object is expected is not a failed request: the call succeeds with no
    // data. Callers therefore have to check data as well as bSuccess.
    server->on("GET", rest("mobile/3.0/activity/702"), Reply::json(QJsonArray{}));
    const auto none = run([](auto r) { ActivityService::getActivityDetail("702", r); });
    EXPECT_TRUE(none->bSuccess);
    EXPECT_FALSE(none->data.isValid());
}

TEST_F(ActivityServiceTest, AnswerCountsAreWrittenIntoTheAnswer)
{
    // The counts start at 9 so that both updates show: 3 comes from the reply, and 0 from the null
    // praise count. The title starts as "kept" while the reply sends "x", which proves that the
    // title is not copied over.
    auto answer = std::make_shared<BlogVo>();
    answer->streamId = "401";
    answer->nCommentCount = 9;
    answer->nPraiseCount = 9;
    answer->strTitle = "kept";
    server->on(
        "GET", rest("mobile/3.0/answer/401"),
        Reply::json(QJsonObject{{"commentCount", 3}, {"praiseCount", QJsonValue::Null}, {"title", "x"}}));
    const auto info = run([answer](auto r) { ActivityService::getAnswerDetail(answer, r); });
    ASSERT_TRUE(info->bSuccess);
    // Both sides are the shared object itself, so a service that filled and returned a new record
    // would fail even with the right counts.
    EXPECT_EQ(recordOf<BlogVo>(info->data), answer);
    EXPECT_EQ(answer->nCommentCount, 3);
    EXPECT_EQ(answer->nPraiseCount, 0);
    EXPECT_EQ(answer->strTitle, "kept");
}

TEST_F(ActivityServiceTest, RequestBodies)
{
    server->on("POST", rest("mobile/3.0/project/signup"), Reply::json(QJsonObject{}));
    UserVo signup;
    signup.strUserName = "张三";
    signup.strPhoneNumber = "13800138000";
    signup.strCompanyName = "销售公司";
    // The trailing underscore is needed because signed is a C++ keyword.
    const auto signed_ =
        run([&](auto r) { ActivityService::signupActivityProject("801", signup, written(r)); });
    EXPECT_TRUE(signed_->bSuccess);
    // The empty object sent back counts as success, yet it leaves no data to read.
    EXPECT_FALSE(signed_->data.isValid());
    // The whole body is compared, so a surplus key fails too. The names change on the way: the
    // project ID is sent as pId, and the user's strCompanyName as orgInfo.
    EXPECT_EQ(
        lastBody("mobile/3.0/project/signup"),
        (QJsonObject{
            {"pId", "801"}, {"realName", "张三"}, {"phoneNumber", "13800138000"}, {"orgInfo", "销售公司"}}));

    server->on("POST", rest("mobile/3.0/activity/list"),
               Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 1}}}}}));
    // Kind 1 is expected to send selfFlag, while 0 and 5 both send reviewFlag. The filter is null
    // in the first case and titleName is absent; in the second it is empty but not null, and
    // titleName is sent as "". QString's == treats null and empty as equal, so only isNull() can
    // separate them.
    struct Case
    {
        const char *name;
        QString filter;
        qint64 kind;
        QJsonObject body;
    } lists[] = {
        {"own sign-ups",
         QString(),
         1,
         {{"selfFlag", 1}, {"pageInfo", QJsonObject{{"pageNumber", 2}, {"pageSize", 20}}}}},
        {"past, empty filter",
         "",
         0,
         {{"titleName", ""},
          {"reviewFlag", 1},
          {"pageInfo", QJsonObject{{"pageNumber", 2}, {"pageSize", 20}}}}},
        {"other kind, filter",
         "跑",
         5,
         {{"titleName", "跑"},
          {"reviewFlag", 1},
          {"pageInfo", QJsonObject{{"pageNumber", 2}, {"pageSize", 20}}}}},
    };
    for (const auto &c : lists) {
        SCOPED_TRACE(c.name);
        const QString filter = c.filter;
        const qint64 kind = c.kind;
        const auto info =
            run([filter, kind](auto r) { ActivityService::getActivityList(filter, kind, 2, 20, r); });
        EXPECT_EQ(lastBody("mobile/3.0/activity/list"), c.body);
        EXPECT_EQ(listOf<BlogVo>(info->data).size(), 1);
        // The reply has no lastPage, and the flag must still be a real false: an invalid QVariant
        // does not equal QVariant(false).
        EXPECT_EQ(info->data2, QVariant(false));
    }
}

TEST_F(ActivityServiceTest, SignedUpUsers)
{
    const QString path = "mobile/3.0/project/signup/users";
    server->on(
        "POST", rest(path),
        Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{{"id", 11}}}}, {"lastPage", true}}));
    const auto info = run([](auto r) { ActivityService::getActivityUserList("701", 3, r); });
    // The caller gives just the ID and page 3; the page size of 15 is filled in by the service.
    // Changing it there has to be matched here.
    EXPECT_EQ(lastBody(path),
              (QJsonObject{{"pageInfo", QJsonObject{{"pageNumber", 3}, {"pageSize", 15}}}, {"id", "701"}}));
    ASSERT_EQ(listOf<UserVo>(info->data).size(), 1);
    // The reply has the number 11, and the record holds it as the string "11".
    EXPECT_EQ(listOf<UserVo>(info->data)[0]->strUserID, "11");
    EXPECT_EQ(info->data2, QVariant(true));

    // With no users on the page, data stays invalid instead of holding an empty list, while data2
    // still says whether this was the last page. A caller that pages on must cope with success
    // without data.
    server->on("POST", rest(path), Reply::json(QJsonObject{{"content", QJsonArray{}}}));
    const auto empty = run([](auto r) { ActivityService::getActivityUserList("701", 4, r); });
    EXPECT_TRUE(empty->bSuccess);
    EXPECT_FALSE(empty->data.isValid());
    EXPECT_EQ(empty->data2, QVariant(false));
}

TEST_F(ActivityServiceTest, EveryCallFailsWithTheLayersText)
{
    // This test sets up no reply for any address, so each call below runs into a failure.
    auto answer = std::make_shared<BlogVo>();
    UserVo user;
    // The std::function type lets calls with different arguments share one loop. The user is
    // captured by reference and so has to outlive the loop, whereas the answer is shared by value.
    const Call calls[] = {
        [](auto r) { ActivityService::getHomeActivityList(r); },
        [](auto r) { ActivityService::getActivityDetail("1", r); },
        [answer](auto r) { ActivityService::getAnswerDetail(answer, r); },
        [&user](auto r) { ActivityService::signupActivityProject("1", user, written(r)); },
        [](auto r) { ActivityService::getActivityList(QString(), 0, 1, 10, r); },
        [](auto r) { ActivityService::getActivityUserList("1", 1, r); },
    };
    for (const Call &call : calls) {
        const auto info = run(call);
        EXPECT_FALSE(info->bSuccess);
        EXPECT_EQ(info->strErrorMsg, "网络错误,请稍后再试");
        // A failure must leave both fields invalid, not just data, since other tests read data2 as
        // a flag or as a second list.
        EXPECT_FALSE(info->data.isValid());
        EXPECT_FALSE(info->data2.isValid());
    }
}
