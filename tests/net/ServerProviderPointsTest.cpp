// The points, ranking and dictionary calls and their records.
#include "support/JsonFixture.h"
#include "support/NetTest.h"

#include "core/model/BlogVo.h"
#include "core/model/CompanyRankingVo.h"
#include "core/model/IntegrationDetailVo.h"
#include "core/model/KeyValueVo.h"
#include "core/model/UserVo.h"
#include "net/provider/PointsConverter.h"
#include "net/provider/ServerProviderPoints.h"

#include <QJsonArray>

using namespace kerav;
using namespace kerav::test;
using Reply = FakeServer::Reply;

// Checks the points, ranking and dictionary calls of ServerProvider: what each sends, and how its
// reply becomes records or numbers in data and data2. Most tests go through call(), which takes
// the method, path, reply and a function that starts the request, and gives back the finished
// answer. The calls differ in what they answer when the reply has nothing in it: an empty list,
// unset data or a typed zero. Many checks therefore look at the validity or type of the data
// before its value.
class PointsCallTest : public NetTest
{
protected:
    // Looks at the newest request whatever its path, so it has to be read right after the call it
    // is about. At least one request must have been made.
    QJsonObject lastBody() const { return server->requests().last().json.toObject(); }
};

TEST_F(PointsCallTest, PointsListAsksByQueryTypeAndReadsThePage)
{
    const QString path = rest("mobile/3.0/user/integral/list");
    // Type 0 asks for "I" and type 1 for "O". Any other number falls back to "M", shown here by 2,
    // by 7 and by the negative -1.
    struct Case
    {
        qint64 type;
        const char *queryType;
    } cases[] = {{0, "I"}, {1, "O"}, {2, "M"}, {7, "M"}, {-1, "M"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        call("POST", path, Reply::json(QJsonObject{}),
             [&](ServerResultBlock r) { ServerProvider::getIntegrationList(3, c.type, r); });
        const QJsonObject body = lastBody();
        EXPECT_EQ(body.value("queryType").toString(), c.queryType);
        // The page asked for goes through unchanged and the size is fixed at 10, both as JSON
        // numbers.
        EXPECT_EQ(body.value("pageInfo"), QJsonValue(QJsonObject{{"pageNumber", 3}, {"pageSize", 10}}));
    }

    const auto info = call("POST", path, Reply::dataFile("net/points_list.json"),
                           [](ServerResultBlock r) { ServerProvider::getIntegrationList(1, 0, r); });
    ASSERT_TRUE(info->bSuccess);
    // data holds the list and data2 the page flag, here a real false.
    EXPECT_EQ(info->data2, QVariant(false));
    const auto list = listOf<IntegrationDetailVo>(info->data);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0]->strID, "9001");
    EXPECT_EQ(list[0]->strFromID, "88");
    EXPECT_EQ(list[0]->strFromName, "王五");
    EXPECT_EQ(list[0]->strDateTime, "2016-03-05 08:07:09");
    EXPECT_EQ(list[0]->strFromType, "blog");
    EXPECT_EQ(list[0]->strTitle, "节约用纸");
    // Amounts keep their fraction and their sign: 12.5 in this entry, -25 in the next.
    EXPECT_DOUBLE_EQ(list[0]->fNum, 12.5);
    EXPECT_EQ(list[0]->strIntegralType, "REWARD");
    EXPECT_EQ(list[0]->strIntegralTypeName, "打赏");
    EXPECT_EQ(list[1]->strFromID, "");
    EXPECT_EQ(list[1]->strTitle, "");
    EXPECT_DOUBLE_EQ(list[1]->fNum, -25);

    // Null content: an empty list; no page flag: the integer 0, not false.
    const auto empty = call("POST", path, Reply::json(QJsonObject{{"content", QJsonValue::Null}}),
                            [](ServerResultBlock r) { ServerProvider::getIntegrationList(1, 0, r); });
    ASSERT_TRUE(empty->bSuccess);
    EXPECT_TRUE(empty->data.isValid());
    EXPECT_TRUE(listOf<IntegrationDetailVo>(empty->data).isEmpty());
    // The type is checked first because toInt() gives 0 for false and for unset data as well.
    EXPECT_EQ(empty->data2.typeId(), QMetaType::Int);
    EXPECT_EQ(empty->data2.toInt(), 0);

    // A failed request leaves both data and data2 unset, unlike the empty page above.
    const auto failed = call("POST", path, Reply::text("x", 500),
                             [](ServerResultBlock r) { ServerProvider::getIntegrationList(1, 0, r); });
    EXPECT_FALSE(failed->bSuccess);
    EXPECT_FALSE(failed->data.isValid());
    EXPECT_FALSE(failed->data2.isValid());
}

TEST_F(PointsCallTest, SignInAnswersTheGainAndTheTotal)
{
    const QString path = rest("mobile/webUser/sign");
    // lastIntegral is the gain of the day and goes to data, currentIntegral is the total and goes
    // to data2.
    const auto info =
        call("GET", path, Reply::json(QJsonObject{{"lastIntegral", 5}, {"currentIntegral", 1505}}),
             [](ServerResultBlock r) { ServerProvider::signInByDay(written(r)); });
    ASSERT_TRUE(info->bSuccess);
    EXPECT_DOUBLE_EQ(info->data.toDouble(), 5);
    EXPECT_DOUBLE_EQ(info->data2.toDouble(), 1505);

    // One member is null and the other is missing, and both read as zero.
    const auto bare = call("GET", path, Reply::json(QJsonObject{{"lastIntegral", QJsonValue::Null}}),
                           [](ServerResultBlock r) { ServerProvider::signInByDay(written(r)); });
    ASSERT_TRUE(bare->bSuccess);
    EXPECT_EQ(bare->data.typeId(), QMetaType::Double);
    EXPECT_EQ(bare->data.toDouble(), 0);
    EXPECT_EQ(bare->data2.typeId(), QMetaType::Double);

    // Points out of bounds are held inside them.
    const struct
    {
        QJsonValue sent;
        double read;
    } cases[] = {{-5, 0}, {1e300, 999'999'999}, {"12", 12}, {"nan", 0}, {"1e999", 0}, {"abc", 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sent.toVariant().toString().toStdString());
        // The same value is sent in both members, which shows that the gain and the total are held
        // to the same range.
        const auto read =
            call("GET", path, Reply::json(QJsonObject{{"lastIntegral", c.sent}, {"currentIntegral", c.sent}}),
                 [](ServerResultBlock r) { ServerProvider::signInByDay(written(r)); });
        EXPECT_DOUBLE_EQ(read->data.toDouble(), c.read);
        EXPECT_DOUBLE_EQ(read->data2.toDouble(), c.read);
    }
}

TEST_F(PointsCallTest, TipSendsOnlyTheMembersItHas)
{
    const QString path = rest("mobile/webUser/integral/maintain");
    struct Case
    {
        const char *name;
        // Null and empty text both count as not given: the last case mixes the two, and only the
        // points are left in its body.
        QString receiver, blog, remark;
        QJsonObject body;
    } cases[] = {
        {"tip", "88", "1024", "", QJsonObject{{"receiver", "88"}, {"integral", "20"}, {"refId", "1024"}}},
        {"all", "88", "1024", "谢谢",
         QJsonObject{{"receiver", "88"}, {"integral", "20"}, {"refId", "1024"}, {"remark", "谢谢"}}},
        {"points only", QString(), "", QString(), QJsonObject{{"integral", "20"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto info =
            call("POST", path, Reply::json(QJsonObject{{"integral", 5}}), [&](ServerResultBlock r) {
                // The points are passed as the text "20" and arrive as text, not as a JSON number.
                ServerProvider::integrationOperation(c.receiver, "20", c.blog, c.remark, written(r));
            });
        EXPECT_TRUE(info->bSuccess);
        // The reply names an amount, yet a tip answers with its success alone.
        EXPECT_FALSE(info->data.isValid());
        EXPECT_EQ(lastBody(), c.body);
    }
}

TEST_F(PointsCallTest, ShareToThirdAnswersThePoints)
{
    const auto info =
        call("GET", rest("mobile/blog/link/integral/R 1"), Reply::json(QJsonObject{{"integral", 3}}),
             [](ServerResultBlock r) { ServerProvider::getIntegralByShareToThird("R 1", written(r)); });
    ASSERT_TRUE(info->bSuccess);
    EXPECT_EQ(info->data.toInt(), 3);
    EXPECT_EQ(server->requests().last().rawPath, "/kvr/mobile/blog/link/integral/R%201");

    const auto none =
        call("GET", rest("mobile/blog/link/integral/9"), Reply::json(QJsonObject{}),
             [](ServerResultBlock r) { ServerProvider::getIntegralByShareToThird("9", written(r)); });
    // Without an integral in the reply the answer is an integer zero, not unset data, which
    // toInt() alone would not reveal.
    EXPECT_EQ(none->data.typeId(), QMetaType::Int);
    EXPECT_EQ(none->data.toInt(), 0);
}

TEST_F(PointsCallTest, UserRankingsKeepTheirUsersAndTellEmptyFromNone)
{
    // One user serves all three calls, as they read the same members. The numeric id 88 becomes
    // the text "88", and ranking lands in nIndex.
    const QJsonArray users{QJsonObject{{"id", 88},
                                       {"userName", "王五"},
                                       {"integral", 1500.5},
                                       {"integralDaily", 12},
                                       {"ranking", 3},
                                       {"integralUpDown", "up"}}};
    struct Case
    {
        const char *name;
        QString path;
        std::function<void(ServerResultBlock)> start;
        // True for a call that answers an empty array with unset data instead of an empty list.
        // Only the points sort does so, and its callers must allow for that.
        bool emptyIsUnset;
    } cases[] = {
        {"hot users", rest("mobile/webUser/hot"),
         [](ServerResultBlock r) { ServerProvider::getHotUserList(r); }, false},
        {"my ranking", rest("mobile/webUser/myRanking"),
         [](ServerResultBlock r) { ServerProvider::getSelfRankUserList(r); }, false},
        {"points sort", rest("mobile/webUser/findUsersByIntegral"),
         [](ServerResultBlock r) { ServerProvider::getIntegrationSort(r); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto full = call("GET", c.path, Reply::json(users), c.start);
        ASSERT_TRUE(full->bSuccess);
        const auto read = listOf<UserVo>(full->data);
        ASSERT_EQ(read.size(), 1);
        EXPECT_EQ(read[0]->strUserID, "88");
        EXPECT_EQ(read[0]->strUserName, "王五");
        EXPECT_DOUBLE_EQ(read[0]->fIntegrationCount, 1500.5);
        EXPECT_DOUBLE_EQ(read[0]->fIntegralDaily, 12);
        EXPECT_EQ(read[0]->nIndex, 3);
        EXPECT_EQ(read[0]->strRankingState, "up");

        const auto empty = call("GET", c.path, Reply::json(QJsonArray{}), c.start);
        ASSERT_TRUE(empty->bSuccess);
        EXPECT_EQ(empty->data.isValid(), !c.emptyIsUnset);
        if (!c.emptyIsUnset) {
            // Makes sure that the valid data really holds a list of users before its emptiness is
            // checked.
            EXPECT_TRUE(empty->data.canConvert<QList<std::shared_ptr<UserVo>>>());
            EXPECT_TRUE(listOf<UserVo>(empty->data).isEmpty());
        }
    }
}

TEST_F(PointsCallTest, HotSharesAskTheFirstPageOfTen)
{
    const QString path = rest("mobile/blog/fuzzyBlogs");
    const QJsonArray shares{QJsonObject{{"id", 1}, {"titleName", "t"}}};
    const auto info = call("POST", path, Reply::json(QJsonObject{{"content", shares}}),
                           [](ServerResultBlock r) { ServerProvider::getHotShareList(r); });
    ASSERT_TRUE(info->bSuccess);
    const auto read = listOf<BlogVo>(info->data);
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0]->streamId, "1");
    EXPECT_EQ(read[0]->strTitle, "t");
    const QJsonObject body = lastBody();
    // In this body pageNumber is a JSON number but pageSize is the text "10", whereas the points
    // list sends both as numbers. Sharing one page builder between the two calls would change what
    // one of them sends.
    EXPECT_EQ(body, (QJsonObject{{"hotFlag", "1"},
                                 {"pageInfo", QJsonObject{{"pageNumber", 1}, {"pageSize", "10"}}}}));
    EXPECT_TRUE(body.value("pageInfo").toObject().value("pageNumber").isDouble());

    // Missing and null content both leave the data unset here. The points list turns the same null
    // into an empty list, so the two calls can't be handled alike.
    for (const QJsonObject &reply : {QJsonObject{}, QJsonObject{{"content", QJsonValue::Null}}}) {
        const auto none = call("POST", path, Reply::json(reply),
                               [](ServerResultBlock r) { ServerProvider::getHotShareList(r); });
        ASSERT_TRUE(none->bSuccess);
        EXPECT_FALSE(none->data.isValid());
    }
}

TEST_F(PointsCallTest, CompanyRankingReadsTheRows)
{
    const QString path = rest("mobile/dept/ranking");
    const auto info = call("GET", path, Reply::dataFile("net/company_ranking.json"),
                           [](ServerResultBlock r) { ServerProvider::getCompanyRankingList(r); });
    ASSERT_TRUE(info->bSuccess);
    const auto rows = listOf<CompanyRankingVo>(info->data);
    // Guards the indexing below. All three rows are kept, even the last one, whose ID is empty.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->strID, "3");
    EXPECT_EQ(rows[0]->strName, "销售公司");
    EXPECT_DOUBLE_EQ(rows[0]->fSum, 12345);
    EXPECT_DOUBLE_EQ(rows[0]->fAvg, 1234.5678);
    EXPECT_EQ(rows[0]->nIndex, 0);
    EXPECT_EQ(rows[1]->strID, "4");
    // A row can come without a name or an average, which then read as empty text and 0 while its
    // sum is still used.
    EXPECT_EQ(rows[1]->strName, "");
    EXPECT_DOUBLE_EQ(rows[1]->fSum, 999);
    EXPECT_DOUBLE_EQ(rows[1]->fAvg, 0);
    EXPECT_EQ(rows[2]->strID, "");

    // The rows are expected as a top-level array. An object that wraps them in content is not
    // searched, so the single row in it is ignored and the answer is a valid, empty list.
    const auto object = call("GET", path, Reply::json(QJsonObject{{"content", QJsonArray{QJsonObject{}}}}),
                             [](ServerResultBlock r) { ServerProvider::getCompanyRankingList(r); });
    ASSERT_TRUE(object->bSuccess);
    EXPECT_TRUE(object->data.isValid());
    EXPECT_TRUE(listOf<CompanyRankingVo>(object->data).isEmpty());
}

TEST_F(PointsCallTest, DictionaryPutsTheTypeAfterTheQueryKey)
{
    const QString path = rest("query/dict/list");
    const auto info =
        call("GET", path, Reply::dataFile("net/dictionary_report_reason.json"),
             [](ServerResultBlock r) { ServerProvider::getDictionaryConfigData("REPORT_REASON", r); });
    ASSERT_TRUE(info->bSuccess);
    // The raw query is compared in order to see exactly what was sent, with the type as the only
    // parameter.
    EXPECT_EQ(server->requests().last().rawQuery, "type=REPORT_REASON");
    const auto entries = listOf<KeyValueVo>(info->data);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0]->strKey, "1");
    EXPECT_EQ(entries[0]->strValue, "垃圾广告");
    EXPECT_EQ(entries[1]->strKey, "2");
    // An entry without key and value is kept as an empty record, so the list has as many entries
    // as the reply.
    EXPECT_EQ(entries[2]->strKey, "");
    EXPECT_EQ(entries[2]->strValue, "");

    // This type contains the characters that divide a query. Unescaped, it would arrive as two
    // parameters, type=A and B=1. The checks want a single one that decodes back to the whole
    // text.
    call("GET", path, Reply::json(QJsonObject{}),
         [](ServerResultBlock r) { ServerProvider::getDictionaryConfigData("A&B=1", r); });
    const auto req = server->requests().last();
    EXPECT_EQ(req.query.queryItems(QUrl::FullyDecoded).size(), 1);
    EXPECT_EQ(req.query.queryItemValue("type", QUrl::FullyDecoded), "A&B=1");
}
