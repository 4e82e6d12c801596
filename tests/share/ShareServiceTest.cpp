// The share service's calls and the photo viewer's picture pairs.
#include "support/NetTest.h"

#include "core/model/BlogVo.h"
#include "core/model/TagVo.h"
#include "share/BlogPictureHelper.h"
#include "share/ReportUserVo.h"
#include "share/ShareService.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

namespace {

using Call = std::function<void(ServerResultBlock)>;

// The fixture adds nothing to NetTest and only gives these tests a suite name of their own. TEST_F
// builds a new fixture object for each test.
class ShareServiceTest : public NetTest
{};

} // namespace

TEST_F(ShareServiceTest, ShieldAndRestoreAreBareGets)
{
    // The body says result is false, yet the test expects success below: these calls take their
    // outcome from the reply arriving, not from what its body says.
    server->on("GET", rest("mobile/3.0/user/shield/42"), Reply::json(QJsonObject{{"result", false}}));
    server->on("GET", rest("mobile/3.0/user/shield/release/42"), Reply::json(QJsonObject{}));
    const auto shield = run([](auto r) { ShareService::shieldUserByID("42", written(r)); });
    const auto restore = run([](auto r) { ShareService::restoreShieldUserByID("42", written(r)); });
    for (const auto &info : {shield, restore}) {
        EXPECT_TRUE(info->bSuccess);
        EXPECT_FALSE(info->data.isValid());
    }
    // One request per call, so two in all. The check also keeps the loop below from passing on an
    // empty list.
    ASSERT_EQ(server->requests().size(), 2);
    for (const auto &request : server->requests()) {
        EXPECT_EQ(request.method, "GET");
        EXPECT_TRUE(request.body.isEmpty());
    }
}

TEST_F(ShareServiceTest, ShieldList)
{
    const QString path = rest("mobile/3.0/user/shield/list");
    // The id is a JSON number here and is expected as the string "7", and the image path is
    // relative. No gender is sent, so the 2 expected below is what a user has when the reply is
    // silent.
    server->on(
        "POST", path,
        Reply::json(QJsonObject{
            {"content", QJsonArray{QJsonObject{{"id", 7}, {"userName", "王五"}, {"userImgUrl", "/a/7.png"}}}},
            {"lastPage", true}}));
    const auto info = run([](auto r) { ShareService::getShieldUserList(2, r); });
    ASSERT_TRUE(info->bSuccess);
    // The page number travels as a string and the page size as a number. QJsonValue compares types
    // too, so a numeric 2 would fail here.
    EXPECT_EQ(server->requestsTo(path).last().json.toObject(),
              (QJsonObject{{"pageNumber", "2"}, {"pageSize", 15}}));
    const auto users = listOf<UserVo>(info->data);
    // Must be an ASSERT, since the lines below index the first user.
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0]->strUserID, "7");
    EXPECT_EQ(users[0]->strUserName, "王五");
    // The relative "/a/7.png" is resolved to the server's base address with "kvr" in front of the
    // path.
    EXPECT_EQ(users[0]->strHeadImageURL, server->baseUrl("kvr/a/7.png"));
    EXPECT_EQ(users[0]->gender, 2);
    EXPECT_EQ(info->data2, QVariant(true));

    struct Case
    {
        const char *name;
        // Each reply lacks users in a different way: key missing, key null, array empty. All three
        // must end alike, as a success without data.
        QJsonObject reply;
    } empties[] = {
        {"no content", {}},
        {"null content", {{"content", QJsonValue::Null}, {"lastPage", QJsonValue::Null}}},
        {"empty content", {{"content", QJsonArray{}}}},
    };
    for (const auto &c : empties) {
        SCOPED_TRACE(c.name);
        // Scripting the same path again replaces the reply set before it, so each case sees its
        // own.
        server->on("POST", path, Reply::json(c.reply));
        const auto empty = run([](auto r) { ShareService::getShieldUserList(1, r); });
        ASSERT_TRUE(empty->bSuccess);
        EXPECT_FALSE(empty->data.isValid());
        // A missing or null lastPage comes back as 0, not as an invalid value.
        EXPECT_EQ(empty->data2, QVariant(0));
    }
}

TEST_F(ShareServiceTest, ReportSendsItsReasonTextOnlyWhenGiven)
{
    const QString path = rest("mobile/3.0/user/report");
    server->on("POST", path, Reply::json(QJsonObject{}));
    ReportUserVo report;
    report.strReportUserID = "7";
    report.strReportRefID = "88";
    report.strReportRefType = "Q";
    report.strReasonID = "R1";
    EXPECT_TRUE(run([&](auto r) { ShareService::reportUser(report, written(r)); })->bSuccess);
    const QJsonObject four{
        {"reportUserId", "7"}, {"reportRefId", "88"}, {"reportRefType", "Q"}, {"reportReasonId", "R1"}};
    // The whole object is compared, so an unset reason sent as an empty reportReasonName would
    // fail as an extra key.
    EXPECT_EQ(server->requestsTo(path).last().json.toObject(), four);

    report.strReason = "广告";
    EXPECT_TRUE(run([&](auto r) { ShareService::reportUser(report, written(r)); })->bSuccess);
    QJsonObject five = four;
    five.insert("reportReasonName", "广告");
    EXPECT_EQ(server->requestsTo(path).last().json.toObject(), five);

    // With only the user id set, the other keys must be left out of the body, not sent as empty
    // strings.
    ReportUserVo bare;
    bare.strReportUserID = "7";
    EXPECT_TRUE(run([&](auto r) { ShareService::reportUser(bare, written(r)); })->bSuccess);
    EXPECT_EQ(server->requestsTo(path).last().json.toObject(), (QJsonObject{{"reportUserId", "7"}}));
}

TEST_F(ShareServiceTest, SearchHomeData)
{
    const QString path = rest("mobile/3.0/home/hotTag");
    server->on("GET", path,
               Reply::json(QJsonObject{
                   {"tabTag", QJsonArray{QJsonObject{{"id", 1}, {"name", "精华"}, {"num", 9}},
                                         QJsonObject{{"name", "无号"}}}},
                   {"queryWord", QJsonArray{QJsonObject{{"id", 2}, {"name", "骑行"}, {"num", "15"}}}},
                   {"hotTags", QJsonArray{QJsonObject{{"id", 3}, {"name", "运动"}, {"num", 4}}}},
               }));
    const auto info = run([](auto r) { ShareService::getHomeSearchData(r); });
    ASSERT_TRUE(info->bSuccess);
    // The three lists arrive in separate slots: tabTag in data, queryWord in data2 and hotTags in
    // data3. Each tag's strSearchType tells which list it came from.
    const auto essence = listOf<TagVo>(info->data);
    ASSERT_EQ(essence.size(), 2);
    EXPECT_EQ(essence[0]->strID, "1");
    EXPECT_EQ(essence[0]->strTagName, "精华");
    // The reply's num of 9 is ignored for this list, while the other two lists keep theirs.
    EXPECT_EQ(essence[0]->nFrequency, 0);
    EXPECT_EQ(essence[0]->strSearchType, "essence");
    // Comparing with "" accepts a null string as well as an empty one, so this is looser than the
    // isNull check on the hot word below.
    EXPECT_EQ(essence[1]->strID, "");
    const auto words = listOf<TagVo>(info->data2);
    ASSERT_EQ(words.size(), 1);
    EXPECT_TRUE(words[0]->strID.isNull()); // a hot word carries no id
    EXPECT_EQ(words[0]->strTagName, "骑行");
    // This num was sent as the string "15" and still becomes a number.
    EXPECT_EQ(words[0]->nFrequency, 15);
    EXPECT_EQ(words[0]->strSearchType, "hotSearch");
    const auto topics = listOf<TagVo>(info->data3);
    ASSERT_EQ(topics.size(), 1);
    EXPECT_EQ(topics[0]->strID, "3");
    EXPECT_EQ(topics[0]->nFrequency, 4);
    EXPECT_EQ(topics[0]->strSearchType, "hotTag");

    server->on("GET", path, Reply::json(QJsonObject{{"hotTags", QJsonArray{QJsonObject{{"name", "x"}}}}}));
    const auto partial = run([](auto r) { ShareService::getHomeSearchData(r); });
    ASSERT_TRUE(partial->bSuccess);
    // A missing list gives a valid but empty value, unlike getShieldUserList, which leaves data
    // invalid when it has no users.
    EXPECT_TRUE(partial->data.isValid());
    EXPECT_TRUE(listOf<TagVo>(partial->data).isEmpty());
    EXPECT_TRUE(listOf<TagVo>(partial->data2).isEmpty());
    EXPECT_EQ(listOf<TagVo>(partial->data3).size(), 1);
}

TEST_F(ShareServiceTest, EveryCallFailsWithTheLayersText)
{
    // Captured by reference in the table below, so it has to outlive the loop that runs the calls.
    ReportUserVo report;
    // Storing the generic lambdas as Call fixes their auto parameter to ServerResultBlock, which
    // lets calls of different shapes share one loop. A new service call can be covered by adding a
    // row.
    const Call calls[] = {
        [](auto r) { ShareService::shieldUserByID("1", written(r)); },
        [](auto r) { ShareService::restoreShieldUserByID("1", written(r)); },
        [](auto r) { ShareService::getShieldUserList(1, r); },
        [&report](auto r) { ShareService::reportUser(report, written(r)); },
        [](auto r) { ShareService::getHomeSearchData(r); },
    };
    for (const Call &call : calls) {
        const auto info = run(call); // nothing is scripted: 404
        EXPECT_FALSE(info->bSuccess);
        EXPECT_EQ(info->strErrorMsg, "网络错误,请稍后再试");
        EXPECT_FALSE(info->data.isValid());
        EXPECT_FALSE(info->data2.isValid());
        EXPECT_FALSE(info->data3.isValid());
    }
}

TEST(BlogPictureHelperTest, ViewerPairsAreBuiltOnce)
{
    BlogVo blog;
    // Four addresses but three pairs: the one with a space in its path is dropped, and the ones
    // after it move up.
    blog.aryPictureUrl = {"http://h/p/a-mid.jpg", "http://h/p/b.jpg", "http://h/bad path-mid.jpg",
                          "http://h/x-mid.y-mid.png"};
    const auto &pairs = BlogPictureHelper::getMaxPictureUrl(blog);
    ASSERT_EQ(pairs.size(), 3);
    // Each pair holds the large picture first, made by removing "-mid", then the address as given.
    EXPECT_EQ(pairs[0], (QStringList{"http://h/p/a.jpg", "http://h/p/a-mid.jpg"}));
    // Without "-mid" there is nothing to remove, so both halves are the same.
    EXPECT_EQ(pairs[1], (QStringList{"http://h/p/b.jpg", "http://h/p/b.jpg"}));
    // Every "-mid" goes, not just the last: "x-mid.y-mid.png" becomes "x.y.png".
    EXPECT_EQ(pairs[2], (QStringList{"http://h/x.y.png", "http://h/x-mid.y-mid.png"}));

    // This address is well formed, so rebuilding the pairs would give 4.
    blog.aryPictureUrl.append("http://h/later-mid.jpg");
    EXPECT_EQ(BlogPictureHelper::getMaxPictureUrl(blog).size(), 3); // kept, not rebuilt
}
