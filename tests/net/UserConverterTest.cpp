// Reading user and work group objects into records.
#include "net/provider/UserConverter.h"
#include "core/CommonJson.h"
#include "core/Counts.h"
#include "net/ServerURL.h"
#include "net/provider/GroupConverter.h"
#include "support/FakeServer.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace kerav;
using kerav::test::FakeServer;

namespace {

// Feeds JSON to the user and group converters and compares the resulting records field by field.
// The list tests read their fixture files anew on each call and pick entries by index, so the
// order of entries in those files is part of the tests; the detail reply and the out-of-range
// numbers are written inline. Group records also depend on the user id given to the converter,
// which decides ownership and membership. No server is started here: FakeServer just supplies the
// file reader.
QJsonDocument userFixture(const char *name)
{
    return QJsonDocument::fromJson(FakeServer::readDataFile(QString::fromLatin1(name)));
}

// A file that is missing or holds no array gives an empty list here, because
// QJsonDocument::array() then returns an empty array. The size checks in the tests catch that.
QList<std::shared_ptr<UserVo>> users()
{
    return ServerProvider::getUserListByJSONArray(userFixture("net/users.json").array());
}

QString base()
{
    return ServerURL::getServerURL();
}

} // namespace

TEST(UserConverterTest, AFullUserObject)
{
    const auto list = users();
    // An assertion and not an expectation, so that a short list ends the test before an index runs
    // past its end.
    ASSERT_EQ(list.size(), 6);
    const UserVo &u = *list[0];
    EXPECT_EQ(u.strUserID, "1024");
    EXPECT_EQ(u.strLoginAccount, "zhang");
    EXPECT_EQ(u.strSignature, "知行合一");
    EXPECT_EQ(u.strQQ, "10001");
    EXPECT_EQ(u.strPhoneNumber, "13800138000");
    EXPECT_EQ(u.gender, 1);
    EXPECT_EQ(u.strBirthday, "1990-01-02");
    EXPECT_EQ(u.strUserName, "张三");
    EXPECT_EQ(u.strRealName, "张老三");
    EXPECT_EQ(u.strPosition, "工程师");
    EXPECT_EQ(u.strEmail, "zhang@example.com");
    EXPECT_EQ(u.strAddress, "上海");
    EXPECT_EQ(u.strRecommendDes, "同部门");
    EXPECT_EQ(u.nRecordStatus, 0);
    // One image address fills two fields: this one keeps the path as sent, while strHeadImageURL
    // below has the server address in front.
    EXPECT_EQ(u.strPartImageURL, "/img/head.png");
    EXPECT_EQ(u.strHeadImageURL, base() + "img/head.png");
    EXPECT_EQ(u.strMaxHeadImageURL, base() + "img/head-max.png");
    // The scheme is recognised in upper case too, so this full address is not joined to the
    // server's.
    EXPECT_EQ(u.strCoverImageURL, "HTTP://cdn.example.com/cover.png");
    EXPECT_TRUE(u.bViewPhone);
    EXPECT_FALSE(u.bViewFavorite) << "2 is not 1";
    EXPECT_TRUE(u.bAttentioned);
    EXPECT_EQ(u.nArticleCount, 3);
    EXPECT_EQ(u.nShareCount, 4);
    EXPECT_EQ(u.nQACount, 5);
    EXPECT_EQ(u.nAttentionCount, 6);
    EXPECT_EQ(u.nFansCount, 7);
    EXPECT_DOUBLE_EQ(u.fIntegrationCount, 1234567.89);
    EXPECT_DOUBLE_EQ(u.fBadgeIntegral, 1.5);
    EXPECT_DOUBLE_EQ(u.fIntegralDaily, 2.5);
    EXPECT_EQ(u.nIndex, 8);
    EXPECT_EQ(u.strRankingState, "up");
    EXPECT_EQ(u.nBadge, 1);
    EXPECT_EQ(u.strReceiveMessage, "1");
    EXPECT_EQ(u.strCompanyID, "77");
    EXPECT_EQ(u.strCompanyName, "集团总部");
    // The user's own department id is separate from the department list: it is 5 here, while the
    // first list entry has id 11 under the same name.
    EXPECT_EQ(u.strDepartmentId, "5");
    EXPECT_EQ(u.strDepartmentName, "研发部");
    ASSERT_EQ(u.aryDepartmentList.size(), 2);
    EXPECT_EQ(u.aryDepartmentList[0]->strDepartmentID, "11");
    EXPECT_EQ(u.aryDepartmentList[0]->strDepartmentName, "研发部");
    // An entry without a usable id stays in the list with an empty id, so code that walks the list
    // has to expect one.
    EXPECT_EQ(u.aryDepartmentList[1]->strDepartmentID, "");
    EXPECT_EQ(u.aryDepartmentList[1]->strDepartmentName, "销售部");
    // The server's letter, upper-cased, wins over the computed initials.
    EXPECT_EQ(u.strFirstLetter, "Z");
    // The initials are replaced by the server's letter, giving "Z" where two syllables would give
    // "ZS". The full pinyin below is not cut down with them.
    EXPECT_EQ(u.strJP, "Z");
    EXPECT_EQ(u.strQP, "ZHANGSAN");
    // Fields no user object carries stay as a new record has them.
    EXPECT_TRUE(u.strUserNodeID.isNull());
    EXPECT_FALSE(u.bDaySign);
    EXPECT_TRUE(u.arySuggestionRole.isEmpty());
}

TEST(UserConverterTest, MissingAndNullMembersTakeTheirDefaults)
{
    const auto list = users();
    ASSERT_EQ(list.size(), 6);
    // These two entries must read alike in everything checked in the loop; their differences are
    // checked after it.
    for (int i : {1, 3}) {
        SCOPED_TRACE(i);
        const UserVo &u = *list[i];
        // The default is 2 and not 0, because 0 is a value that an entry can carry, as entry 2
        // does in the next test.
        EXPECT_EQ(u.gender, 2);
        EXPECT_EQ(u.strReceiveMessage, "0");
        EXPECT_EQ(u.strCompanyID, "0");
        EXPECT_EQ(u.strDepartmentId, "");
        // The comparison above would also accept a null string, so this line pins the default to
        // empty and not null.
        EXPECT_FALSE(u.strDepartmentId.isNull());
        EXPECT_EQ(u.strUserName, "");
        EXPECT_EQ(u.strFirstLetter, "");
        EXPECT_EQ(u.strQP, "");
        EXPECT_EQ(u.strJP, "");
        EXPECT_EQ(u.strMaxHeadImageURL, "");
        EXPECT_EQ(u.strCoverImageURL, "");
        EXPECT_FALSE(u.bViewPhone);
        EXPECT_EQ(u.fIntegrationCount, 0.0);
        EXPECT_TRUE(u.aryDepartmentList.isEmpty());
    }
    EXPECT_EQ(list[1]->strUserID, "2048");
    EXPECT_EQ(list[1]->strHeadImageURL, "");
    EXPECT_EQ(list[3]->strHeadImageURL, "http://cdn.example.com/h.png");
}

TEST(UserConverterTest, PinyinAndAddressRules)
{
    const auto list = users();
    ASSERT_EQ(list.size(), 6);
    // A Latin name without a first letter is its own pinyin.
    EXPECT_EQ(list[2]->strQP, "ALICE");
    EXPECT_EQ(list[2]->strJP, "ALICE");
    EXPECT_EQ(list[2]->gender, 0);
    EXPECT_FALSE(list[2]->bViewPhone) << "viewPhone 2 keeps the phone hidden";
    EXPECT_TRUE(list[2]->aryDepartmentList.isEmpty()) << "deptList given as an object";
    EXPECT_EQ(list[2]->strCoverImageURL, base() + "covers/x.png");
    EXPECT_EQ(list[4]->strQP, "LISI");
    // One letter for each syllable: LI SI gives LS.
    EXPECT_EQ(list[4]->strJP, "LS");
    // An empty name takes the server's letter for both.
    EXPECT_EQ(list[5]->strQP, "W");
    EXPECT_EQ(list[5]->strJP, "W");
}

TEST(UserConverterTest, UserDetailReply)
{
    // The user sits under "userInfo", while the sign-in flag and the role list stand beside it.
    // The detail converter has to gather both levels into one record.
    const QJsonObject reply{
        {"userInfo", QJsonObject{{"id", 42}, {"userName", "王五"}}},
        {"daySign", true},
        {"suggestionUserRoleList",
         QJsonArray{
             QJsonObject{{"suggestRoleCode", "DB"}, {"suggestRoleName", "部门审核"}, {"departmentId", 9}},
             QJsonObject{{"suggestRoleCode", "CB"}}}},
    };
    const auto user = ServerProvider::getUserDetailByJSON(reply);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->strUserID, "42");
    // This user object has no first letter from the server, so the initials are computed from the
    // name, one W for each character.
    EXPECT_EQ(user->strJP, "WW");
    EXPECT_TRUE(user->bDaySign);
    ASSERT_EQ(user->arySuggestionRole.size(), 2);
    EXPECT_EQ(user->arySuggestionRole[0]->strRoleCode, "DB");
    EXPECT_EQ(user->arySuggestionRole[0]->strRoleName, "部门审核");
    EXPECT_EQ(user->arySuggestionRole[0]->strDepartmentID, "9");
    // A role with just a code is kept, and its missing name and department read as empty strings.
    EXPECT_EQ(user->arySuggestionRole[1]->strRoleName, "");
    EXPECT_EQ(user->arySuggestionRole[1]->strDepartmentID, "");

    // An empty user object still makes a record with its defaults, in contrast to the cases below.
    const auto plain = ServerProvider::getUserDetailByJSON(QJsonObject{{"userInfo", QJsonObject{}}});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->bDaySign);
    EXPECT_TRUE(plain->arySuggestionRole.isEmpty());

    // A null or an array in place of the user object gives a null pointer and not a blank record,
    // so callers must test the result before using it.
    for (const QJsonValue &info : {QJsonValue(), QJsonValue(QJsonValue::Null), QJsonValue(QJsonArray{})})
        EXPECT_EQ(ServerProvider::getUserDetailByJSON(QJsonObject{{"userInfo", info}}), nullptr);
}

namespace {
// The default user id equals the creator id of the first group, which is why that group counts as
// the user's own unless a test passes another id.
QList<std::shared_ptr<GroupVo>> groups(const QString &currentUserID = "1234")
{
    return ServerProvider::getGroupListByJSONArray(
        userFixture("net/groups.json").object().value("list").toArray(), currentUserID);
}
} // namespace

TEST(GroupConverterTest, PlainFields)
{
    const auto list = groups();
    ASSERT_EQ(list.size(), 5);
    const GroupVo &g = *list[0];
    EXPECT_EQ(g.strGroupID, "901");
    EXPECT_EQ(g.strGroupName, "研发组");
    EXPECT_EQ(g.strGroupDesc, "写代码");
    EXPECT_EQ(g.strGroupImage, "/img/team.png") << "kept as the server sent it";
    EXPECT_EQ(g.nAllowJoin, 1);
    EXPECT_EQ(g.nAllowSee, 0);
    EXPECT_EQ(g.strCreatorID, "1234");
    EXPECT_EQ(g.strCreatorName, "张三");
    EXPECT_EQ(g.strArticleNum, "12");
    EXPECT_EQ(g.strQP, "YANFAZU");
    EXPECT_EQ(g.strJP, "YFZ");
    // Set but empty, although this group has two members: the converter does not turn them into
    // records here but keeps them as JSON text in strMemListJSON.
    ASSERT_TRUE(g.aryMemberVo.has_value());
    EXPECT_TRUE(g.aryMemberVo->isEmpty());

    const GroupVo &bare = *list[2];
    EXPECT_TRUE(bare.strGroupID.isNull()) << "no id leaves the id unset";
    // -1 marks a flag that was not given, which keeps it apart from a real 0 such as the one in
    // entry 3 below.
    EXPECT_EQ(bare.nAllowJoin, -1);
    EXPECT_EQ(bare.nAllowSee, -1);
    EXPECT_EQ(bare.strCreatorID, "");
    EXPECT_EQ(bare.strArticleNum, "0");
    EXPECT_TRUE(bare.strQP.isNull()) << "an empty name leaves the pinyin unset";
    EXPECT_TRUE(bare.strJP.isNull());
    EXPECT_EQ(list[3]->nAllowJoin, 0);
    EXPECT_EQ(list[3]->nAllowSee, 1);
}

TEST(GroupConverterTest, TypeAndMembershipFollowTheCurrentUser)
{
    // Type and membership are judged separately. The creator check comes first for the type, so
    // group 0 is Mine although its user is also a member, and group 4 is Mine with membership 0.
    struct Case
    {
        int index;
        qint32 type;
        qint32 member;
        const char *memberNum;
        bool hasJSON;
    } cases[] = {
        {0, GroupTypeMine, 1, "2", true},   // created and joined: creator wins
        {1, GroupTypeMember, 1, "3", true}, // a member of another's group
        {2, GroupTypeOther, 0, "0", false}, // no member list
        {3, GroupTypeOther, 0, "0", false}, // an empty member list
        {4, GroupTypeMine, 0, "1", true},   // created, not in the list
    };
    const auto list = groups();
    ASSERT_EQ(list.size(), 5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        const GroupVo &g = *list[c.index];
        EXPECT_EQ(g.nGroupType, c.type);
        EXPECT_EQ(g.nIsGroupMember, c.member);
        EXPECT_EQ(g.strMemberNum, c.memberNum);
        EXPECT_EQ(!g.strMemListJSON.isEmpty(), c.hasJSON);
        EXPECT_FALSE(g.strMemListJSON.isNull());
    }
    // Nobody logged in: nobody's group.
    for (const auto &g : groups(QString())) {
        // Group 2 has an empty creator id, which equals an empty user id in a plain comparison.
        // Without a check for the missing login it would count as Mine.
        EXPECT_EQ(g->nGroupType, GroupTypeOther);
        EXPECT_EQ(g->nIsGroupMember, 0);
    }
}

TEST(GroupConverterTest, TheMemberListTravelsAsTheServerSentIt)
{
    const auto list = groups();
    ASSERT_FALSE(list.isEmpty());
    const QJsonArray sent =
        userFixture("net/groups.json").object().value("list").toArray().at(0)["userList"].toArray();
    const QJsonDocument kept = QJsonDocument::fromJson(list[0]->strMemListJSON.toUtf8());
    ASSERT_TRUE(kept.isArray());
    // Parsed arrays are compared and not text, so spacing and the order of object keys do not
    // matter.
    EXPECT_EQ(kept.array(), sent);
}

// Points that are no finite number read as none; a 20-digit id keeps its
// digits; counts stay inside their bound.
TEST(UserConverterTest, OutsideNumbersAreReadBounded)
{
    // The id is larger than a signed 64-bit integer can hold, and a double keeps only about 16
    // digits. Plain QJsonDocument parsing would round it, so the text goes through parseJSONValue.
    const QJsonValue reply = Common::parseJSONValue(R"([
        {"id": 12345678901234567890, "integral": "nan", "integralBadge": "inf", "integralDaily": "-inf",
         "fansCount": "1e300", "attentionCount": -4, "blogCount": 1e300}])");
    const auto list = ServerProvider::getUserListByJSONArray(reply.toArray());
    ASSERT_EQ(list.size(), 1);
    const UserVo &u = *list[0];
    EXPECT_EQ(u.strUserID, "12345678901234567890");
    // QString's number conversion accepts words like "nan" and "inf", so a successful conversion
    // alone does not prove a usable number.
    EXPECT_EQ(u.fIntegrationCount, 0.0);
    EXPECT_EQ(u.fBadgeIntegral, 0.0);
    EXPECT_EQ(u.fIntegralDaily, 0.0);
    // The text "1e300" and the plain number 1e300 both stop at the upper bound, and -4 is raised
    // to 0. Converting such a large double straight to an integer would be undefined behaviour.
    EXPECT_EQ(u.nFansCount, Counts::kMax);
    EXPECT_EQ(u.nAttentionCount, 0);
    // This count is read from "blogCount".
    EXPECT_EQ(u.nShareCount, Counts::kMax);
}
